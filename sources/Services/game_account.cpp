#include "sources/Services/game_account.h"

#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/core/prerequisites.h"

namespace game_account {

void autoReloginIfNeeded(LoginCallback callback) {
    TOLMAR_ASSERT(callback);
    if (callback)
        callback(false, game_center::isSupported() && game_center::isLoggedIn());
}

} // namespace game_account
