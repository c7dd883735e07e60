#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventVictoryPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_popup_tools.h"
#include "sources/Features/Quests/Api/Logics/RestartingQuestsLogic.h"
#include "sources/Features/Quests/Api/Quest.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_screen_layer.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cstdio>
#include <string>
#include <vector>

namespace periodic_event::ui {
namespace {

namespace tools = popup_tools;
using Affector = UIAffectorsWrapper::UIAffector;

constexpr unsigned kTop = 1;
constexpr uint32_t kGlowColor = 0xFFDD8125u;
constexpr glm::vec2 kQuestLinePos{-255.0f, 195.0f};

ui_effects::Step step(std::string path, std::vector<Affector*> affectors) {
    ui_effects::Step result;
    result.elementPath = std::move(path);
    result.affectors = std::move(affectors);
    return result;
}

UIElement* centredText(const char* name, const char* key, Font::Size size, const glm::vec2& pos) {
    return ui_lib::text::createLocalized(
        name, key, {800.0f, -1.0f}, tools::textStyle(Font::Name::PobedaBold, size, 0xFFFFFFFFu), pos, true);
}

UIElement* star(const char* name, const glm::vec2& pos, unsigned anchor, unsigned align) {
    UIElement* image = ui_lib::image::create(name, "icon_text_star", pos);
    image->setAnchor(anchor);
    image->setAlign(align);
    return image;
}

// The entrance's staggered lines: each slides and fades in over 0.3 s from
// `t`, which each entry first moves on by its delay.
struct Entry {
    const char* path;
    glm::vec2 offset;
    float delay;
    int markerIndex;
    bool shown;
};

} // namespace

void PeriodicEventVictoryPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    UIElement* root = getRoot();

    UIElement* shadow = ui_lib::image::create("Shadow", "_white_4x4_", glm::vec2(0.0f));
    shadow->getProp<UIPImage>()->setColor(0xFF000000u);
    shadow->setAlpha(0.2f, false);
    shadow->setZOrder(1);
    shadow->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    root->addChild(shadow);

    UIElement* fx = ui_lib::empty::create("FX", glm::vec2(10.0f), glm::vec2(0.0f));
    fx->setZOrder(2);
    fx->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    root->addChild(fx);
    for (const char* name : {"Glow2", "Glow3"}) {
        UIElement* glow = ui_lib::image::create(name, "glow", {0.0f, -211.0f});
        glow->getProp<UIPImage>()->setColor(kGlowColor);
        glow->getProp<UIPImage>()->setAdditive(name == std::string("Glow3"));
        glow->setSize({2050.0f, 2050.0f});
        glow->setAlpha(0.0f, false);
        glow->setAlign(kTop);
        fx->addChild(glow);
    }
    UIElement* rays = ui_lib::empty::create("Rays", glm::vec2(10.0f), {0.0f, -211.0f});
    rays->setAlign(kTop);
    fx->addChild(rays);

    UIElement* screen = ui_lib::screen_layer::create(root);
    screen->addChild(
        ui_lib::title::createWithStars("IDS_PERIODIC_EVENT_VICTORY_RIBBON", true, {0.0f, -262.0f}));
    screen->addChild(ui_lib::image::create("Icon", "icon_mode_1", {0.0f, -101.0f}));
    if (UIElement* top =
            centredText("TopText", "IDS_PERIODIC_EVENT_VICTORY_DESC_TOP", Font::Size::S45, {3.0f, 38.0f})) {
        top->addChild(star("LeftStar", {-13.0f, -4.0f}, 5, 3));
        top->addChild(star("RightStar", {-7.0f, -4.0f}, 3, 5));
        screen->addChild(top);
    }
    if (UIElement* bottom = centredText("BottomText", "IDS_PERIODIC_EVENT_VICTORY_DESC_BOTTOM",
                                        Font::Size::S35, {3.0f, 81.0f}))
        screen->addChild(bottom);

