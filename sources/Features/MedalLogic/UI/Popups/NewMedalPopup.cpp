#include "sources/Features/MedalLogic/UI/Popups/NewMedalPopup.h"

namespace medal_logic::ui {

bool NewMedalPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    mParam = params.getValue<PopupParam>();
    return true;
}

void NewMedalPopup::_onShow() {
    PopupPage::_onShow();
    _createScreenBtn(true, {});
}

} // namespace medal_logic::ui
