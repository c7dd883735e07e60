// The replay page's two HUDs, the battle description, the refresh and the
// UI effects, with the start between the HUDs.
#include "sources/Features/Battle/UI/Replay/BattlePageReplay.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/UI/BattleUnitTooltip.h"
#include "sources/Features/Battle/UI/KRU/KRUBattleCommandersUI.h"
#include "sources/Features/Battle/UI/SquadUI/BattleHealthBar.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/View/BattleUnitSlots/BattleUnitSlotsView.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <cstdio>
#include <limits>

namespace battle::ui {

namespace {

using Button = ui_lib::button::Color;
using lib::placed;

// The nine-way align: horizontal + 3 × vertical.
constexpr unsigned kTopLeft = 0, kTopCentre = 1, kTopRight = 2, kCentreLeft = 3, kCentreRight = 5,
                   kBottomLeft = 6, kBottomCentre = 7, kBottomRight = 8;
constexpr unsigned kLayoutRow = 2;
constexpr float kForever = std::numeric_limits<float>::max();
// The playable factions' numbers: a larger one names none.
constexpr uint32_t kFactions = 6;

constexpr const char* kShowHUD = "ShowHUD";
constexpr const char* kHideHUD = "HideHUD";
constexpr const char* kChangeHUDHide = "ChangeHUD_Hide";
constexpr const char* kChangeHUDShow = "ChangeHUD_Show";
constexpr const char* kSpeedGroup = "ReplaySpeedBittons";

ui_lib::text::Info textStyle(Font::Size size, uint32_t colour, float shadowY) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = colour;
    style.shadow = shadowY != 0.0f;
    style.shadowOffset = {0.0f, shadowY};
    return style;
}

const ui_lib::text::Info kLarge = textStyle(Font::Size::S20, 0xFFFFFFFFu, 1.0f);
const ui_lib::text::Info kPower = textStyle(Font::Size::S17, 0xFFFFFF9Eu, 2.0f);
const ui_lib::text::Info kLabel = textStyle(Font::Size::S15, 0xFFFFFFFFu, 2.0f);
const ui_lib::text::Info kName = textStyle(Font::Size::S17, 0xFFFFFFFFu, 2.0f);
const ui_lib::text::Info kSpeed = textStyle(Font::Size::S25, 0xFFFFFFFFu, 0.0f);

UIElement* row(UIElement* parent, const char* name) {
    UIElement* element = ui_lib::empty::create(name, {10.0f, 10.0f}, {0.0f, 0.0f});
    auto* layout = element->getProp<UIPLayout>();
    layout->setMode(kLayoutRow);
    layout->setFitToContent(true);
    parent->addChild(element);
    return element;
}

void addSpacer(UIElement* parent) {
    parent->addChild(ui_lib::empty::create({10.0f, 10.0f}, {0.0f, 0.0f}));
}

UIElement* image(const char* name, const char* material, const glm::vec2& pos, float scale, uint32_t colour) {
    UIElement* element = ui_lib::image::create(name, material, pos, scale);
    element->getProp<UIPImage>()->setColor(colour);
    return element;
}

// A dark rounded box behind the element's first child, `margin` larger.
void addTextArea(UIElement* parent, const glm::vec2& contentSize, const glm::vec2& margin) {
    UIElement* area =
        ui_lib::text_area::createTinted("TextArea", contentSize + margin, {0.0f, 0.0f}, 0xFF000000u, 0.4f);
    area->setZOrder(1);
    parent->addChild(area);
}

// The red dot with its shadow and "REPLAY" on a dark box.
void addReplayMarker(UIElement* content) {
    UIElement* marker =
        placed(content, ui_lib::empty::create("ReplayMarker", {10.0f, 10.0f}, {0.0f, 92.0f}), kTopCentre);
    UIElement* line = row(marker, "Row");
    UIElement* dot = image("Image", "medal_ability_bkg", {0.0f, 0.0f}, 0.07f, 0xFFFF0000u);
    UIElement* shadow = image("Image", "medal_ability_bkg", {0.0f, 2.0f}, 0.07f, 0xFF000000u);
    shadow->setZOrder(-1);
    dot->addChild(shadow);
    line->addChild(dot);
    addSpacer(line);
    line->addChild(ui_lib::text::createLocalized("Text", "IDS_BATTLE_REPLAY_REPLAY", {200.0f, 0.0f}, kLabel,
                                                 {0.0f, 0.0f}, true));
    line->updateProps(0.0f);
    addTextArea(marker, line->getSize(), {16.0f, 10.0f});
}

} // namespace

// ---- The battle description

