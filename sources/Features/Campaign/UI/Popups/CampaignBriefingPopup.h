// The briefing before the current campaign mission's battle: country, stage
// and mission in the title, the mission's enemy, reward and boss mark on the
// attack briefing's layout, and the attack once the reward fits. Main thread
// only; the page manager owns the popup, which reads the campaign afresh in
// every answer.
#pragma once

#include "sources/Features/UnitsLogic/UI/Popups/AttackBriefingPopup.h"

#include <list>
#include <memory>
#include <vector>

namespace campaign::ui {

class CampaignBriefingPopup : public AttackBriefingPopup {
public:
    static const char* getPageName() { return "CampaignBriefingPopup"; }

    const char* _getTitle(std::vector<UIPLocalizable::FormatParam>& params) override;
    std::vector<gameAPI::EquippedUnitWithState> _getEnemyUnits() override;
    std::list<std::shared_ptr<gameAPI::Commander>> _getEnemyCommanders() override;
    gameAPI::Reward _getReward() override;
    bool _isBoss() override;
    void _onAttack() override;
    float _getEnemyPowerMultiplier() override;
};

} // namespace campaign::ui
