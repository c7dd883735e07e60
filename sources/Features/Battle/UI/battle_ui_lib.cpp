#include "sources/Features/Battle/UI/battle_ui_lib.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"
#include "sources/Features/Battle/UI/SquadUI/BattleHealthBar.h"
#include "sources/Features/Battle/View/KRU/KRUBattlefieldView.h"
#include "sources/Features/Battle/View/mode_view_tools.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <glm/common.hpp>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace battle::ui::lib {

namespace {

using Ease = TimeRange::InterpolateType;

constexpr uint32_t kNormalTint = 0xFF48A586;
constexpr uint32_t kSelectedTint = 0xFF00CCFF;
constexpr uint32_t kDisabledTint = 0xFFA2A2A2;
constexpr uint32_t kOverlayColour = 0xFF000000;
// Right and bottom of the parent.
constexpr unsigned kAlignRightBottom = 8;
constexpr float kGlowSpeed = 180.0f;

std::string upper(const String& name) {
    String text(name);
    text.toUpper();
    return text.data();
}

void writeText(UIElement* elem, const std::string& text) {
    if (elem)
        elem->getProp<UIPText>()->setText(text.c_str());
}

std::string withParam(const char* key, const char* tag, const std::string& value) {
    UIPLocalizable::FormatParam param;
    param.tag = tag;
    param.value = value;
    return ui_tools::localizeWithParams(key, {param});
}

std::string levelText(unsigned level) {
    return withParam("IDS_COMMON_LEVEL", "&level", std::to_string(level));
}

TextUpdater nameWithLevel(std::string key, unsigned level) {
    return [key = std::move(key), level](UIElement* elem) {
        writeText(elem, std::string(ui_tools::localize(key.c_str())) + " " + levelText(level));
    };
}

// "aura_add_<attribute>" or "aura_dec_<attribute>"; an invalid attribute is
// reported and leaves its part empty.
std::string auraName(gameAPI::Unit::AuraType aura) {
    return std::string(aura.isAdd ? "aura_add_" : "aura_dec_") +
           gameAPI::Unit::attributeToString(aura.attributeType);
}

UIElement* addImage(UIElement* parent, const char* name, const char* image, const glm::vec2& pos, int z) {
    UIElement* elem = ui_lib::image::create(name, image, pos);
    elem->setZOrder(z);
    parent->addChild(elem);
    return elem;
}

// An overlay piece placed on every screen size by `place` (screen size in,
// absolute position and size out).
template <class Place> void addOverlayPiece(UIElement* overlay, const char* image, float alpha, Place place) {
    UIElement* piece = ui_lib::image::create("Image", image, glm::vec2(0.0f));
    overlay->addChild(piece);
    piece->getProp<UIPImage>()->setColor(kOverlayColour);
    piece->setAlpha(alpha, false);
    piece->getProp<UIPScreenResizable>()->setCallback(
        [place](UIElement* elem) {
            glm::vec2 pos;
            glm::vec2 size;
            place(render::get()->getScreenSize(), pos, size);
            // A hole past the screen's edge leaves no shade on that side.
            elem->setSize(glm::max(size, glm::vec2(0.0f)));
            elem->setAbsPos(pos);
        },
        true);
}

} // namespace

TextUpdater getAuraName(gameAPI::Unit::AuraType aura, unsigned level) {
    return nameWithLevel("IDS_BATTLE_" + upper(auraName(aura).c_str()) + "_NAME", level);
}

TextUpdater getAbilityName(gameAPI::AbilityType ability, unsigned level) {
    return nameWithLevel(localization_tool::getNameKey(ability), level);
}

TextUpdater getAbilityDesc(gameAPI::AbilityType ability) {
    return [ability](UIElement* elem) {
        const float seconds = gameAPI::AbilityCommon::getBaseStat(ability, "duration_sec");
        const int whole = battle::api::clampedTrunc<int>(seconds);
        writeText(elem, withParam(localization_tool::getHintKey(ability, false).c_str(), "&duration",
                                  std::to_string(whole)));
    };
}

