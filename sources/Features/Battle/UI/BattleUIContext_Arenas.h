// The battle UI contexts of the two arenas: each opens its arena's own defeat
// and victory popups. Main thread only; made and owned by
// BattleUIContext::create.
#pragma once

#include "sources/Features/Battle/UI/BattleUIContext.h"

namespace battle::ui {

class BattleUIContext_SingleArena : public BattleUIContext {
public:
    void showDebriefing(const battle::api::FinishInfo& info,
                        const gameAPI::AttackingFeature::DebriefingContext& debriefing) override;
};

class BattleUIContext_RatingArena : public BattleUIContext {
public:
    void showDebriefing(const battle::api::FinishInfo& info,
                        const gameAPI::AttackingFeature::DebriefingContext& debriefing) override;
};

} // namespace battle::ui