    _readQuest();
    // Without the weekly quest the line would read 0/0 and count as done.
    if (mHasQuest) {
        const std::string text = localization_tool::getLocalizedName(mQuestType);
        screen->addChild(
            _createQuestLine(0, mQuestCounter, mQuestCondition, text.c_str(), kQuestLinePos, false));
        if (_isQuestComplete()) {
            screen->addChild(
                _createQuestLine(0, mQuestCounter, mQuestCondition, text.c_str(), kQuestLinePos, true));
            UIElement* glow = ui_lib::image::create("QG0", "glow", kQuestLinePos, 2.0f);
            glow->getProp<UIPImage>()->setColor(0xFFFFE950u);
            glow->setZOrder(15);
            glow->setAlpha(0.0f, false);
            screen->addChild(glow);
        }
    }
    if (UIElement* button =
            ui_lib::button::create("Button", ui_lib::button::Type::Normal, ui_lib::button::Color::Color0,
                                   "IDS_PERIODIC_EVENT_VICTORY_BUTTON",
                                   [alive = getLivenessToken(), this] {
                                       if (!alive.expired())
                                           _close();
                                   },
                                   {0.0f, 263.0f}))
        screen->addChild(button);
    _startRays();
}

void PeriodicEventVictoryPopup::_readQuest() {
    quests::api::QuestsLogic* logic = quests::api::QuestsLogic::get();
    if (!logic)
        return;
    for (const quests::api::Quest* quest : logic->getWeeklyQuests().getQuests(0, false))
        if (quest && quest->getType() == gameAPI::QuestEvent::Type::WinThirdBossInEvent) {
            mQuestType = quest->getType();
            mQuestCounter = quest->getCounter();
            mQuestCondition = quest->getCondition();
            mHasQuest = true;
            return;
        }
}

UIElement* PeriodicEventVictoryPopup::_createQuestLine(unsigned index, unsigned counter, unsigned condition,
                                                       const char* text, const glm::vec2& pos,
                                                       bool completed) {
    char name[32];
    std::snprintf(name, sizeof(name), "Q%u%s", index, completed ? "_c" : "");
    UIElement* line = ui_lib::image::create(name, "check_box_2_frame", pos, 1.0f);
    UIElement* row = nullptr;
    if (completed) {
        line->setZOrder(10);
        line->getProp<UIPImage>()->setColor(0xFF929292u);
        UIElement* marker = ui_lib::image::create("Marker", "check_box_2_marker_yellow", {5.0f, 22.0f}, 1.0f);
        marker->setAnchor(7);
        line->addChild(marker);
        row = ui_lib::empty::create("Empty", {480.0f, 30.0f}, {262.0f, 0.0f});
    } else {
        line->getProp<UIPImage>()->setColor(0xFF0D1012u);
        line->setAlpha(0.3f, false);
        row = ui_lib::image::create("Image", "_white_4x4_", {262.0f, 0.0f});
        row->getProp<UIPImage>()->setColor(0xFF000000u);
        row->setAlpha(0.3f, false);
        row->setSize({480.0f, 30.0f});
    }
    line->addChild(row);
    ui_lib::text::Info style =
        tools::textStyle(Font::Name::TahomaBold, Font::Size::S17, completed ? 0xFFFFC70Bu : 0xFF929292u);
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    const std::string questText = text ? text : "";
    if (UIElement* label = ui_lib::text::createWithUpdater(
            "Text",
            [counter, condition, questText](UIElement* elem) {
                const std::string shown = "(" + std::to_string(counter) + "/" + std::to_string(condition) +
                                          ") " + ui_tools::localize(questText.c_str());
                elem->getProp<UIPText>()->setText(shown.c_str());
            },
            {460.0f, 30.0f}, style, {-223.0f, 0.0f}, true)) {
        label->setAnchor(3);
        row->addChild(label);
    }
    return line;
}