UIElement* createHoldStateButton(const char* name, const char* icon, const glm::vec2& pos,
                                 std::function<void()> callback) {
    UIElement* container = ui_lib::empty::create(name, glm::vec2(0.0f), pos);
    container->setAlign(kAlignRightBottom);
    container->setZOrder(4);
    UIPButton* button = container->getProp<UIPButton>();
    button->setTouchFlag(true);
    button->setMode(UIPButton::Mode::Toggle);
    button->setHighlight(true);
    const std::pair<int, uint32_t> tints[] = {{UIPButton::State::Normal, kNormalTint},
                                              {UIPButton::State::Pressed, kNormalTint},
                                              {UIPButton::State::Selected, kSelectedTint},
                                              {UIPButton::State::Disabled, kDisabledTint}};
    for (const auto& [state, tint] : tints)
        button->setStateInfo(state, "button_square_panel", glm::vec2(0.0f), glm::vec2(1.0f), tint);
    button->setClickCallback([container, callback = std::move(callback)] {
        updateHoldStateButton(container);
        if (callback)
            callback();
    });
    addImage(container, "Image", icon, {0.0f, -1.0f}, 2)->getProp<UIPImage>()->setNearestFilter(true);
    addImage(container, "_bkg", "button_square_bkg", {0.0f, 2.0f}, -2);
    return container;
}

void updateHoldStateButton(UIElement* button) {
    if (!button)
        return;
    UIElement* glow = button->getChild("FX");
    if (!button->getProp<UIPButton>()->isSelected()) {
        if (glow)
            glow->destroy();
        return;
    }
    if (glow)
        return;
    glow = addImage(button, "FX", "button_fx", glm::vec2(0.0f), -1);
    glow->getProp<UIPImage>()->setAdditive(true);
    if (UIAffectorsWrapper* spin = UIAffectorsWrapper::create(glow, -1))
        spin->addAffector(new RotateUIAffector(0.0f, std::numeric_limits<float>::infinity(), kGlowSpeed));
    UIElement* mask = ui_lib::empty::create("Mask", glm::vec2(0.0f), {0.0f, 2.0f});
    glow->addChild(mask);
    mask->getProp<UIPMask>()->setMaterial("button_square_bkg", true);
    glow->setMask(mask, false);
}

uint32_t toUnsignedSaturated(float value) {
    constexpr float kBeyond = 4294967296.0f;
    if (!(value > 0.0f))
        return 0;
    return value >= kBeyond ? std::numeric_limits<uint32_t>::max() : uint32_t(value);
}

uint32_t addSaturated(uint32_t a, uint32_t b) {
    return b > std::numeric_limits<uint32_t>::max() - a ? std::numeric_limits<uint32_t>::max() : a + b;
}

float getBottomInset() {
    return 18.0f;
}

UIElement* addOverlayWithCircle(const glm::vec2& offset, const glm::vec2& size, UIElement* parent,
                                UIElement* previous, float alpha) {
    if (previous)
        previous->destroy();
    UIElement* overlay = ui_lib::empty::create("Overlay", glm::vec2(10.0f), glm::vec2(0.0f));
    overlay->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    parent->addChild(overlay);
    // The hole's top-left corner on a screen of size `screen`.
    const auto corner = [offset, size](const glm::vec2& screen) {
        return screen * 0.5f - size * 0.5f + offset;
    };
    addOverlayPiece(overlay, "circle_mask", alpha,
                    [corner, size](const glm::vec2& screen, glm::vec2& pos, glm::vec2& extent) {
                        pos = corner(screen);
                        extent = size;
                    });
    addOverlayPiece(overlay, "_white_4x4_", alpha,
                    [corner, size](const glm::vec2& screen, glm::vec2& pos, glm::vec2& extent) {
                        const glm::vec2 hole = corner(screen);
                        pos = {0.0f, hole.y};
                        extent = {hole.x, size.y};
                    });
    addOverlayPiece(overlay, "_white_4x4_", alpha,
                    [corner](const glm::vec2& screen, glm::vec2& pos, glm::vec2& extent) {
                        pos = glm::vec2(0.0f);
                        extent = {screen.x, corner(screen).y};
                    });
    addOverlayPiece(overlay, "_white_4x4_", alpha,
                    [corner, size](const glm::vec2& screen, glm::vec2& pos, glm::vec2& extent) {
                        const glm::vec2 hole = corner(screen);
                        pos = {hole.x + size.x, hole.y};
                        extent = {screen.x - hole.x - size.x, size.y};
                    });
    addOverlayPiece(overlay, "_white_4x4_", alpha,
                    [corner, size](const glm::vec2& screen, glm::vec2& pos, glm::vec2& extent) {
                        const glm::vec2 hole = corner(screen);
                        pos = {0.0f, hole.y + size.y};
                        extent = {screen.x, screen.y - hole.y - size.y};
                    });
    return overlay;
}

