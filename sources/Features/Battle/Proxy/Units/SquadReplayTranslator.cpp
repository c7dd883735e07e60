#include "sources/Features/Battle/Proxy/Units/SquadReplayTranslator.h"

#include "sources/CommonApi/proto_enum.h"

#include <utility>

namespace battle::proxy {
SquadReplayTranslator::SquadReplayTranslator(int uid, int team, int name, int tier, int level,
                                             std::vector<gameAPI::AbilityType> abilityTypes)
    : mUid(uid), mTeam(VANTOR_CHECK_ENUM(Team, team, int(Team::Both) + 1) ? Team(team) : Team::Both),
      mName(VANTOR_CHECK_ENUM(Name, name, gameAPI::Unit::Name::Num) ? gameAPI::Unit::Name(name)
                                                                    : gameAPI::Unit::Name::Num),
      mTier(VANTOR_CHECK_ENUM(Tier, tier, gameAPI::Unit::Tier::Num) ? gameAPI::Unit::Tier(tier)
                                                                    : gameAPI::Unit::Tier::Num),
      mLevel(level), mAbilityTypes(std::move(abilityTypes)) {}

} // namespace battle::proxy
