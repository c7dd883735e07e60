// The unit info popup without the owner's controls, as far as the summon and
// reward cards open it: registered under its name, it accepts the unit view
// or the reward's unit it is opened with and shows that kind's card. Main thread only; the page manager
// owns the popup, which keeps its own copy of the view.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

namespace units_logic::ui {

class UnitInfoSimplePopup : public PopupPage {
public:
    // 0 plain, 1 from the journal, 2 a summon choice; tier 115 (none) shows
    // each kind the arrows step to at its highest tier.
    struct PopupParam {
        int32_t mode = 3;
        gameAPI::Unit::Tier tier = gameAPI::Unit::Tier::Num;
        lib::UnitInfo unit;
    };

    static const char* getPageName() { return "UnitInfoSimplePopup"; }

    void _onShow() override;
    bool _validateCreationParam(Params& params) override;

    const lib::UnitInfo& getUnitInfo() const { return mUnitInfo; }
    int32_t getMode() const { return mMode; }
    gameAPI::Unit::Tier getTier() const { return mTier; }

private:
    int32_t mMode = 3;
    gameAPI::Unit::Tier mTier = gameAPI::Unit::Tier::Num;
    lib::UnitInfo mUnitInfo;
};

} // namespace units_logic::ui