std::string BattlePageReplay::describeBattle(gameAPI::Feature::Type type, uint32_t n) {
    using Type = gameAPI::Feature::Type;
    char text[512];
    switch (type) {
    case Type::Campaign:
        std::snprintf(text, sizeof(text), "%s (%d-%d)", ui_tools::localize("IDS_HUD_BUTTON_CAMPAIGN"),
                      int(n / 1000 + 1), int(n % 1000 + 1));
        return text;
    case Type::CampaignSecond:
        std::snprintf(text, sizeof(text), "%s (%d)", ui_tools::localize("IDS_MODE_MAP_BUILDING_RAILWAY"),
                      int(n));
        return text;
    case Type::PeriodicEvent:
        std::snprintf(text, sizeof(text), "%s (%d)", ui_tools::localize("IDS_PERIODIC_EVENT_INFO_TITLE"),
                      int(n));
        return text;
    case Type::Spies:
        return ui_tools::localize("IDS_CAMPAIGN_SPIES_NAME");
    case Type::SingleArena:
        return ui_tools::localize("IDS_ARENA_MAP_WEST_BUILDING");
    case Type::RatingArena:
        return ui_tools::localize("IDS_RATING_ARENA_FEATURE_NAME");
    case Type::CampaignFaction: {
        // The number comes with another player's replay: only a faction the
        // game has is named.
        const std::string faction =
            n / 1000 < kFactions ? localization_tool::getLocalizedName(gameAPI::Unit::Faction(n / 1000), 0)
                                 : "";
        std::snprintf(text, sizeof(text), "%s (%s %d)",
                      ui_tools::localize("IDS_MODE_MAP_BUILDING_FACTION_CAMPAIGN"), faction.c_str(),
                      int(n % 1000));
        return text;
    }
    default:
        return "";
    }
}

// ---- Before the replay

void BattlePageReplay::_createBeforeReplayHUD() {
    UIElement* content = getRoot()->findChild("__content");
    content->removeAllChildren(true);
    lib::addGradient(content, kTopCentre, true, 100.0f);
    _initBattlefield();

    UIElement* start = ui_lib::button::create("StartBtn", ui_lib::button::Type::Normal, Button::Color3,
                                              [this] { _startReplay(); }, {0.0f, 0.0f});
    content->addChild(start);
    UIElement* loading = row(start, "Content");
    UIElement* spinner = ui_lib::image::create("unit_load", {0.0f, 0.0f}, 0.5f);
    loading->addChild(spinner);
    if (UIAffectorsWrapper* turn = UIAffectorsWrapper::create(spinner, -1))
        turn->addAffector(new TurnBaseRotateUIAffector(0.0f, kForever, 0.08f, 30.0f));
    addSpacer(loading);
    loading->addChild(ui_lib::text::createLocalized("Text", "IDS_BATTLE_REPLAY_LOADING", {130.0f, 0.0f},
                                                    kLarge, {0.0f, 0.0f}, true));
    start->setDisabled(true, true);

    placed(content,
           ui_lib::button::createIcon(
               "CloseBtn", Button::Color4, "button_icon_close_2",
               [] { page_context::goBackFromBattle(0, false); }, {34.0f, 32.0f}, false),
           kTopRight);
    UIElement* versus =
        placed(content, ui_lib::image::create("VS", "icon_versus", {0.0f, 32.0f}, 0.8f), kTopCentre);
    UIElement* glow = image("Glow", "glow", {0.0f, 0.0f}, 4.0f, 0xFFFFDD80u);
    glow->getProp<UIPImage>()->setAdditive(true);
    glow->setAlpha(0.8f, false);
    versus->addChild(glow);

    const auto auraButton = [this, content](const char* name, Team team, float x) {
        UIElement* button = ui_lib::button::createIcon(
            name, Button::Color5, "button_icon_aura", [this, team] { _showAurasPopup(team, false); },
            {x, 32.0f}, false);
        placed(content, button, kTopCentre);
        lib::addAuraPanel(button, "0");
    };
    const auto armyPower = [content](const char* name, float x, bool mirrored) {
        UIElement* panel = placed(
            content, ui_lib::scaled_bg::create(name, "bar_bkg_%s", {114.0f, 30.0f}, {x, 32.0f}), kTopCentre);
        panel->setAlpha(0.7f, false);
        UIElement* icon = image("Image", "icon_unit_power", {-3.0f, -2.0f}, 0.7f, 0xFFFFFF9Eu);
        icon->getProp<UIPImage>()->setFlipX(mirrored);
        icon->setAlign(mirrored ? kCentreLeft : kCentreRight);
        panel->addChild(icon);
        panel->addChild(ui_lib::text::create("Value", "0", {90.0f, 0.0f}, kPower, {0.0f, -1.0f}, true));
    };
    auraButton("PlayerAurasBtn", Team::Left, -209.0f);
    armyPower("ArmyPower_0", -118.0f, false);
    auraButton("OpponentAurasBtn", Team::Right, 209.0f);
    armyPower("ArmyPower_1", 118.0f, true);
    addReplayMarker(content);

    const api::ReplayInfo& info = api::BattleContext::get()->getReplayInfo();
    const std::string description = describeBattle(info.featureType, info.battleId);
    if (!description.empty()) {
        UIElement* panel =
            placed(content, ui_lib::empty::create("DescPanel", {10.0f, 10.0f}, {0.0f, 34.0f}), kBottomCentre);
        UIElement* text = ui_lib::text::create("Text", "", {800.0f, 0.0f}, kLabel, {0.0f, 0.0f}, true);
        text->getProp<UIPText>()->setPlainText(description);
        panel->addChild(text);
        text->updateProps(0.0f);
        addTextArea(panel, text->getSize(), {30.0f, 20.0f});
    }
    _updateArmyPower(0);
    _updateArmyPower(1);
    _updateAurasAmount();
}

