#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventChooseMultiplierPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_popup_tools.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>
#include <vector>

namespace periodic_event::ui {
namespace {

using api::PeriodicEvent;
using gameAPI::resource::Type;
namespace tools = popup_tools;

// The cards' parts are placed from the card's centre: from its top edge the
// title row (at -181) would stand above the card and the start button
// (at 165) in its middle.
constexpr unsigned kCentre = UIElement::Align::Center;
constexpr glm::vec2 kMultiplierCardPos{-187.0f, 71.0f};
constexpr glm::vec2 kPlainCardPos{187.0f, 71.0f};
constexpr uint32_t kPlainMedalColor = 0xFFA7EFFFu;

const char* cardName(bool withMultiplier) {
    return withMultiplier ? "ItemWithMultiplier" : "ItemWithoutMultiplier";
}

ui_lib::text::Info shadowed(Font::Name font, Font::Size size, float shadowY) {
    ui_lib::text::Info style = tools::textStyle(font, size, 0xFFFFFFFFu);
    style.shadow = true;
    style.shadowOffset = {0.0f, shadowY};
    return style;
}

UIElement* row(const char* name, const glm::vec2& pos) {
    UIElement* elem = ui_lib::empty::create(name, glm::vec2(10.0f), pos);
    elem->getProp<UIPLayout>()->setMode(UIPLayout::Row);
    elem->getProp<UIPLayout>()->setFitToContent(true);
    return elem;
}

struct Medal {
    glm::vec2 pos;
    int zOrderBase;
    float scale;
};

std::vector<Medal> medalsOf(bool withMultiplier, Type type) {
    if (!withMultiplier)
        return {{{0.0f, -28.0f}, 0, 1.0f}};
    switch (type) {
    case Type::EventMultiplierRare:
        return {{{0.0f, -28.0f}, 2, 0.9f}, {{-113.0f, -16.0f}, 0, 0.6f}, {{113.0f, -16.0f}, 0, 0.6f}};
    case Type::EventMultiplierEpic:
        return {{{0.0f, -28.0f}, 2, 1.0f},
                {{-107.0f, -88.0f}, 0, 0.45f},
                {{107.0f, -88.0f}, 0, 0.45f},
                {{-107.0f, 44.0f}, 0, 0.45f},
                {{107.0f, 44.0f}, 0, 0.45f}};
    default:
        return {{{-80.0f, -28.0f}, 0, 0.8f}, {{80.0f, -28.0f}, 0, 0.8f}};
    }
}

} // namespace

Type PeriodicEventChooseMultiplierPopup::offeredMultiplier() {
    const Type best = PeriodicEvent::getBestMultiplierType();
    return best == Type::Num ? Type::EventMultiplierCommon : best;
}

uint32_t PeriodicEventChooseMultiplierPopup::multiplierColor(Type type) {
    switch (type) {
    case Type::EventMultiplierRare:
        return 0xFF4AD7FFu;
    case Type::EventMultiplierEpic:
        return 0xFFFFD24Au;
    default:
        return 0xFFFF8E4Au;
    }
}

bool PeriodicEventChooseMultiplierPopup::_validateCreationParam(Params& params) {
    if (!params.holds<uint32_t>())
        return false;
    mMission = params.getValue<uint32_t>();
    return true;
}

void PeriodicEventChooseMultiplierPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    UIElement* root = getRoot();

    UIElement* back = ui_lib::image::create("Back", "_white_4x4_", glm::vec2(0.0f));
    back->getProp<UIPImage>()->setColor(0xFF000000u);
    back->setAlpha(0.3f, false);
    back->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    root->addChild(back);

