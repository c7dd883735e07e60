// The badges of a resource stock, as the resources logic lists them for a
// player's profile. Any thread; the answer is the caller's.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"

namespace resources_logic::api {

class ResourcesLogic {
public:
    // The badge kinds held with a nonzero amount, in the stock's order; the
    // login-days badge only from seven days on.
    static gameAPI::Resources getBadges(const gameAPI::Resources& resources);
};

} // namespace resources_logic::api