void BattlePageReplay::_showStartLabel(UIElement* content) {
    content->removeAllChildren(true);
    content->addChild(ui_lib::text::createLocalized("Text", "IDS_BATTLE_REPLAY_START_BUTTON", {200.0f, 0.0f},
                                                    kLarge, {0.0f, 0.0f}, true));
}

// ---- The refresh

void BattlePageReplay::_updateArmyPower(int side) {
    UIElement* value = getRoot()->getChildByPath(String("__content.ArmyPower_%d.Value", side).data());
    if (!value)
        return;
    const api::ReplayInfo& info = api::BattleContext::get()->getReplayInfo();
    const uint64_t power = side == 0 ? info.attackPlayer.power : info.defensePlayer.power;
    ui_tools::changeText(value, std::to_string(power).c_str());
}

void BattlePageReplay::_updateAurasAmount() {
    const std::pair<const char*, Team> counters[] = {
        {"__content.PlayerAurasBtn.Panel.Amount", Team::Left},
        {"__content.OpponentAurasBtn.Panel.Amount", Team::Right}};
    for (const auto& [path, team] : counters)
        if (UIElement* amount = getRoot()->getChildByPath(path))
            ui_tools::changeText(
                amount, std::to_string(mExecutor->getBattleInfo().getAuras(int32_t(team)).size()).c_str());
}

void BattlePageReplay::_updateHUD() {
    _updateArmyPower(0);
    _updateArmyPower(1);
    _updateAurasAmount();
    _checkReadiness();
}

// ---- The start

void BattlePageReplay::_startReplay() {
    BattleUnitTooltip::hide();
    mReplayStarted = true;
    // A replayed battle never goes from initialised to running, which is
    // when a fought one's squads drop their panels.
    if (view::BattlefieldView* battleView = view::getBattlefieldView()) {
        battleView->getUnitSlotsView()->clear();
        battleView->hideSquadInfoPanels();
    }
    _addChangeHUDPatterns();
    if (_startUIEffect(
            kChangeHUDHide, [this] { _showReplayHUD(); }, -1))
        setInputBlocked(true);
    else
        _showReplayHUD();
    sfx_manager::setMusic(sfx_manager::MusicBattle, 1, false);
}

void BattlePageReplay::_showReplayHUD() {
    setInputBlocked(false);
    _createReplayHUD();
    vary::setQueuePaused(kBattleQueue, false);
    if (_startUIEffect(
            kChangeHUDShow,
            [this] {
                setInputBlocked(false);
                _startMarkerPulse();
            },
            -1))
        setInputBlocked(true);
    else
        _startMarkerPulse();
}

void BattlePageReplay::_startMarkerPulse() {
    UIElement* marker = getRoot()->getChildByPath("__content.ReplayMarker");
    if (UIAffectorsWrapper* pulse = marker ? UIAffectorsWrapper::create(marker, -1) : nullptr)
        pulse->addAffector(new PulseAlphaUIAffector(true, true, 0.0f, kForever, 2.0f, 1.0f, 0.5f));
}

// ---- The replay HUD

