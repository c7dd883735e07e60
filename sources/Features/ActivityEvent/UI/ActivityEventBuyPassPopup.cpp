#include "sources/Features/ActivityEvent/UI/ActivityEventBuyPassPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Features/ActivityEvent/UI/activity_event_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace activity_event::ui {
namespace {

using Align = UIElement::Align;

using lib::plainText;
using lib::textStyle;
using lib::tinted;

UIElement* badgeBack(const char* name, const glm::vec2& pos, uint32_t color) {
    UIElement* back = tinted(ui_lib::image::create(name, "activity_event_level_bg_back", pos), color);
    back->setZOrder(15);
    UIElement* glow = ui_lib::glow::create({200.0f, 205.0f}, {0.0f, -1.0f}, 0xFFB8F2FFu, 1.0f);
    glow->setZOrder(-1);
    back->addChild(glow);
    // A badge sits on the card's corner over what lies there.
    return ui_lib::markOverlay(back);
}

UIElement* badgeTextArea(UIElement* text) {
    UIElement* area =
        ui_lib::text_area::createTinted("TextArea", {85.0f, 27.0f}, {0.0f, 32.0f}, 0xFF000000u, 0.5f);
    area->setZOrder(4);
    area->addChild(text);
    return area;
}

} // namespace

api::ActivityEvent* ActivityEventBuyPassPopup::_feature() const {
    return lib::findFeature(mFeatureType);
}

bool ActivityEventBuyPassPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    const PopupParam param = params.getValue<PopupParam>();
    if (lib::findFeature(param.featureType))
        mFeatureType = param.featureType;
    if (!_feature())
        return false;
    mPassLevel = param.passLevel;
    return VANTOR_CHECK_ENUM(api::ActivityEventShop::GeneralPassLevel, mPassLevel, GeneralPassLevel::None);
}

bool ActivityEventBuyPassPopup::_onUpdate(float dt) {
    if (!_feature())
        closeImmediately();
    return PopupPage::_onUpdate(dt);
}

void ActivityEventBuyPassPopup::_onShow() {
    PopupPage::_onShow();
    // Gone since the check: nothing to offer, so no popup.
    if (!_feature()) {
        _failCreation();
        return;
    }
    UIElement* root = getRoot();
    UIElement* screen = lib::createScreen(
        root, [this] { _close(); }, [] { lib::showPassHelp(); });
    screen->setZOrder(10);

    UIElement* line = ui_lib::line::create("Line", {10.0f, 40.0f}, {10.0f, 11.0f}, 0xFF000000u, 0.5f);
    line->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
    line->getProp<UIPScreenResizable>()->setCallback(
        [line, root](UIElement*) {
            line->setSize({root->getSize().x - 139.0f, 40.0f});
        },
        true);
    screen->addChild(line);
    UIElement* title = ui_lib::text::createLocalized(
        "Title", "IDS_ACTIVITY_EVENT_PASS_TITLE", {800.0f, 40.0f},
        textStyle(Font::Name::PobedaBold, Font::Size::S30, 0xFFEEDCB9u), {0.0f, 35.0f}, true);
    title->setAlign(Align::TopCenter);
    title->setZOrder(4);
    screen->addChild(title);
    UIElement* back = lib::scaledBack({651.0f, 60.0f}, {0.0f, -214.0f}, 0xFF000000u, 0.5f);
    back->addChild(ui_lib::text::createLocalized(
        "Title", "IDS_ACTIVITY_EVENT_PASS_DESC_NEW", {620.0f, -2.0f},
        textStyle(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu), glm::vec2(0.0f), true));
    screen->addChild(back);
    screen->addChild(_createItem(false, {-185.0f, 43.0f}));
    screen->addChild(_createItem(true, {185.0f, 43.0f}));

    const api::ActivityEventShop& shop = _feature()->getShop();
    game_analytics::logViewItemList("activity_event_general_passes",
                                    {shop.getGeneralPassItemId(mPassLevel, false).data(),
                                     shop.getGeneralPassItemId(mPassLevel, true).data()});
}

