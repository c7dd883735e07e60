// The least of the shop's progress offers that the war base and the
// commanders tell of progress: the kinds it was asked to re-check, in order.
// Main thread only; the testing maker keeps the logic.
#pragma once

#include <vector>

namespace proto_vantor {
class ProgressOffers;
}

namespace shop::api {

class ShopProgressOffersLogic {
public:
    // The logic a test made, else the Shop feature's member; null without
    // either.
    static ShopProgressOffersLogic* get();

    // Takes the owner state's part; this least logic keeps nothing of it.
    bool load(const proto_vantor::ProgressOffers&) { return true; }

    enum class ShopType : int { Campaign = 0, Hq = 1, Unit = 2 };

    // Re-evaluates the offers of a shop type.
    void checkProgress(ShopType type) { mProgressed.push_back(static_cast<int>(type)); }
    const std::vector<int>& getProgressed() const { return mProgressed; }

    struct testing {
        // Makes the logic (reset) or removes it.
        static ShopProgressOffersLogic* create();
        static void remove();
    };

private:
    std::vector<int> mProgressed;
};

} // namespace shop::api
