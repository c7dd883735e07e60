#include "sources/Features/IdleQuests/UI/AutoFillToShopPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Features/WarBase/UI/hud_buttons.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

namespace idle_quests::ui {
namespace {

constexpr uint32_t kShopButtonColor = 0xFF00CCFFu;

ui_lib::text::Info explanationStyle() {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaRegular;
    info.size = Font::Size::S22;
    info.color = 0xFF000000u;
    return info;
}

} // namespace

void AutoFillToShopPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame({696.0f, 450.0f}, true);
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_IDLE_QUESTS_AUTOFILL_POPUP_HEADER"));
    ui_tools::popParent();
    UIElement* shop = ui_lib::button::create(
        "Button", "IDS_COMMON_BUTTON_GO_TO_SHOP",
        [] { PopupPage::show(shop::ui::ShopByHardPopupParams::getPageName(), nullptr); }, {0.0f, 60.0f});
    ui_tools::setAlign(shop, 7);
    ui_tools::placeInParent(shop);
    ui_tools::clearParents();
    _createText();
}

void AutoFillToShopPopup::_createText() {
    UIElement* paper = getRoot()->findChild("Paper");
    if (!paper)
        return;
    UIElement* text =
        ui_lib::text::create("Text", "", {629.0f, -3.0f}, explanationStyle(), {0.0f, -50.0f}, true);
    text->getProp<UIPLocalizable>()->setKey("IDS_IDLE_QUESTS_AUTOFILL_POPUP_TEXT");
    paper->addChild(text);

    // A picture of the HUD's shop button, to show the player where the shop
    // is; it does nothing itself.
    UIElement* picture =
        war_base::ui::createHudButton("Shop", war_base::ui::HudButtonSize::Large, kShopButtonColor);
    if (UIElement* label = picture->getChild("Text"))
        label->getProp<UIPLocalizable>()->setKey("IDS_HUD_BUTTON_SHOP");
    if (UIElement* icon = picture->getChild("Icon"))
        icon->getProp<UIPImage>()->setMaterial("button_icon_shop_common", true);
    picture->setPos({0.0f, 70.0f});
    picture->setDisabled(true, true);
    paper->addChild(picture);
}

} // namespace idle_quests::ui