UIElement* ActivityEventBuyPassPopup::_createItem(bool withLevels, const glm::vec2& position) {
    const api::ActivityEvent* feature = _feature();
    const api::ActivityEventShop& shop = feature->getShop();
    UIElement* card =
        ui_lib::text_area::createTinted(withLevels ? "PremiumItem" : "CommonItem", {280.0f, 412.5f}, position,
                                        withLevels ? 0xFFE6CB78u : 0xFFFFFFFFu, withLevels ? 1.0f : 0.3f);
    UIElement* blur = ui_lib::image::create("activity_event_pass_item_blur", glm::vec2(0.0f));
    blur->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    blur->setZOrder(-1);
    card->addChild(blur);
    UIElement* gradient =
        ui_lib::image::create("Gradient", "activity_event_pass_item_gradient", glm::vec2(0.0f));
    gradient->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    gradient->setZOrder(1);
    card->addChild(gradient);

    const std::string titleKey =
        "IDS_ACTIVITY_EVENT_PASS_GENERAL_" + std::to_string(static_cast<int>(mPassLevel));
    ui_lib::text::Info titleStyle =
        textStyle(Font::Name::TahomaBold, Font::Size::S25, withLevels ? 0xFF643B01u : 0xFFFFFFFFu);
    titleStyle.shadow = !withLevels;
    UIElement* title = ui_lib::text::createLocalized("Title", titleKey.c_str(), {250.0f, -1.0f}, titleStyle,
                                                     {0.0f, -185.0f}, true);
    title->setZOrder(10);
    card->addChild(title);

    if (withLevels) {
        ui_lib::text::Info plusStyle = titleStyle;
        plusStyle.size = Font::Size::S20;
        title->addChild(ui_lib::text::createLocalized("PlusLevels", "IDS_ACTIVITY_EVENT_PASS_PLUS_LEVELS",
                                                      {250.0f, -1.0f}, plusStyle, {0.0f, 28.0f}, true));
        UIElement* lower =
            tinted(ui_lib::image::create("Gradient2", "activity_event_pass_item_gradient", {0.0f, 4.0f}),
                   0xFFFF6C00u);
        lower->setScale({1.0f, -1.0f}, false);
        lower->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
        lower->setZOrder(1);
        card->addChild(lower);
        gradient->setPos({0.0f, 4.0f}, false);
        gradient->scaleToSize(gradient->getSize() * 0.975f, false);
        lower->scaleToSize(lower->getSize() * 0.975f, false);

        UIElement* banner = ui_lib::markOverlay(
            ui_lib::image::create("Banner", "activity_event_banner_offer", {-90.0f, -105.0f}));
        banner->setZOrder(15);
        UIElement* sale = ui_lib::text::createLocalized(
            "Sale", "IDS_ACTIVITY_EVENT_PASS_SALE", {90.0f, -1.0f},
            textStyle(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu), {-51.0f, -4.0f}, true);
        sale->getProp<UIPText>()->setRotation(-30.0f);
        banner->addChild(sale);
        banner->addChild(ui_lib::text::createLocalized(
            "Discount", "IDS_ACTIVITY_EVENT_PASS_DISCONT", {{"&value", "50", {}, false}}, {90.0f, -1.0f},
            textStyle(Font::Name::TahomaBold, Font::Size::S12, 0xFFFFFFFFu), {26.0f, -6.0f}, true));
        card->addChild(banner);

        struct GlowSpec {
            glm::vec2 size, pos;
            uint32_t color;
            bool additive;
            int z;
        };
        for (const GlowSpec& glowSpec : {GlowSpec{{500.0f, 500.0f}, {0.0f, 0.0f}, 0xFFFFAE00u, false, 5},
                                     GlowSpec{{500.0f, 140.0f}, {0.0f, -172.0f}, 0xFF652C02u, true, 5},
                                     GlowSpec{{500.0f, 140.0f}, {0.0f, 147.0f}, 0xFF652C02u, true, 5},
                                     GlowSpec{{600.0f, 1000.0f}, {0.0f, 0.0f}, 0xFFFF9C00u, false, -2}}) {
            UIElement* glow = ui_lib::glow::create(glowSpec.size, glowSpec.pos, glowSpec.color, 1.0f);
            if (glowSpec.additive)
                glow->getProp<UIPImage>()->setAdditive(true);
            glow->setZOrder(glowSpec.z);
            card->addChild(glow);
        }
    }

    UIElement* pass = ui_lib::image::create("Pass", lib::passImageName(mPassLevel).c_str(),
                                            withLevels ? glm::vec2(0.0f, -16.0f) : glm::vec2(0.0f, -22.0f),
                                            withLevels ? 1.0f : 0.9f);
    pass->setZOrder(10);
    card->addChild(pass);

    const ui_lib::text::Info badgeStyle = textStyle(Font::Name::TahomaBold, Font::Size::S20, 0xFFFFFFFFu);
    if (feature->isPremiumPointsBoxActive() && !shop.hasAnyGeneralPass() &&
        feature->getPremiumPointsBox() > 0) {
        UIElement* bonus =
            badgeBack("BonusBadge", withLevels ? glm::vec2(-76.0f, 59.0f) : glm::vec2(0.0f, 59.0f),
                      withLevels ? 0xFF351515u : 0xFF1F2A2Fu);
        bonus->addChild(ui_lib::image::create("activity_event_points", {0.0f, -8.0f}));
        bonus->addChild(badgeTextArea(plainText("Text", "+" + std::to_string(feature->getPremiumPointsBox()),
                                                {80.0f, -1.0f}, badgeStyle, glm::vec2(0.0f))));
        card->addChild(bonus);
    }
    if (withLevels) {
        UIElement* levels = badgeBack("LevelsBadge", {76.0f, 59.0f}, 0xFF351515u);
        UIElement* plate = ui_lib::image::create("activity_event_level_bg_enabled", {0.0f, 4.0f});
        plate->addChild(plainText(
            "Text",
            "+" + std::to_string(api::ActivityEventShop::getGoldGeneralPassLevels(feature->getType())),
            {100.0f, -1.0f}, textStyle(Font::Name::TahomaBold, Font::Size::S25, 0xFFFFFFFFu), {0.0f, -6.0f}));
        levels->addChild(plate);
        levels->addChild(badgeTextArea(ui_lib::text::createLocalized(
            "Text", "IDS_ACTIVITY_EVENT_PASS_LEVEL", {80.0f, -1.0f}, badgeStyle, glm::vec2(0.0f), true)));
        card->addChild(levels);
    }

    UIElement* button =
        ui_lib::button::create("Button", ui_lib::button::Type::Normal,
                               withLevels ? ui_lib::button::Color::Color2 : ui_lib::button::Color::Color0,
                               [this, withLevels] { _onButton(withLevels); }, {0.0f, 168.0f});
    button->setZOrder(10);
    // Store prices are shown as the store wrote them.
    lib::setPriceText(button, shop.getGeneralPassPriceText(mPassLevel, withLevels));
    if (withLevels) {
        const String oldPrice =
            api::ActivityEventShop::getOldPriceText(shop.getGeneralPassItemId(mPassLevel, true));
        if (oldPrice.data() && *oldPrice.data()) {
            // Red edged dark, as a cost is: it lies on the pass card's yellow.
            ui_lib::text::Info style = textStyle(Font::Name::TahomaBold, Font::Size::S20, 0xFFFF0000u);
            style.outline = true;
            style.outlineColor = 0xFF000000u;
            UIElement* old = plainText("OldPrice", oldPrice.data(), {190.0f, -1.0f}, style, {0.0f, -45.0f});
            old->addChild(ui_lib::image::create("offer_cross", glm::vec2(0.0f)));
            button->addChild(old);
        }
    }
    card->addChild(button);
    return card;
}

