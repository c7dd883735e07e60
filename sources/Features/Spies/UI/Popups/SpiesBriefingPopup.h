// The briefing before a battle against a spy: the chosen spy's commanders,
// units and reward on the attack briefing's layout, closed at once when a spy
// runs out of time or the wave reloads. Main thread only; the page manager
// owns the popup, which reads the spies feature whenever it builds.
#pragma once

#include "sources/Features/UnitsLogic/UI/Popups/AttackBriefingPopup.h"

#include <list>
#include <memory>
#include <vector>

namespace spies::ui {

class SpiesBriefingPopup : public AttackBriefingPopup {
public:
    static const char* getPageName() { return "SpiesBriefingPopup"; }

    void _onShow() override;
    const char* _getTitle(std::vector<UIPLocalizable::FormatParam>& params) override;
    std::vector<gameAPI::EquippedUnitWithState> _getEnemyUnits() override;
    std::list<std::shared_ptr<gameAPI::Commander>> _getEnemyCommanders() override;
    gameAPI::Reward _getReward() override;
    bool _isBoss() override { return false; }
    void _onAttack() override;
};

// Registers the popups' creators; later calls do nothing.
void registerPopups();

} // namespace spies::ui