    UIElement* screen = ui_lib::empty::create("Screen", glm::vec2(10.0f), glm::vec2(0.0f));
    root->addChild(screen);
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    tools::addHeaderControls(
        screen, "IDS_PERIODIC_EVENT_MAP_MISSION", {tools::formatParam("&index", std::to_string(mMission))},
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _close();
        },
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _showHelp();
        });

    UIElement* power = row("Power", {0.0f, -240.0f});
    screen->addChild(power);
    if (UIElement* label = ui_lib::text::createLocalized(
            "Text", "IDS_PERIODIC_EVENT_CHOOSE_MULTIPLIER_RECOMMENDED_POWER", {400.0f, -1.0f},
            shadowed(Font::Name::TahomaRegular, Font::Size::S20, 1.0f), glm::vec2(0.0f), false))
        power->addChild(label);
    power->addChild(ui_lib::empty::create("Empty", glm::vec2(10.0f), glm::vec2(0.0f)));
    power->addChild(ui_lib::image::create("Image", "icon_unit_power_red", glm::vec2(0.0f), 1.0f));
    power->addChild(ui_lib::empty::create("Empty", glm::vec2(5.0f), glm::vec2(0.0f)));
    if (UIElement* value = ui_lib::text::create(
            "Text",
            ui_tools::numberToString(PeriodicEvent::getRecommendedMissionPower(mMission), true).data(),
            {400.0f, -1.0f}, shadowed(Font::Name::TahomaBold, Font::Size::S25, 1.0f), glm::vec2(0.0f), false))
        power->addChild(value);

    UIElement* desc =
        ui_lib::text_area::createTinted("Desc", {720.0f, 41.0f}, {0.0f, -180.0f}, 0xFF000000u, 0.2f);
    if (UIElement* text = ui_lib::text::createLocalized(
            "Text", "IDS_PERIODIC_EVENT_CHOOSE_MULTIPLIER_CHOOSE_MODE", {800.0f, -1.0f},
            tools::textStyle(Font::Name::TahomaBold, Font::Size::S20, 0xFFFFFFFFu), glm::vec2(0.0f), true))
        desc->addChild(text);
    screen->addChild(desc);

    screen->addChild(_createItem(true, kMultiplierCardPos));
    screen->addChild(_createItem(false, kPlainCardPos));

    regEvent<game_event::Id::ResourceChanged>([this](int) { _rebuildItem(true); });
    regEvent(PeriodicEvent::kMissionFinishedEvent, [this](void*) { _rebuildItem(false); });
}

void PeriodicEventChooseMultiplierPopup::_rebuildItem(bool withMultiplier) {
    UIElement* screen = getRoot() ? getRoot()->getChild("Screen") : nullptr;
    if (!screen)
        return;
    if (UIElement* old = screen->getChild(cardName(withMultiplier)))
        old->destroy();
    screen->addChild(_createItem(withMultiplier, withMultiplier ? kMultiplierCardPos : kPlainCardPos));
}

