// An ability of a replay: created from its recorded creation event, it hands
// the recorded events routed to it to its view. Main thread only; the
// battlefield replay translator owns it.
#pragma once

#include "sources/Features/Battle/Proxy/Abilities/AbilityTranslator.h"

namespace battle::proxy {

class AbilityReplayTranslator : public AbilityTranslator {
public:
    // A type outside the known ones becomes Num ("none") after a report.
    AbilityReplayTranslator(gameAPI::AbilityType type, uint32_t uid);

    gameAPI::AbilityType getAbilityType() const override { return mType; }
    // To the view when one is set; dropped otherwise.
    void passEvent(const BattleEvent& event);

private:
    gameAPI::AbilityType mType;
};

} // namespace battle::proxy
