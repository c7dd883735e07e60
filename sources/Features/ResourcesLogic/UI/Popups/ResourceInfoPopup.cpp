#include "sources/Features/ResourcesLogic/UI/Popups/ResourceInfoPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/ResourcesLogic/UI/Popups/resources_logic_ui_lib.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace resources_logic::ui {
namespace {

using gameAPI::resource::Type;
using Button = ui_lib::button::Type;
constexpr auto kColor1 = ui_lib::button::Color::Color1;

constexpr float kSkinWidth = 696.0f;
constexpr float kInfoHeight = 410.0f;
constexpr float kGetHeight = 481.0f;
constexpr uint32_t kTextColor = 0xFF282014u;

ui_lib::text::Info textStyle(Font::Size size) {
    ui_lib::text::Info style;
    style.size = size;
    style.color = kTextColor;
    return style;
}

} // namespace

bool ResourceInfoPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    const PopupParam& param = params.getValue<PopupParam>();
    mResource = param.resource;
    mConfirmText = param.confirmText;
    mOnGet = param.onGet;
    return true;
}

void ResourceInfoPopup::_onShow() {
    const Type type = mResource.type;
    const bool getMode = static_cast<bool>(mOnGet);
    const bool withSearch = !getMode && lib::hasSearchPlaces(type);
    PopupPage::_onShow();
    UIElement* paper =
        _createClosableFrame(glm::vec2(kSkinWidth, getMode ? kGetHeight : kInfoHeight), getMode);
    paper->addChild(ui_lib::header::create(paper->getParent(), [type](UIElement* header) {
        ui_tools::changeText(header, localization_tool::getLocalizedName(type).c_str());
    }));
    if (UIElement* card =
            ui_lib::resources::createCard(type, mResource.amount, glm::vec2(-175.0f, 27.0f), 1.0f))
        paper->addChild(card);
    const glm::vec2 descSize(340.0f, withSearch ? 200.0f : 256.0f);
    // Its place is its box's top left: right of the card, under the header.
    if (UIElement* desc =
            ui_lib::text::create("Desc", localization_tool::getLocalizedDesc(type, true).c_str(), descSize,
                                 textStyle(Font::Size::S20), glm::vec2(-30.0f, -105.0f), false)) {
        desc->setAnchor(UIElement::Anchor::TopLeft);
        paper->addChild(desc);
    }
    if (withSearch) {
        paper->addChild(ui_lib::button::create(
            "SearchBtn", Button::Normal, kColor1, "IDS_RESOURCES_SEARCH_TITLE",
            [type] { lib::openSearch(type, false); }, glm::vec2(139.0f, 128.0f)));
    }
    if (getMode) {
        UIElement* get = ui_lib::button::create(
            "GetBtn", Button::Normal, kColor1, "IDS_COMMON_BUTTON_GET", [this] { _onGet(); },
            glm::vec2(0.0f, 60.0f));
        get->setAlign(7);
        paper->getParent()->addChild(get);
    }
}

void ResourceInfoPopup::_onGet() {
    const std::string name = "<sz:25>" + localization_tool::getLocalizedName(mResource.type) + "</sz>";
    UIElement* content = ui_lib::empty::create("Empty", glm::vec2(629.0f, 208.0f), glm::vec2(0.0f));
    content->addChild(ui_lib::text::createLocalized(mConfirmText.c_str(), {{"&name", name, {}, false}},
                                                    glm::vec2(500.0f, 0.0f), textStyle(Font::Size::S22),
                                                    glm::vec2(0.0f), true));
    YesNoDialog::DialogButton buttons[] = {
        YesNoDialog::DialogButton(3, ui_tools::localize("IDS_COMMON_BUTTON_CANCEL")),
        YesNoDialog::DialogButton(0, ui_tools::localize("IDS_COMMON_BUTTON_CONFIRM"),
                                  [onGet = mOnGet, resource = mResource, alive = getLivenessToken(), this] {
                                      if (onGet)
                                          onGet(resource);
                                      // The action may have closed this popup already.
                                      if (!alive.expired())
                                          closeImmediately();
                                      return YesNoDialog::CloseImmediately;
                                  }),
    };
    YesNoDialog::PopupParam param(0, String("IDS_UNITS_SUMMON_ANYHERO_CONFIRM_TITLE"), content, buttons, 2,
                                  false, false);
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
}

} // namespace resources_logic::ui
