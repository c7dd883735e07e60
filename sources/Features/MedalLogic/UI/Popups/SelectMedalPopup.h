// The popup that chooses the medal a unit wears in one of its medal slots:
// the owner's medals that fit the slot, rebuilt when medals are summoned; a
// pick puts the medal on, plays the equip sound and closes. Main thread only;
// the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"

#include <cstdint>

namespace medal_logic::ui {

class SelectMedalPopup : public PopupPage {
public:
    static const char* getPageName() { return "SelectMedalPopup"; }

    ~SelectMedalPopup() override;
    using ParamTypes = PageParamTypes<lib::MedalFilterInfo>;
    // Takes a lib::MedalFilterInfo only.
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;

    // False, the popup left open and silent, when the medal could not be put on.
    bool _onSelect(uint32_t medalUid);

private:
    void _createScroller();

    lib::MedalFilterInfo mFilter;
};

} // namespace medal_logic::ui