// ---- HUD pieces

using Ease = TimeRange::InterpolateType;

bool isStarted(const api::Battlefield* battlefield) {
    return battlefield && battlefield->isStarted();
}

ui_lib::text::Info hudTextStyle(Font::Size size, uint32_t colour, bool shadow) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = colour;
    style.shadow = shadow;
    style.shadowOffset = shadow ? glm::vec2(0.0f, 2.0f) : glm::vec2(0.0f);
    return style;
}

UIElement* addBattleClock(UIElement* content, const char* text) {
    return addHeaderValue(content, "Time", "icon_clock_blue", {0.0f, 34.0f}, 0.8f, text);
}

UIElement* addArenaInstructor(UIElement* content, UIElement* root, const char* hintTitle,
                              const char* hintText) {
    using Align = UIElement::Align;
    UIElement* girl = ui_lib::empty::create("Girl", {10.0f, 10.0f}, glm::vec2(0.0f));
    girl->setAlign(Align::CenterRight);
    girl->setZOrder(0);
    content->addChild(girl);
    UIElement* instructor = ui_lib::image::create("happy_girl", {182.0f, -126.0f}, 0.65f);
    instructor->getProp<UIPImage>()->setFlipX(true);
    instructor->setAlign(Align::CenterRight);
    girl->addChild(instructor);
    UIElement* fade = ui_lib::image::create("arena_girl_fade", glm::vec2(0.0f));
    fade->setAlignAndAnchor(Align::CenterRight, Align::CenterRight);
    fade->setAlpha(0.5f, false);
    fade->setZOrder(0);
    fade->getProp<UIPScreenResizable>()->setCallback(
        [root](UIElement* elem) {
            const glm::vec2 screen = render::get()->getScreenSize();
            elem->setSize({400.0f, screen.y});
            elem->setPos({(screen.x - root->getSize().x) * -0.5f, 0.0f});
        },
        true);
    girl->addChild(fade);

    UIElement* hint = ui_lib::hint::hintFactory(hintTitle, hintText, {})();
    UIElement* hintContent = ui_lib::empty::create("Content", {10.0f, 10.0f}, glm::vec2(0.0f));
    hintContent->setZOrder(0);
    if (hint) {
        hintContent->setSize(hint->getSize() + glm::vec2(20.0f, 10.0f));
        hintContent->addChild(hint);
    }
    UIElement* back = ui_lib::image::create("Bkg", "hint_bkg", glm::vec2(0.0f));
    back->setAlign(Align::CenterRight);
    back->setSize(hintContent->getSize());
    // Her words lie over the squad's slots, which reach under them on a 4:3
    // screen; under the cards' list and its tabs.
    back->setZOrder(20);
    back->addChild(hintContent);
    UIElement* arrow = ui_lib::image::create("Arrow", "hint_arrow", glm::vec2(0.0f));
    arrow->setAlignAndAnchor(Align::TopCenter, Align::BottomCenter);
    arrow->setZOrder(0);
    back->addChild(arrow);
    back->getProp<UIPScreenResizable>()->setCallback(
        [](UIElement* elem) {
            elem->setPos({190.0f, (render::get()->getScreenSize().y - 640.0f) * 0.35f + 10.0f});
        },
        true);
    girl->addChild(back);
    return girl;
}

