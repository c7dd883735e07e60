// The attack briefing of one enemy, mini boss or boss cell of the periodic
// event: its units with their health, its commanders, power and reward and,
// under a running multiplier, the multiplier and the event points it
// multiplies; attack moves the marker there and starts the battle. Opened
// with the cell index as an unsigned int. Main thread only; the page manager
// owns the popup, which reads the cell anew on every build.
#pragma once

#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/UnitsLogic/UI/Popups/AttackBriefingPopup.h"

#include <cstdint>

namespace periodic_event::ui {

class PeriodicEventBriefingPopup : public AttackBriefingPopup {
public:
    static const char* getPageName() { return "PeriodicEventBriefingPopup"; }
    // Where the reward sits while a multiplier runs, leaving room for its block.
    static constexpr float kMultipliedRewardX = -205.0f;

    void _onShow() override;
    using ParamTypes = PageParamTypes<uint32_t>;
    bool _validateCreationParam(Params& params) override;
    UIElement* _createUnitItem(const gameAPI::EquippedUnitWithState& unit) override;
    const char* _getTitle(std::vector<UIPLocalizable::FormatParam>& params) override;
    std::vector<gameAPI::EquippedUnitWithState> _getEnemyUnits() override;
    std::list<std::shared_ptr<gameAPI::Commander>> _getEnemyCommanders() override;
    gameAPI::Reward _getReward() override;
    float _getRewardOffsetX() override;
    bool _isBoss() override;
    void _onAttack() override;

private:
    const api::CellInfo* _cell() const;
    void _createMultiplierBlock(UIElement* reward, const api::PeriodicEvent& event);

    uint32_t mCellIndex = 0;
};

} // namespace periodic_event::ui