void ActivityEventBuyPassPopup::_onButton(bool withLevels) {
    api::ActivityEvent* feature = _feature();
    if (!feature)
        return;
    api::ActivityEventShop& shop = feature->getShop();
    const gameAPI::Purchasable::PurchaseError error = shop.checkGeneralPassPurchase(mPassLevel);
    if (error != gameAPI::Purchasable::NoErrors) {
        ui_lib::notifyRequestError(error);
        return;
    }
    // The store may answer after the popup went.
    shop.buyGeneralPass(mPassLevel, withLevels, [alive = getLivenessToken(), this](bool success) {
        if (!success || alive.expired())
            return;
        page_manager::setPopupResult(this, Params(true));
        closeImmediately();
    });
}

void ActivityEventBuyPassPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {{"Screen.Line", {0.0f, 50.0f}},
                     {"Screen.Title", {0.0f, 50.0f}},
                     {"Screen.HelpBtn", {0.0f, 50.0f}},
                     {"Screen.CloseBtn", {0.0f, 50.0f}},
                     {"Screen.ScaledBack", {0.0f, -50.0f}, true},
                     {"Screen.PremiumItem", {0.0f, -50.0f}, true},
                     {"Screen.CommonItem", {0.0f, -50.0f}}},
                    nullptr, 0.0f);
}

void ActivityEventBuyPassPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Screen.Line", {0.0f, -50.0f}},
                                  {"Screen.Title", {0.0f, -50.0f}},
                                  {"Screen.HelpBtn", {0.0f, -50.0f}},
                                  {"Screen.CloseBtn", {0.0f, -50.0f}},
                                  {"Screen.ScaledBack", {0.0f, 50.0f}},
                                  {"Screen.PremiumItem", {0.0f, 50.0f}},
                                  {"Screen.CommonItem", {0.0f, 50.0f}}});
}

} // namespace activity_event::ui