void PeriodicEventVictoryPopup::_startRays() {
    UIElement* rays = getRoot() ? getRoot()->getChildByPath("FX.Rays") : nullptr;
    if (rays)
        _startRaysEffect(rays->getAbsCenter(), unsigned(rays->getGlobalZOrder() + 1), kGlowColor, nullptr,
                         1.0f);
}

void PeriodicEventVictoryPopup::_initShowUIEffect() {
    const std::string label = getName();
    if (!getRoot() || ui_effects::hasPattern(label, "OpenPopup"))
        return;
    ui_effects::EffectInfo info(label, "OpenPopup");
    info.steps.push_back(step(
        "Screen.Icon", {new AlphaUIAffector(true, true, 0, 0.0f, 0.0f, 0.0f, 0.0f),
                        new AlphaUIAffector(true, true, 1, 0.6f, 0.9f, 0.0f, 1.0f),
                        new ScaleUIAffector(glm::vec2(1.3f), glm::vec2(1.0f), true, 1, false, 0.6f, 0.9f)}));
    info.steps.push_back(step("FX.Glow2", {new AlphaUIAffector(false, false, 0, 0.9f, 0.9f, 0.6f, 0.6f)}));
    info.steps.push_back(step("FX.Glow3", {new AlphaUIAffector(false, false, 2, 0.9f, 2.9f, 1.0f, 0.3f)}));
    for (const auto& [path, start] : {std::pair{"Screen.Ribbon", 1.2f}, std::pair{"Screen.TopText", 1.3f},
                                      std::pair{"Screen.BottomText", 1.3f}})
        info.steps.push_back(
            step(path, {new AlphaUIAffector(true, false, 0, 0.0f, 0.0f, 0.0f, 0.0f),
                        new AlphaUIAffector(true, false, 0, start, start + 0.3f, 0.0f, 1.0f)}));
    // A hidden quest line keeps its delay, so the button comes at the same time.
    std::vector<Entry> entries = {{"Screen.Q0", {100.0f, 0.0f}, 0.3f, -1, mHasQuest}};
    if (_isQuestComplete())
        entries.push_back({"Screen.Q0_c", glm::vec2(0.0f), 0.45f, 0, true});
    entries.push_back({"Screen.Button", glm::vec2(0.0f), 0.3f, -1, true});
    float t = 1.6f;
    for (const Entry& entry : entries) {
        t += entry.delay;
        if (!entry.shown)
            continue;
        info.steps.push_back(step(entry.path, {new AlphaUIAffector(true, true, 0, 0.0f, 0.0f, 0.0f, 0.0f),
                                               new PositionUIAffector(-entry.offset, true, 0, 0.0f, 0.0f),
                                               new AlphaUIAffector(true, true, 2, t, t + 0.3f, 0.0f, 1.0f),
                                               new PositionUIAffector(entry.offset, true, 2, t, t + 0.3f)}));
        if (entry.markerIndex < 0)
            continue;
        info.steps.push_back(
            step(std::string(entry.path) + ".Marker",
                 {new ScaleUIAffector(glm::vec2(0.1f), glm::vec2(1.0f), true, 0, false, t, t + 0.15f)}));
        char glow[32];
        std::snprintf(glow, sizeof(glow), "Screen.QG%d", entry.markerIndex);
        info.steps.push_back(step(glow, {new AlphaUIAffector(false, false, 2, t, t + 1.0f, 0.5f, 0.0f)}));
    }
    ui_effects::addPattern(info);
}

void PeriodicEventVictoryPopup::_runShowUIEffect() {
    if (!getRoot())
        return;
    auto onFinish = [alive = getLivenessToken(), this] {
        if (alive.expired())
            return;
        setInputBlocked(false);
        _onShowAnimFinished();
        _updateQuestsMarkers();
    };
    if (ui_effects::hasPattern(getName(), "OpenPopup") && _startUIEffect("OpenPopup", onFinish)) {
        setInputBlocked(true);
        return;
    }
    PopupPage::_runShowUIEffect();
}

} // namespace periodic_event::ui
