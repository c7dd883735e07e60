#include "sources/Features/WarBase/UI/Popups/AdditionalBuilderPopup.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Features/WarBase/Api/Logics/BuildersLogic.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

namespace war_base::ui {
namespace {

using api::BuildersLogic;

ui_lib::text::Info whiteText(Font::Name font, Font::Size size) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = size;
    style.color = 0xFFFFFFFFu;
    return style;
}

UIElement* star(const char* name, const glm::vec2& pos, unsigned align, unsigned anchor) {
    UIElement* image = ui_lib::image::create(name, "icon_text_star", pos);
    ui_tools::setAlign(image, align);
    ui_tools::setAnchor(image, anchor);
    return image;
}

} // namespace

bool AdditionalBuilderPopup::_canCreate() {
    return BuildersLogic::get() != nullptr;
}

void AdditionalBuilderPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin =
        ui_tools::placeInParent(ui_lib::empty::create("Skin", glm::vec2(10.0f), glm::vec2(0.0f)));
    skin->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::FitWidth, true);
    ui_tools::pushParent(skin);
    _createScreenBtn(true, nullptr);

    UIElement* title = ui_tools::placeInParent(ui_lib::text::createLocalized(
        "TopText", "IDS_WAR_BASE_ADD_BUILDER_TITLE", {800.0f, -1.0f},
        whiteText(Font::Name::PobedaBold, Font::Size::S45), {0.0f, -240.0f}, true));
    // Just beside the title's box on either side.
    title->addChild(
        star("LeftStar", {-13.0f, -4.0f}, UIElement::Align::CenterLeft, UIElement::Anchor::CenterRight));
    title->addChild(
        star("RightStar", {-7.0f, -4.0f}, UIElement::Align::CenterRight, UIElement::Anchor::CenterLeft));
    ui_tools::placeInParent(ui_lib::image::create("Icon", "additional_builder", {0.0f, -20.0f}));
    ui_tools::placeInParent(ui_lib::text::createLocalized("IDS_WAR_BASE_ADD_BUILDER_DESC", {600.0f, 0.0f},
                                                          whiteText(Font::Name::TahomaBold, Font::Size::S20),
                                                          {0.0f, 200.0f}, true));

    const auto guarded = [alive = getLivenessToken()](std::function<void()> action) {
        return [alive, action = std::move(action)] {
            if (!alive.expired())
                action();
        };
    };
    UIElement* get =
        ui_tools::placeInParent(ui_lib::button::create("ButtonGet", nullptr, guarded([this] {
                                                           if (BuildersLogic* logic = BuildersLogic::get())
                                                               logic->collect();
                                                           tolmar_fmod::playEvent("Purchase_Builder");
                                                           close();
                                                       }),
                                                       {0.0f, 266.0f}));
    UIElement* marker = UIPNotification::create({98.0f, -24.0f}, 0.6f);
    UIPNotification::setVisible(marker, true);
    get->addChild(marker);
    ui_lib::button::setText("IDS_COMMON_BUTTON_GET", Font::Size::S17, get, 2);

    UIElement* complete = ui_tools::placeInParent(ui_lib::button::create(
        "ButtonComplete", ui_lib::button::Type::Normal, ui_lib::button::Color::Color1,
        guarded([this] { PopupPage::show(shop::ui::ShopByHardPopupParams::getPageName(), this); }),
        {0.0f, 266.0f}));
    ui_lib::button::setText("IDS_COMMON_BUTTON_COMPLETE", Font::Size::S17, complete, 2);
    ui_tools::clearParents();

    _updateButtons();
    if (BuildersLogic* logic = BuildersLogic::get())
        logic->markSeen();
}

void AdditionalBuilderPopup::_updateButtons() {
    const BuildersLogic* logic = BuildersLogic::get();
    UIElement* get = getRoot() ? getRoot()->getChildByPath("Skin.ButtonGet") : nullptr;
    UIElement* complete = getRoot() ? getRoot()->getChildByPath("Skin.ButtonComplete") : nullptr;
    const bool collectable = logic && logic->getState() == BuildersLogic::Collectable;
    if (get)
        get->setVisible(collectable);
    if (complete)
        complete->setVisible(!collectable);
}

void AdditionalBuilderPopup::onPopupClosed(const std::string& name, const Page::Params&) {
    if (name == shop::ui::ShopByHardPopupParams::getPageName())
        _updateButtons();
}

} // namespace war_base::ui
