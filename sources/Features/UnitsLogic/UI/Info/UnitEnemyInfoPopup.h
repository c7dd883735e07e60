// A unit the player does not own, read-only: the unit info popup without
// its tabs, buttons, resources and events, with passive slots; it may scale
// the shown power, or step through a list of units with two arrows. Main
// thread only; the page manager owns the popup, the caller the units it
// points to.
#pragma once

#include "sources/Features/UnitsLogic/UI/Info/UnitInfoPopup.h"
#include "sources/Features/UnitsLogic/UI/Popups/UnitEnemyInfoParams.h"

#include <cstdint>
#include <vector>

namespace units_logic::ui {

class UnitEnemyInfoPopup : public UnitInfoPopup, public UnitEnemyInfoParams {
public:
    using UnitEnemyInfoParams::getPageName;

    void _onShow() override;
    using ParamTypes = PageParamTypes<PopupParam, PopupParamPowerCoef>::With<UnitInfoPopup::ParamTypes>;
    // A list or a unit with a power factor; else the unit kinds of the base.
    bool _validateCreationParam(Params& params) override;
    void _updateButtons() override {}
    bool _needEvents() const override { return false; }
    bool _needButtons() const override { return false; }
    bool _needLockButton() const override { return false; }
    bool _needResetButton() const override { return false; }
    bool _needFireButton() const override { return false; }
    bool _isSlotsInteractive() const override { return false; }
    bool _isUpgradable() const override { return false; }

    bool isListMode() const { return mListMode; }
    int32_t getIndex() const { return mIndex; }

protected:
    // The unit the parameter named, which the player need not own.
    std::shared_ptr<const gameAPI::Unit> _unit() const override { return mUnit; }

    void _updateListArrows();
    void _selectListUnit(lib::DirectionType direction);

private:
    bool mListMode = false;
    std::vector<const gameAPI::Unit*> mUnits;
    int32_t mIndex = 0;
};

} // namespace units_logic::ui
