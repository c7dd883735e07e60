#include "sources/Features/Battle/Api/Replay/ReplayInfo.h"

namespace battle::api {

bool ReplayInfo::Player::isValid() const {
    const bool knownProfile = profile.isBot() || (!profile.getAccountId().empty() &&
                                                  !profile.getName().empty() && profile.getLevel() > 0);
    return knownProfile && !squad.equippedUnits().empty() && !squad.getFormation().getUnits().empty() &&
           power != 0;
}

bool ReplayInfo::isValid() const {
    return !replayId.empty() && featureType < gameAPI::Feature::Type::Num && version != 0 &&
           battlefield < gameAPI::Country::Num && result < uint32_t(gameAPI::BattleResult::Num) &&
           attackPlayer.isValid() && defensePlayer.isValid();
}

} // namespace battle::api
