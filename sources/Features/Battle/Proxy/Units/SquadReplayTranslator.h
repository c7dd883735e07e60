// A unit of a replay: its identity as recorded and the recorded events the
// battlefield replay translator routes to it. Main thread only; the
// battlefield replay translator owns it.
#pragma once

#include "sources/Features/Battle/Proxy/Units/SquadTranslator.h"

namespace battle::proxy {

class SquadReplayTranslator : public SquadTranslator {
public:
    // A team, name or tier out of range becomes "none" (Both, Num) after a
    // report.
    SquadReplayTranslator(int uid, int team, int name, int tier, int level,
                          std::vector<gameAPI::AbilityType> abilityTypes);

    int getUid() const override { return mUid; }
    Team getTeam() const override { return mTeam; }
    gameAPI::Unit::Name getName() const override { return mName; }
    gameAPI::Unit::Tier getTier() const override { return mTier; }
    int getLevel() const override { return mLevel; }
    int getModeValue() const override { return 0; }
    std::vector<gameAPI::AbilityType> getAbilityTypes() const override { return mAbilityTypes; }

    // To every listener in order.
    void passEvent(const BattleEvent& event) const { _tellEvent(event); }

private:
    int mUid;
    Team mTeam;
    gameAPI::Unit::Name mName;
    gameAPI::Unit::Tier mTier;
    int mLevel;
    std::vector<gameAPI::AbilityType> mAbilityTypes;
};

} // namespace battle::proxy