UIElement* PeriodicEventChooseMultiplierPopup::_createItem(bool withMultiplier, const glm::vec2& pos) {
    const Type type = offeredMultiplier();
    const uint32_t factor = withMultiplier ? PeriodicEvent::getMultiplier(type) : 1;
    const uint32_t tint = withMultiplier ? multiplierColor(type) : 0xFFFFFFFFu;
    UIElement* card =
        ui_lib::text_area::createTinted(cardName(withMultiplier), {345.0f, 423.0f}, pos, tint, 0.3f);

    for (const auto& [name, z] :
         {std::pair{"periodic_event_item_blur", -1}, std::pair{"periodic_event_item_gradient", 1}}) {
        UIElement* image = ui_lib::image::create("Image", name, glm::vec2(0.0f));
        image->setAlignAndAnchor(kCentre, kCentre);
        image->setZOrder(z);
        card->addChild(image);
    }

    UIElement* title = row("Empty", {0.0f, -181.0f});
    title->setAlignAndAnchor(kCentre, kCentre);
    card->addChild(title);
    if (UIElement* text = ui_lib::text::createLocalized(
            "Text",
            withMultiplier ? "IDS_PERIODIC_EVENT_CHOOSE_MULTIPLIER_MULTIPLIER"
                           : "IDS_PERIODIC_EVENT_CHOOSE_MULTIPLIER_COMMON",
            {250.0f, -1.0f}, shadowed(Font::Name::PobedaBold, Font::Size::S30, 1.0f), glm::vec2(0.0f),
            false)) {
        text->getProp<UIPLayout>()->setMargins(4, 0, 0, 0);
        title->addChild(text);
    }
    if (withMultiplier) {
        title->addChild(ui_lib::empty::create("Empty", glm::vec2(6.0f), glm::vec2(0.0f)));
        UIElement* icon = ui_lib::image::create("Image", ui_lib::resources::getIconName(type).c_str(),
                                                glm::vec2(0.0f), 0.4f);
        UIElement* glow = ui_lib::glow::create("Glow", glm::vec2(80.0f), glm::vec2(0.0f), tint, 1.0f);
        glow->setZOrder(-1);
        icon->addChild(glow);
        title->addChild(icon);
        title->addChild(ui_lib::empty::create("Empty", glm::vec2(3.0f), glm::vec2(0.0f)));
        if (UIElement* text = ui_lib::text::create(
                "Text", ("x" + std::to_string(factor)).c_str(), {250.0f, -1.0f},
                shadowed(Font::Name::TahomaBold, Font::Size::S25, 1.0f), glm::vec2(0.0f), false))
            title->addChild(text);
    }

    const uint32_t medalColor = withMultiplier ? tint : kPlainMedalColor;
    for (const Medal& medal : medalsOf(withMultiplier, type))
        card->addChild(_createMedal(medalColor, medal.pos, medal.zOrderBase, medal.scale));

    const uint64_t points = uint64_t(factor) * PeriodicEvent::getMissionPoints(mMission);
    if (UIElement* text = ui_lib::text::create("Points", std::to_string(points).c_str(), {100.0f, -1.0f},
                                               shadowed(Font::Name::TahomaBold, Font::Size::S50, 2.0f),
                                               {0.0f, 80.0f}, true))
        card->addChild(text);
    UIElement* line = ui_lib::line::create("Line", {315.0f, 2.0f}, {0.0f, 117.0f}, 0xFFFFFFFFu, 0.1f);
    line->setAlignAndAnchor(kCentre, kCentre);
    card->addChild(line);
    _addStartArea(card, withMultiplier);
    return card;
}

void PeriodicEventChooseMultiplierPopup::_addStartArea(UIElement* card, bool withMultiplier) {
    const PeriodicEvent* event = PeriodicEvent::get();
    auto onButton = [alive = getLivenessToken(), this, withMultiplier] {
        if (!alive.expired())
            _onButton(withMultiplier);
    };
    UIElement* start = nullptr;
    if (withMultiplier) {
        const bool usable = event && event->canUseMultiplier(mMission);
        start = ui_lib::button::create("StartBtn", ui_lib::button::Type::Normal,
                                       usable ? ui_lib::button::Color::Color2 : ui_lib::button::Color::Color0,
                                       usable ? "IDS_BATTLE_REPLAY_START_BUTTON"
                                              : "IDS_PERIODIC_EVENT_CHOOSE_MULTIPLIER_ADD",
                                       onButton, {0.0f, 165.0f});
    } else if (event && event->isMissionOpen(mMission)) {
        start =
            ui_lib::button::create("StartBtn", ui_lib::button::Type::Normal, ui_lib::button::Color::Color1,
                                   "IDS_BATTLE_REPLAY_START_BUTTON", onButton, {0.0f, 165.0f});
    }
    if (start) {
        start->setAlignAndAnchor(kCentre, kCentre);
        card->addChild(start);
        return;
    }
    const ui_lib::text::Info style = shadowed(Font::Name::TahomaBold, Font::Size::S15, 1.0f);
    if (UIElement* text =
            ui_lib::text::createLocalized("Text", "IDS_PERIODIC_EVENT_CHOOSE_MULTIPLIER_AVAILABLE_IN",
                                          {315.0f, -1.0f}, style, {0.0f, 149.0f}, true))
        card->addChild(text);
    UIElement* timer = row("Empty", {0.0f, 178.0f});
    timer->setAlignAndAnchor(kCentre, kCentre);
    card->addChild(timer);
    timer->addChild(ui_lib::image::create("Image", "time_icon", glm::vec2(0.0f), 0.8f));
    timer->addChild(ui_lib::empty::create("Empty", glm::vec2(10.0f), glm::vec2(0.0f)));
    if (UIElement* text = ui_lib::text::create("Text", "", {300.0f, -1.0f},
                                               shadowed(Font::Name::TahomaBold, Font::Size::S20, 1.0f),
                                               glm::vec2(0.0f), false)) {
        timer->addChild(text);
        text->getProp<UIPTimer>()->start(
            [] {
                const PeriodicEvent* event = PeriodicEvent::get();
                return event ? event->getSecondsToNextDay() : 0u;
            },
            nullptr);
    }
}

