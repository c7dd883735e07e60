#include "sources/Features/WarBase/UI/Popups/DisableAdsPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Features/WarBase/Api/Logics/DisableAdsLogic.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

namespace war_base::ui {
namespace {

using api::DisableAdsLogic;

// The title ribbon's hue turn, 20 degrees.
constexpr float kRibbonHue = 0.349066f;
constexpr uint32_t kRaysColor = 0xffdc5323u;

ui_lib::text::Info whiteBold(Font::Size size, float shadowY) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = 0xFFFFFFFFu;
    style.shadow = true;
    style.shadowOffset = {0.0f, shadowY};
    return style;
}

UIElement* glow(const char* name, const glm::vec2& pos, uint32_t color, const glm::vec2& size, float alpha,
                bool additive) {
    UIElement* image = ui_lib::image::create(name, "glow", pos);
    image->getProp<UIPImage>()->setColor(color);
    image->getProp<UIPImage>()->setAdditive(additive);
    image->setSize(size);
    image->setAlpha(alpha, false);
    ui_tools::setAlign(image, UIElement::Align::TopCenter);
    return image;
}

// Added to its parent first: a parent-sized element takes no size without one.
UIElement* resizable(UIElement* parent, const char* name, int zOrder, int mode) {
    UIElement* elem = ui_lib::empty::create(name, glm::vec2(10.0f), glm::vec2(0.0f));
    elem->setZOrder(zOrder);
    parent->addChild(elem);
    elem->getProp<UIPScreenResizable>()->setMode(mode, true);
    return elem;
}

const std::vector<UIEffectItem>& effectItems(bool show) {
    static const std::vector<UIEffectItem> shown{{"FX", {0.0f, 0.0f}},
                                                 {"Screen.CloseBtn", {0.0f, 50.0f}},
                                                 {"Screen.Ribbon", {0.0f, 50.0f}},
                                                 {"Screen.Timer", {0.0f, 50.0f}, true},
                                                 {"Screen.Panel", {-100.0f, 0.0f}, true},
                                                 {"Screen.Girl", {100.0f, 0.0f}, true},
                                                 {"Screen.Button", {0.0f, -50.0f}}};
    static const std::vector<UIEffectItem> hidden{{"FX", {0.0f, 0.0f}},
                                                  {"Screen.CloseBtn", {0.0f, -50.0f}},
                                                  {"Screen.Ribbon", {0.0f, -50.0f}},
                                                  {"Screen.Timer", {0.0f, -50.0f}},
                                                  {"Screen.Panel", {100.0f, 0.0f}},
                                                  {"Screen.Girl", {-100.0f, 0.0f}},
                                                  {"Screen.Button", {0.0f, 50.0f}}};
    return show ? shown : hidden;
}

} // namespace

bool DisableAdsPopup::_canCreate() {
    return api::getDisableAdsLogic() != nullptr;
}

void DisableAdsPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* root = getRoot();
    UIElement* fx = resizable(root, "FX", 2, UIPScreenResizable::Screen);
    fx->addChild(glow("Glow", {0.0f, -279.0f}, 0xffe16a00u, {2005.5f, 2094.5f}, 0.5f, false));
    fx->addChild(glow("Glow2", {0.0f, -618.0f}, 0xffe0581cu, {1024.0f, 1418.5f}, 1.0f, true));
    UIElement* rays = ui_lib::empty::create("Rays", glm::vec2(10.0f), {0.0f, -211.0f});
    ui_tools::setAlign(rays, UIElement::Align::TopCenter);
    fx->addChild(rays);

    UIElement* screen = resizable(root, "Screen", 10, UIPScreenResizable::ParentSize);
    UIElement* close = ui_lib::button::createIcon(
        "CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _close();
        },
        {34.0f, 32.0f}, false);
    ui_tools::setAlign(close, UIElement::Align::TopRight);
    screen->addChild(close);

    DisableAdsLogic* logic = api::getDisableAdsLogic();
    logic->markSeen();
    _content();
    game_analytics::logViewItemList("disable_ads", {logic->getProductId()});
}

