// The level-up popup: what one level, or as many as the player can pay for,
// gives a unit (level, main attributes, power, rising abilities) and costs,
// and the level-up itself on confirming. Main thread only; the page manager
// owns the popup; the unit stays the profile's and is looked up by uid.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

#include <cstdint>

namespace gameAPI {
class Unit;
} // namespace gameAPI

namespace units_logic::ui {

class UnitLevelUpPopup : public PopupPage {
public:
    struct PopupParam {
        // 1: every level the player's resources pay for; else one.
        int type = 0;
        gameAPI::Unit* unit = nullptr;
    };

    static const char* getPageName() { return "UnitLevelUpPopup"; }

    void _onShow() override;
    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;

    // The levels shown, which confirming buys.
    uint32_t getLevelsCount() const { return mLevels; }

private:
    UIElement* _createAbility(const lib::GradeAbilityInfo& ability) const;
    void _levelUp();

    int mType = 0;
    uint32_t mUnitUID = 0;
    uint32_t mLevels = 0;
};

} // namespace units_logic::ui