void BattlePageReplay::_createReplayHUD() {
    UIElement* content = getRoot()->findChild("__content");
    content->removeAllChildren(true);
    mCommandersUI->createBattleHUD(&api::BattleContext::get()->getSquad(Team::Left));
    lib::addGradient(content, kTopCentre, true, 100.0f);
    lib::addGradient(content, kBottomCentre, false, 215.0f);

    UIElement* time =
        placed(content, ui_lib::image::create("Time", "icon_clock_blue", {0.0f, 34.0f}, 0.8f), kTopCentre);
    UIElement* panel = ui_lib::text_area::createRoundedPanelSmall("Panel", 83.0f, {0.0f, 30.0f});
    panel->setAlpha(0.4f, false);
    time->addChild(panel);
    panel->addChild(ui_lib::text::create("Value", "", {70.0f, 0.0f}, kName, {0.0f, 0.0f}, true));

    const api::ReplayInfo& info = api::BattleContext::get()->getReplayInfo();
    const auto side = [&](Team team, const char* auras, const char* back, const char* nameElement,
                          const String& name, unsigned align, unsigned nameAnchor) {
        UIElement* button = placed(content,
                                   ui_lib::button::createIcon(
                                       auras, Button::Color5, "button_icon_aura",
                                       [this, team] { _showAurasPopup(team, true); }, {34.0f, 32.0f}, false),
                                   align);
        lib::addAuraPanel(button, "99");
        const bool mirrored = team == Team::Right;
        UIElement* backBar =
            placed(content,
                   ui_lib::progress_bar::createColor3(back, {322.0f, 24.0f}, {232.0f, 32.0f}, true, mirrored),
                   align);
        UIElement* bar = ui_lib::progress_bar::create("Current", ui_lib::progress_bar::Type::Type0,
                                                      mirrored ? ui_lib::progress_bar::Color::Color0
                                                               : ui_lib::progress_bar::Color::Color1,
                                                      {322.0f, 24.0f}, {0.0f, 0.0f}, false, mirrored);
        backBar->addChild(bar);
        const api::ReplayBattleInfo::TeamStrength strength =
            mExecutor->getBattleInfo().getTeamStrength(int32_t(team));
        ui_lib::progress_bar::initValue(strength.current, strength.full, bar);
        ui_lib::progress_bar::setFill(
            backBar,
            strength.full > 0 ? float(uint64_t(strength.current) * 100 / strength.full) / 100.0f : 0.0f);
        mHealthBars[int(team)] = std::make_unique<BattleHealthBar>(bar, backBar);
        // Another player's name: shown as written, never as markup.
        UIElement* text = ui_lib::text::create(nameElement, "", {300.0f, 0.0f}, kName, {71.0f, 66.0f}, false);
        text->getProp<UIPText>()->setPlainText(name.data());
        placed(content, text, align, nameAnchor);
    };
    side(Team::Left, "PlayerAurasBtn", "Health_0_Back", "PlayerName", info.attackPlayer.profile.getName(),
         kTopLeft, kCentreLeft);
    side(Team::Right, "OpponentAurasBtn", "Health_1_Back", "OpponentName",
         info.defensePlayer.profile.getName(), kTopRight, kCentreRight);
    addReplayMarker(content);

    UIElement* bottom = placed(content, ui_lib::empty::create("BottomButtons", {10.0f, 10.0f}, {0.0f, 0.0f}),
                               kBottomCentre, kBottomCentre);
    bottom->setZOrder(0);
    bottom->getProp<UIPScreenResizable>()->setCallback(
        [](UIElement* element) {
            if (const UIElement* parent = element->getParent())
                element->setSize({parent->getSize().x, 10.0f});
        },
        true);
    placed(bottom,
           ui_lib::button::createIcon(
               "PauseBtn", Button::Color3, "button_icon_stop", [this] { _openPausePopup(); }, {34.0f, 32.0f},
               false),
           kBottomLeft);
    _addSpeedButtons(bottom);
    _updateAurasAmount();
}

