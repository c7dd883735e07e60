// The battle UI contexts of the faction campaign: its own victory popup, and
// for a VYX player the VYX defeat popup. Main thread only; made and owned by
// BattleUIContext::create.
#pragma once

#include "sources/Features/Battle/UI/BattleUIContext.h"

namespace battle::ui {

class BattleUIContext_CampaignFaction : public BattleUIContext {
public:
    void showDebriefing(const battle::api::FinishInfo& info,
                        const gameAPI::AttackingFeature::DebriefingContext& debriefing) override;
};

class BattleUIContext_CampaignFaction_VYX : public BattleUIContext_CampaignFaction {
public:
    void showDebriefing(const battle::api::FinishInfo& info,
                        const gameAPI::AttackingFeature::DebriefingContext& debriefing) override;
    void setPage(VYXBattlePage* page) { mPage = page; }

private:
    VYXBattlePage* mPage = nullptr;
};

} // namespace battle::ui