UIElement* addHeaderValue(UIElement* content, const char* name, const char* icon, const glm::vec2& pos,
                          float scale, const char* text) {
    constexpr unsigned kTopCentre = 1;
    UIElement* header = placed(content, ui_lib::image::create(name, icon, pos, scale), kTopCentre);
    UIElement* panel = ui_lib::text_area::createRoundedPanelSmall("Panel", 83.0f, {0.0f, 30.0f});
    panel->setAlpha(0.4f, false);
    header->addChild(panel);
    panel->addChild(ui_lib::text::create(
        "Value", text, {70.0f, 0.0f}, hudTextStyle(Font::Size::S17, 0xFFFFFFFFu, true), {0.0f, 0.0f}, true));
    return header;
}

std::unique_ptr<BattleHealthBar> addTeamCorner(UIElement* content, battle::Team team,
                                               api::Battlefield* battlefield, std::function<void()> onAuras) {
    constexpr unsigned kTopLeft = 0, kTopRight = 2, kCentreLeft = 3, kCentreRight = 5;
    const bool right = team == battle::Team::Right;
    const unsigned align = right ? kTopRight : kTopLeft;
    UIElement* aurasButton =
        placed(content,
               ui_lib::button::createIcon(right ? "OpponentAurasBtn" : "PlayerAurasBtn",
                                          ui_lib::button::Color::Color5, "button_icon_aura",
                                          std::move(onAuras), {34.0f, 32.0f}, false),
               align);
    addAuraPanel(aurasButton, "99");
    UIElement* backBar =
        placed(content,
               ui_lib::progress_bar::createColor3(right ? "Health_1_Back" : "Health_0_Back", {322.0f, 24.0f},
                                                  {232.0f, 32.0f}, true, right),
               align);
    UIElement* bar = ui_lib::progress_bar::create("Current", ui_lib::progress_bar::Type::Type0,
                                                  right ? ui_lib::progress_bar::Color::Color0
                                                        : ui_lib::progress_bar::Color::Color1,
                                                  {322.0f, 24.0f}, {0.0f, 0.0f}, false, right);
    backBar->addChild(bar);
    int current = 0;
    int maximum = 0;
    if (battlefield)
        battlefield->getPower(team, current, maximum);
    ui_lib::progress_bar::initValue(uint64_t(std::max(current, 0)), uint64_t(std::max(maximum, 0)), bar);
    ui_lib::progress_bar::setFill(backBar, maximum > 0 ? float(current) / float(maximum) : 0.0f);
    placed(content,
           ui_lib::text::createLocalized(
               right ? "OpponentName" : "PlayerName", right ? "IDS_BATTLE_OPPONENT" : "IDS_BATTLE_PLAYER",
               {300.0f, 0.0f}, hudTextStyle(Font::Size::S17, 0xFFFFFFFFu, true), {71.0f, 66.0f}, false),
           align, right ? kCentreRight : kCentreLeft);
    return std::make_unique<BattleHealthBar>(bar, backBar);
}

UIElement* placed(UIElement* parent, UIElement* element, unsigned align) {
    element->setAlign(align);
    parent->addChild(element);
    return element;
}

UIElement* placed(UIElement* parent, UIElement* element, unsigned align, unsigned anchor) {
    element->setAlignAndAnchor(align, anchor);
    parent->addChild(element);
    return element;
}

