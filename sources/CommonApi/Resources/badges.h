// The badges of a resource stock, as the resources logic lists them for a
// player's profile (any thread; the answer is the caller's), and the least of
// the resources logic's summon special offer that the HUD refreshes (main
// thread; the module owns the logic).
#pragma once

#include "sources/CommonApi/Resources/Resources.h"

namespace resources_logic::api {

class ResourcesLogic {
public:
    // The badge kinds held with a nonzero amount, in the stock's order; the
    // login-days badge only from seven days on.
    static gameAPI::Resources getBadges(const gameAPI::Resources& resources);

    // The resources logic of the game; null without it.
    static ResourcesLogic* get();
    // Makes the markers of its summon special offer current.
    void refreshSpecialOffer() { ++mRefreshCount; }
    int getRefreshCount() const { return mRefreshCount; }

    struct testing {
        static ResourcesLogic* create();
        static void remove();
    };

private:
    int mRefreshCount = 0;
};

} // namespace resources_logic::api
