// The least of the rate-us logic that the popup queue asks on the main menu:
// whether the rate-us question is due. Main thread only; the logic is the
// module's.
#pragma once

namespace player_info::api {

class RateUsLogic {
public:
    // The player's logic; null before one is made.
    static RateUsLogic* get();

    bool needShow() const { return mNeedShow; }
    void setNeedShow(bool need) { mNeedShow = need; }

    struct testing {
        static RateUsLogic* create();
        static void remove();
    };

private:
    bool mNeedShow = false;
};

} // namespace player_info::api