void addGradient(UIElement* content, unsigned align, bool flipped, float height) {
    UIElement* image = ui_lib::image::create("gradient", "gradient", {0.0f, 0.0f});
    image->getProp<UIPImage>()->setColor(0xFF000000u);
    image->getProp<UIPImage>()->setFlipY(flipped);
    image->setZOrder(0);
    placed(content, image, align, align);
    image->getProp<UIPScreenResizable>()->setCallback(
        [height](UIElement* element) {
            element->setSize({render::get()->getScreenSize().x, height});
        },
        true);
}

void addAuraPanel(UIElement* button, const char* text) {
    UIElement* panel = ui_lib::image::create("Panel", "aura_amount_bkg", {19.0f, 19.0f});
    panel->setAlpha(0.5f, false);
    panel->setZOrder(4);
    button->addChild(panel);
    ui_lib::text::Info counter;
    counter.font = Font::Name::TahomaBold;
    counter.size = Font::Size::S12;
    panel->addChild(
        ui_lib::text::create("Amount", text, {panel->getSize().x, 0.0f}, counter, {0.0f, 0.0f}, true));
}

UIElement* addValuePanel(UIElement* content, const char* name, const glm::vec2& pos, unsigned align,
                         const char* icon, const glm::vec2& iconPos, unsigned iconAlign, uint32_t colour,
                         bool mirrored) {
    UIElement* panel = placed(
        content, ui_lib::text_area::createTinted(name, {140.0f, 35.0f}, pos, 0xFF000000u, 0.5f), align);
    UIElement* image = ui_lib::image::create("Image", icon, iconPos, 0.8f);
    if (colour != 0xFFFFFFFFu)
        image->getProp<UIPImage>()->setColor(colour);
    image->getProp<UIPImage>()->setFlipX(mirrored);
    image->setAlign(iconAlign);
    panel->addChild(image);
    panel->addChild(ui_lib::text::create("Value", "0", {90.0f, 0.0f},
                                         hudTextStyle(Font::Size::S25, colour, true), {0.0f, 0.0f}, true));
    return panel;
}

UIElement* addArmyPowerPanel(UIElement* content, Team team) {
    // The nine-way align: horizontal + 3 × vertical.
    constexpr unsigned kTopCentre = 1, kCentreLeft = 3, kCentreRight = 5;
    const bool enemy = team == Team::Right;
    return addValuePanel(content, enemy ? "ArmyPower_1" : "ArmyPower_0", {enemy ? 130.0f : -130.0f, 32.0f},
                         kTopCentre, "icon_unit_power", {-1.0f, -1.0f}, enemy ? kCentreLeft : kCentreRight,
                         0xFFFFFF9Eu, enemy);
}

UIElement* addCloseButton(UIElement* content, std::function<void()> onClose) {
    constexpr unsigned kTopRight = 2;
    return placed(content,
                  ui_lib::button::createIcon("CloseBtn", ui_lib::button::Color::Color4, "button_icon_close_2",
                                             std::move(onClose), {34.0f, 32.0f}, false),
                  kTopRight);
}

UIElement* addPauseButton(UIElement* content, std::function<void()> onPause) {
    constexpr unsigned kBottomLeft = 6;
    UIElement* pause =
        placed(content,
               ui_lib::button::createIcon("PauseBtn", ui_lib::button::Color::Color5, "button_icon_pause",
                                          std::move(onPause), {34.0f, 32.0f}, false),
               kBottomLeft);
    pause->getProp<UIPButton>()->setTouchPadding(pause->getSize() * 0.5f);
    return pause;
}

void addVersus(UIElement* content) {
    constexpr unsigned kTopCentre = 1, kCentre = 4;
    UIElement* versus =
        placed(content, ui_lib::image::create("VS", "icon_versus", {0.0f, 32.0f}, 0.8f), kTopCentre);
    UIElement* glow = ui_lib::image::create("Glow", "glow", {0.0f, 0.0f}, 4.0f);
    glow->getProp<UIPImage>()->setColor(0xFFFFDD80u);
    glow->getProp<UIPImage>()->setAdditive(true);
    glow->setAlpha(0.8f, false);
    glow->setAlignAndAnchor(kCentre, kCentre);
    versus->addChild(glow);
}