UIElement* PeriodicEventChooseMultiplierPopup::_createMedal(uint32_t color, const glm::vec2& pos,
                                                            int zOrderBase, float scale) {
    UIElement* medal = ui_lib::image::create("Medal", "periodic_event_medal", pos);
    medal->setAlignAndAnchor(kCentre, kCentre);
    medal->setZOrder(5 + zOrderBase);
    medal->getProp<UIPImage>()->setColor(color);
    UIElement* rays = ui_lib::glow::createRays("Rays", {501.0f, 550.0f}, {0.0f, -12.0f}, color, 1.0f);
    rays->setZOrder(-3);
    medal->addChild(rays);
    medal->scaleToSize(medal->getSize() * scale, false);
    return medal;
}

void PeriodicEventChooseMultiplierPopup::_onButton(bool withMultiplier) {
    PeriodicEvent* event = PeriodicEvent::get();
    if (!event)
        return;
    if (withMultiplier && ui_lib::resources::playerAmount(offeredMultiplier()) == 0) {
        PopupPage::show("ShopBySoftPopup", nullptr);
        return;
    }
    if (!event->canStartMission(mMission, withMultiplier))
        return;
    // The page change touches nothing of the popup, which the change releases.
    event->startEvent(mMission, withMultiplier, [alive = getLivenessToken()](bool started) {
        if (started && !alive.expired())
            BasePage::changePage("PeriodicEventPage", Params(), kPageFadeTime);
    });
}

void PeriodicEventChooseMultiplierPopup::_showHelp() {
    tools::showHelp();
}

void PeriodicEventChooseMultiplierPopup::_initShowUIEffect() {
    _createUIEffect(
        "OpenPopup",
        {UIEffectItem("Back", glm::vec2(0.0f)), UIEffectItem("Screen.CloseBtn", {0.0f, 50.0f}),
         UIEffectItem("Screen.HelpBtn", {0.0f, 50.0f}),
         UIEffectItem("Screen.HaveResourcesPanel", {0.0f, 50.0f}), UIEffectItem("Screen.Line", {0.0f, 50.0f}),
         UIEffectItem("Screen.Power", {0.0f, 50.0f}, true), UIEffectItem("Screen.Desc", {0.0f, 50.0f}, true),
         UIEffectItem("Screen.ItemWithMultiplier", {-100.0f, 0.0f}, true),
         UIEffectItem("Screen.ItemWithoutMultiplier", {-100.0f, 0.0f}, true)},
        nullptr, 0.0f);
}

void PeriodicEventChooseMultiplierPopup::_initHideUIEffect() {
    BasePage::_createUIEffect("HidePopup", {UIEffectItem("Back", glm::vec2(0.0f)),
                                            UIEffectItem("Screen.CloseBtn", {0.0f, -50.0f}),
                                            UIEffectItem("Screen.HelpBtn", {0.0f, -50.0f}),
                                            UIEffectItem("Screen.HaveResourcesPanel", {0.0f, -50.0f}),
                                            UIEffectItem("Screen.Line", {0.0f, -50.0f}),
                                            UIEffectItem("Screen.Power", {0.0f, -50.0f}),
                                            UIEffectItem("Screen.Desc", {0.0f, -50.0f}),
                                            UIEffectItem("Screen.ItemWithMultiplier", {0.0f, 50.0f}),
                                            UIEffectItem("Screen.ItemWithoutMultiplier", {0.0f, 50.0f})});
}

} // namespace periodic_event::ui