void BattlePageReplay::_addSpeedButtons(UIElement* bottom) {
    struct SpeedButton {
        const char* label;
        const char* icon;
        float x;
    };
    static constexpr SpeedButton kButtons[] = {
        {nullptr, "button_icon_pause", 293.0f},
        {"0.25x", nullptr, 211.0f},
        {"0.5x", nullptr, 152.0f},
        {"1x", nullptr, 93.0f},
        {"2x", nullptr, 34.0f},
    };
    static_assert(std::size(kButtons) == std::size(kSpeeds));
    constexpr float kNormalSpeed = 1.0f;
    UIPButton::createGroup(kSpeedGroup);
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const SpeedButton& entry = kButtons[i];
        const float speed = kSpeeds[i];
        UIElement* button = placed(
            bottom,
            ui_lib::empty::create(String("SpeedBtn_%u", unsigned(i)).data(), {0.0f, 0.0f}, {entry.x, 32.0f}),
            kBottomRight);
        auto* prop = button->getProp<UIPButton>();
        prop->setTouchFlag(true);
        prop->setGroup(kSpeedGroup);
        prop->setStateInfo(UIPButton::State::Normal, "button_square_panel", {0.0f, 0.0f}, {1.0f, 1.0f},
                           0xFF48A586u);
        for (const int state : {int(UIPButton::State::Pressed), int(UIPButton::State::Disabled)})
            prop->setStateInfo(state, "button_square_panel", {0.0f, 0.0f}, {1.0f, 1.0f}, 0xFF00CCFFu);
        prop->setClickCallback([this, speed] { mExecutor->setSpeed(speed); });
        UIElement* back = ui_lib::image::create("Image", "button_square_bkg", {0.0f, 1.0f});
        back->setZOrder(-1);
        button->addChild(back);
        if (entry.label)
            button->addChild(
                ui_lib::text::create("Text", entry.label, {38.0f, 0.0f}, kSpeed, {0.0f, -2.0f}, true));
        else
            button->addChild(ui_lib::image::create("Image", entry.icon, {0.0f, 0.0f}));
        if (speed == kNormalSpeed)
            prop->setSelected(true);
    }
}

// ---- UI effects

void BattlePageReplay::_initShowUIEffect() {
    if (!ui_effects::hasPattern(getName(), kShowHUD)) {
        static constexpr lib::ShowRow kItems[] = {
            {"__content.CloseBtn", {0, 50}, 0},         {"__content.ArmyPower_0", {-50, 0}, 0.3f},
            {"__content.ArmyPower_1", {50, 0}, 0},      {"__content.PlayerAurasBtn", {-50, 0}, 0.1f},
            {"__content.OpponentAurasBtn", {50, 0}, 0}, {"__content.ReplayMarker", {0, 20}, 0},
            {"__content.DescPanel", {0, 50}, 0},        {"__content.StartBtn", {0, 0}, 0},
        };
        ui_effects::EffectInfo info(getName(), kShowHUD);
        lib::addShowSteps(info, kItems, 0.3f);
        lib::addVersusSteps(info);
        ui_effects::addPattern(info);
    }
    _startUIEffect(kShowHUD, -1);
}

void BattlePageReplay::_initHideUIEffect() {
    if (!mReplayStarted && !ui_effects::hasPattern(getName(), kHideHUD)) {
        ui_effects::EffectInfo info(getName(), kHideHUD);
        for (const char* path :
             {"__content.CloseBtn", "__content.VS", "__content.ArmyPower_0", "__content.ArmyPower_1",
              "__content.PlayerAurasBtn", "__content.OpponentAurasBtn", "__content.ReplayMarker",
              "__content.DescPanel", "__content.StartBtn"})
            info.steps.push_back(lib::hideStep(path, {0.0f, -50.0f}, 0.3f));
        ui_effects::addPattern(info);
    }
    _stopUIEffect(kShowHUD);
    _startUIEffect(kHideHUD, -1);
}

void BattlePageReplay::_addChangeHUDPatterns() {
    if (!ui_effects::hasPattern(getName(), kChangeHUDHide)) {
        ui_effects::EffectInfo info(getName(), kChangeHUDHide);
        for (const char* path : {"__content.CloseBtn", "__content.VS", "__content.ArmyPower_0",
                                 "__content.ArmyPower_1", "__content.DescPanel", "__content.StartBtn"})
            info.steps.push_back(lib::hideStep(path, {0.0f, 0.0f}, 0.5f));
        // From the before-replay places to 34 points from the screen's edges.
        lib::addAuraMoves(info);
        ui_effects::addPattern(info);
    }
    if (!ui_effects::hasPattern(getName(), kChangeHUDShow)) {
        ui_effects::EffectInfo info(getName(), kChangeHUDShow);
        const std::pair<const char*, glm::vec2> items[] = {
            {"__content.BottomButtons", {0, 20}}, {"__content.Health_0_Back", {50, 0}},
            {"__content.Health_1_Back", {50, 0}}, {"__content.PlayerName", {50, 0}},
            {"__content.OpponentName", {50, 0}},
        };
        for (const auto& [path, offset] : items)
            info.steps.push_back(lib::showStep(path, offset, 0.5f));
        info.steps.push_back(lib::popInStep("__content.Time", true, true, 0.3f, 0.8f));
        ui_effects::addPattern(info);
    }
}

} // namespace battle::ui