UIElement* addEnemyArmyButton(UIElement* content, float x) {
    constexpr unsigned kTopCentre = 1;
    return placed(content,
                  ui_lib::button::createIcon(
                      "EnemyArmyBtn", ui_lib::button::Color::Color5, "button_icon_info",
                      [] { PopupPage::show("BattleArmyPopup", Page::Params(battle::Team::Right), nullptr); },
                      {x, 32.0f}, false),
                  kTopCentre);
}

BattleAurasPopup::Info aurasPopupInfo(api::Battlefield& battlefield, Team team, bool withCommanders) {
    BattleAurasPopup::Info info;
    info.side = int(team);
    for (const api::Aura& aura : battlefield.getAuras(team))
        info.auras.add({{gameAPI::Unit::Attribute(aura.attribute), aura.positive}, unsigned(aura.level)});
    if (withCommanders)
        for (const api::Battlefield::CommanderSlot& slot : battlefield.getCommanderSlots(team))
            if (std::shared_ptr<gameAPI::Commander> commander = slot.getCommander())
                info.commanders.push_back(std::move(commander));
    return info;
}

ui_effects::Step showStep(const char* path, const glm::vec2& offset, float start) {
    ui_effects::Step step;
    step.elementPath = path;
    step.affectors.push_back(new AlphaUIAffector(true, true, Ease::Linear, 0.0f, 0.0f, 0.0f, 0.0f));
    step.affectors.push_back(new PositionUIAffector(-offset, true, Ease::Linear, 0.0f, 0.0f));
    step.affectors.push_back(new AlphaUIAffector(true, true, Ease::SineOut, start, start + 0.5f, 0.0f, 1.0f));
    step.affectors.push_back(new PositionUIAffector(offset, true, Ease::SineOut, start, start + 0.5f));
    return step;
}

ui_effects::Step hideStep(const char* path, const glm::vec2& offset, float end) {
    ui_effects::Step step;
    step.elementPath = path;
    step.affectors.push_back(new AlphaUIAffector(true, true, Ease::SineIn, 0.0f, end, 1.0f, 0.0f));
    step.affectors.push_back(new PositionUIAffector(offset, true, Ease::SineIn, 0.0f, end));
    return step;
}

ui_effects::Step popInStep(const char* path, bool recursiveFade, bool scaleChildren, float start, float end) {
    ui_effects::Step step;
    step.elementPath = path;
    step.affectors.push_back(new AlphaUIAffector(true, true, Ease::Linear, 0.0f, 0.0f, 0.0f, 0.0f));
    step.affectors.push_back(new AlphaUIAffector(recursiveFade, true, Ease::QuadIn, start, end, 0.0f, 1.0f));
    step.affectors.push_back(new ScaleUIAffector(scaleChildren, Ease::QuadIn, false, start, end, 1.4f, 1.0f));
    return step;
}

const ShowRow kBeforeBattleShowHead[6] = {
    {"__content.CloseBtn", {0, 50}, 0},
    {"__content.HelpBtn", {0, 50}, 0},
    {"__content.FormationBtn", {0, 50}, 0},
    {"__content.Units.Scroller", {0, -50}, 0},
    {"__content.Units.ScrollerBack", {0, -50}, 0},
    {"__content.Units.Tabs", {0, -50}, 0.1f},
};
const Move kBeforeBattleHideHead[5] = {
    {"__content.CloseBtn", {0, -50}}, {"__content.HelpBtn", {0, -50}}, {"__content.FormationBtn", {0, -50}},
    {"__content.VS", {0, -50}},       {"__content.Units", {0, -50}},
};
const Move kBeforeBattleChangeHead[5] = {
    {"__content.CloseBtn", {0, 0}}, {"__content.HelpBtn", {0, 0}}, {"__content.FormationBtn", {0, 0}},
    {"__content.VS", {0, 0}},       {"__content.Units", {0, -50}},
};
const Move kBattleShowHead[6] = {
    {"__content.PauseBtn", {0, 0}},       {"__content.2xBtn", {0, 0}},
    {"__content.Health_0_Back", {50, 0}}, {"__content.Health_1_Back", {50, 0}},
    {"__content.PlayerName", {50, 0}},    {"__content.OpponentName", {50, 0}},
};

