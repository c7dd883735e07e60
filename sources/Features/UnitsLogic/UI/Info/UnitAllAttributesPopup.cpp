#include "sources/Features/UnitsLogic/UI/Info/UnitAllAttributesPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/ui_tools.h"

namespace units_logic::ui {
bool UnitAllAttributesPopup::_validateCreationParam(Params& params) {
    if (!params.holds<lib::UnitInfo>())
        return false;
    mUnitInfo = params.getValue<lib::UnitInfo>();
    return true;
}

void UnitAllAttributesPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin =
        ui_tools::placeInParent(ui_lib::skin::create(glm::vec2(416.0f, 561.0f), glm::vec2(0.0f), 2));
    _createScreenBtn(nullptr);
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_UNITS_ALL_ATTRIBUTES_TITLE"));
    ui_tools::placeInParent(
        lib::attributesList(mUnitInfo, 0, true, glm::vec2(-10.0f, 29.0f), glm::vec2(300.0f, kListHeight)));
    ui_tools::clearParents();
}

} // namespace units_logic::ui