void DisableAdsPopup::_content() {
    UIElement* screen = getRoot()->getChild("Screen");
    ui_tools::clearParents();
    ui_tools::pushParent(screen);

    UIElement* ribbon = ui_tools::placeInParent(
        ui_lib::title::createWithStars("IDS_WAR_BASE_DISABLE_ADS_TITLE", true, {162.0f, -262.0f}));
    ribbon->setHue(kRibbonHue, false);

    // Between the ribbon's bottom and the panel's top, not across the
    // ribbon's edge.
    UIElement* timer =
        ui_tools::placeInParent(ui_lib::empty::create("Timer", glm::vec2(10.0f), {162.0f, -200.0f}));
    timer->getProp<UIPLayout>()->setMode(UIPLayout::Row);
    timer->getProp<UIPLayout>()->setFitToContent(true);
    UIElement* clock = ui_lib::image::create("icon_clock_blue", glm::vec2(0.0f), 0.8f);
    clock->getProp<UIPLayout>()->setMargins(2, 0, 0, 0);
    timer->addChild(clock);
    timer->addChild(ui_lib::empty::create("Empty", glm::vec2(10.0f), glm::vec2(0.0f)));
    timer->addChild(ui_lib::text::create("Text", "1d 12h", {150.0f, -1.0f}, whiteBold(Font::Size::S25, 2.0f),
                                         glm::vec2(0.0f), false));
    if (_tick())
        mTimer = VantorTimer::create(
            [alive = getLivenessToken(), this] {
                if (!alive.expired() && !_tick())
                    _close();
            },
            true, "", 1.0f);
    else
        mCloseRequested = true;

    UIElement* panel = ui_tools::placeInParent(
        ui_lib::scaled_bg::create("Panel", "gray_panel_%s", {583.0f, 375.0f}, {162.0f, 3.0f}));
    panel->addChild(ui_lib::line::create({534.0f, 2.0f}, {0.0f, 17.0f}, 0xffffffffu, 0.1f));
    panel->addChild(ui_lib::image::create("disable_ads_emblem", {-131.0f, 80.0f}));
    panel->addChild(ui_lib::image::create("disable_ads_gold", {131.0f, 80.0f}));
    const ui_lib::text::Info style = whiteBold(Font::Size::S17, 2.0f);
    UIElement* description = ui_lib::text::createLocalized("IDS_WAR_BASE_DISABLE_ADS_DESC", {540.0f, 0.0f},
                                                           style, {0.0f, -176.0f}, true);
    ui_tools::setAnchor(description, UIElement::Anchor::TopCenter);
    panel->addChild(description);
    panel->addChild(ui_lib::text::createLocalized("IDS_WAR_BASE_DISABLE_ADS_DESC_EMBLEM", {240.0f, -2.0f},
                                                  style, {-131.0f, 156.0f}, true));
    DisableAdsLogic* logic = api::getDisableAdsLogic();
    panel->addChild(
        ui_lib::text::createLocalized("IDS_WAR_BASE_DISABLE_ADS_DESC_GOLD",
                                      {{"&value", std::to_string(logic->getGoldAmount()), nullptr, false}},
                                      {240.0f, -2.0f}, style, {131.0f, 156.0f}, true));

    UIElement* button = ui_tools::placeInParent(ui_lib::button::create(
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _onBuy();
        },
        {150.0f, 263.0f}));
    ui_lib::button::setText(logic->getPriceText().data(), Font::Size::S25, button, 2);
    button->addChild(ui_lib::text::createLocalized("IDS_WAR_BASE_DISABLE_ADS_BUTTON_CAPTION", {250.0f, -1.0f},
                                                   whiteBold(Font::Size::S15, 1.0f), {0.0f, -47.0f}, true));

    UIElement* girl = ui_tools::placeInParent(ui_lib::image::create("Girl", "happy_girl", {-280.0f, -8.0f}));
    girl->setZOrder(10);
    ui_tools::clearParents();
}

bool DisableAdsPopup::_tick() {
    const DisableAdsLogic* logic = api::getDisableAdsLogic();
    const uint32_t seconds = logic ? logic->getSecondsLeft() : 0;
    if (seconds == 0) {
        // Stopped before the close, so it cannot fire again during the hide.
        mTimer.reset();
        return false;
    }
    if (UIElement* text = getRoot() ? getRoot()->getChildByPath("Screen.Timer.Text") : nullptr)
        text->getProp<UIPText>()->setPlainText(ui_tools::timeToShortString(seconds, false).data());
    return true;
}

bool DisableAdsPopup::_onUpdate(float step) {
    if (mCloseRequested) {
        mCloseRequested = false;
        _close();
    }
    return PopupPage::_onUpdate(step);
}

void DisableAdsPopup::_onBuy() {
    DisableAdsLogic* logic = api::getDisableAdsLogic();
    if (!logic)
        return;
    const gameAPI::Purchasable::PurchaseError error = logic->checkPurchase();
    if (error != gameAPI::Purchasable::NoErrors) {
        ui_lib::notifyRequestError(error);
        return;
    }
    // The store may answer after the popup has gone.
    logic->buy([alive = getLivenessToken(), this](bool success) {
        if (success && !alive.expired())
            _close();
    });
}

void DisableAdsPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup", effectItems(true), nullptr, 0.3f);
}

void DisableAdsPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", effectItems(false));
}

void DisableAdsPopup::_onShowAnimFinished() {
    UIElement* rays = getRoot() ? getRoot()->getChildByPath("FX.Rays") : nullptr;
    if (!rays)
        return;
    const Rect<float> rect = rays->getScreenRect();
    _startRaysEffect({rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f},
                     static_cast<unsigned>(rays->getGlobalZOrder()), kRaysColor, nullptr, 1.5f);
}

} // namespace war_base::ui