float addShowSteps(ui_effects::EffectInfo& info, std::span<const ShowRow> rows, float start) {
    for (const ShowRow& row : rows) {
        start += row.extraDelay;
        info.steps.push_back(showStep(row.path, row.offset, start));
    }
    return start;
}

void addHidePattern(const std::string& page, const char* name, const RowParts<Move>& rows, float end,
                    bool auraMoves) {
    if (ui_effects::hasPattern(page, name))
        return;
    ui_effects::EffectInfo info(page, name);
    for (std::span<const Move> part : rows)
        for (const Move& row : part)
            info.steps.push_back(hideStep(row.path, row.offset, end));
    if (auraMoves)
        addAuraMoves(info);
    ui_effects::addPattern(info);
}

void addShowPattern(const std::string& page, const char* name, const RowParts<Move>& rows, float start,
                    std::span<const char* const> popIns) {
    if (ui_effects::hasPattern(page, name))
        return;
    ui_effects::EffectInfo info(page, name);
    for (std::span<const Move> part : rows)
        for (const Move& row : part)
            info.steps.push_back(showStep(row.path, row.offset, start));
    for (const char* path : popIns)
        info.steps.push_back(popInStep(path, true, true, 0.3f, 0.8f));
    ui_effects::addPattern(info);
}

void addVersusSteps(ui_effects::EffectInfo& info) {
    ui_effects::Step versus = popInStep("__content.VS", false, false, 0.3f, 0.6f);
    versus.affectors.push_back(new PlaySFXUIAffector("Battle_VS_Popup", 0.3f));
    info.steps.push_back(std::move(versus));
    ui_effects::Step glow;
    glow.elementPath = "__content.VS.Glow";
    glow.affectors.push_back(new AlphaUIAffector(false, true, Ease::SineOut, 0.6f, 2.6f, 1.0f, 0.0f));
    glow.affectors.push_back(new VisibleUIAffector(false, 2.6f));
    info.steps.push_back(std::move(glow));
}

void addAuraMoves(ui_effects::EffectInfo& info) {
    const float shift = render::get()->getScreenSize().x / 2.0f - 243.0f;
    for (const auto& [path, dx] :
         {std::pair{"__content.PlayerAurasBtn", -shift}, std::pair{"__content.OpponentAurasBtn", shift}}) {
        ui_effects::Step step;
        step.elementPath = path;
        step.affectors.push_back(new PositionUIAffector({dx, 0.0f}, true, Ease::SineOut, 0.0f, 0.5f));
        info.steps.push_back(std::move(step));
    }
}

std::vector<String> kruBattlePacks() {
    std::vector<String> packs{"common_0", "common", "battle"};
    const api::BattleContext* context = api::BattleContext::get();
    if (!context->isLoaded())
        return packs;
    view::mode_view::append(packs, view::KRUBattlefieldView::getBattlePacks(
                                       context->getCountry(), view::mode_view::bonusAbilities(*context)));
    view::mode_view::append(packs, view::KRUBattlefieldView::getAvailableUnitsPacks(context));
    view::mode_view::append(packs, view::KRUBattlefieldView::getAvailableCommandersPacks(context));
    return packs;
}

gameAPI::AttackingFeature::DebriefingContext finishedDebriefing(const gameAPI::Reward& reward) {
    if (const api::Battlefield* battlefield = api::Battlefield::findDefaultInstance();
        battlefield && battlefield->isFinished())
        return battlefield->getDebriefing();
    gameAPI::AttackingFeature::DebriefingContext debriefing;
    debriefing.reward = reward;
    return debriefing;
}

} // namespace battle::ui::lib
