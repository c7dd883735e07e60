// Two popups that look into a running battle, shown by name only:
// "UnitInfoPopup_Test" writes one unit's name and battle values (shown with
// its uid as an unsigned int), "BattleAbilitiesPopup_Test" lists the hero
// abilities as icon buttons and answers the tapped one as its result.
// Main thread only; the page manager owns the popups.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <cstdint>
#include <string>

namespace battle::api {
class BattleUnit;
}

namespace battle::ui {

class UnitInfoPopup_Test : public PopupPage {
public:
    using ParamTypes = PageParamTypes<unsigned>;
    static constexpr const char* kPageName = "UnitInfoPopup_Test";

    // The values line of a unit, as the popup shows it.
    static std::string describeValues(const api::BattleUnit& unit);

protected:
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;

private:
    uint32_t mUnitUid = 0;
};

class BattleAbilitiesPopup_Test : public PopupPage {
public:
    static constexpr const char* kPageName = "BattleAbilitiesPopup_Test";

protected:
    void _onShow() override;
};

// Registers the popups' creators; later calls do nothing.
void registerBattleTestPopups();

} // namespace battle::ui
