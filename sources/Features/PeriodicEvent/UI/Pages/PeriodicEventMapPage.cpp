// Index: looks and pins; the page (registration, HUD, first update, effects);
// the map and the unlocking animation; one operation; flare, clicks and
// leaving; the coordinate documents.
#include "sources/Features/PeriodicEvent/UI/Pages/PeriodicEventMapPage.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/context.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/PeriodicEvent/UI/Pages/PeriodicEventPage.h"
#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_popup_tools.h"
#include "sources/Features/PeriodicEvent/UI/periodic_event_ui_lib.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPConnection.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace periodic_event::ui {
namespace {

using api::PeriodicEvent;
using Look = PeriodicEventMapPage::OperationState;
using Affector = UIAffectorsWrapper::UIAffector;
namespace tools = popup_tools;

constexpr unsigned kTopLeft = 0;
constexpr unsigned kBottomCentre = 7;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr glm::vec2 kMapSize{5700.0f, 2870.0f};
constexpr float kTileScale = 4.0f;
constexpr float kUnlockSeconds = 4.0f;
// "Map" inside the scroller's content, from the page root.
constexpr const char* kMapPath = "Scroller._container.Map";

// Where each country's name sits on the map texture, countries 2 to 47.
constexpr glm::vec2 kCountryLabels[] = {
    {721, 2679},  {1041, 4015}, {1432, 3725}, {1346, 3105}, {927, 2117},  {1009, 1977}, {1352, 1061},
    {1351, 1621}, {1262, 2187}, {1539, 2573}, {1833, 2993}, {1897, 3391}, {2057, 3597}, {2268, 3141},
    {2222, 2779}, {1838, 2657}, {1700, 2401}, {1843, 2073}, {2188, 1299}, {2218, 1513}, {2108, 1685},
    {2365, 1889}, {2619, 2331}, {3223, 1827}, {3629, 2909}, {3012, 3277}, {3460, 3555}, {2714, 4413},
    {3732, 4227}, {4243, 3315}, {4727, 2779}, {4733, 1955}, {6712, 1501}, {6427, 2447}, {5835, 3589},
    {6829, 3291}, {7303, 3513}, {7661, 2115}, {8234, 1695}, {8923, 1637}, {8161, 2767}, {8485, 3459},
    {8033, 4127}, {8187, 4385}, {9799, 4109}, {9607, 5097}};
constexpr int kFirstLabelledCountry = 2;

ui_lib::text::Info shadowedText(Font::Name font, Font::Size size) {
    ui_lib::text::Info style = tools::textStyle(font, size, 0xFFFFFFFFu);
    style.shadow = true;
    style.shadowOffset = {0.0f, 1.0f};
    return style;
}

std::string numbered(const char* format, uint32_t n) {
    char name[64];
    std::snprintf(name, sizeof(name), format, n);
    return name;
}

ui_effects::Step step(std::string path, std::vector<Affector*> affectors) {
    ui_effects::Step result;
    result.elementPath = std::move(path);
    result.affectors = std::move(affectors);
    return result;
}

Affector* fade(bool recursive, float start, float end, float from, float to) {
    return new AlphaUIAffector(recursive, true, 0, start, end, from, to);
}

Affector* scale(float from, float to, float start, float end) {
    return new ScaleUIAffector(glm::vec2(from), glm::vec2(to), true, 0, false, start, end);
}

// A row that fits its children.
UIElement* fittingRow(const char* name, const glm::vec2& pos) {
    UIElement* row = ui_lib::empty::create(name, glm::vec2(10.0f), pos);
    row->getProp<UIPLayout>()->setMode(UIPLayout::Row);
    row->getProp<UIPLayout>()->setFitToContent(true);
    return row;
}

UIElement* missionPlate(const char* name, uint32_t n, const glm::vec2& pos) {
    UIElement* plate = ui_lib::line::create(name, {130.0f, 23.0f}, pos, kRed, 0.7f);
    if (UIElement* text = ui_lib::text::createLocalized(
            "Text", "IDS_PERIODIC_EVENT_MAP_MISSION", {tools::formatParam("&index", std::to_string(n))},
            {120.0f, -1.0f}, shadowedText(Font::Name::TahomaBold, Font::Size::S17), {0.0f, -1.0f}, true))
        plate->addChild(text);
    return plate;
}

// The operation's image in its look; the small half-transparent one for
// locked and passed operations.
UIElement* operationIcon(Look state) {
    const bool red = state == Look::Current || state == Look::CurrentUnlocking || state == Look::Locked;
    const char* image = red ? "operation_object_red" : "operation_object_green";
    UIElement* icon = nullptr;
    if (state == Look::Locked || state == Look::Passed) {
        icon = ui_lib::image::create("Icon", image, {2.0f, 38.0f}, 0.57f);
        icon->setAlpha(0.5f, false);
    } else {
        icon = ui_lib::image::create("Icon", image, {state == Look::Previous ? -1.0f : -2.0f, 38.0f});
    }
    if (state == Look::Current || state == Look::CurrentUnlocking) {
        UIElement* glow = ui_lib::glow::create("Glow", glm::vec2(160.0f), {8.0f, -15.0f}, kRed, 1.0f);
        glow->setZOrder(-1);
        icon->addChild(glow);
    }
    icon->setAnchor(kBottomCentre);
    return icon;
}

UIElement* attackMarker() {
    UIElement* marker = ui_lib::glow::create("Marker", {225.0f, 40.0f}, {8.0f, 36.0f}, kRed, 1.0f);
    if (UIElement* text = ui_lib::text::createLocalized("Text", "IDS_COMMON_BUTTON_ATTACK", {120.0f, -1.0f},
                                                        shadowedText(Font::Name::TahomaBold, Font::Size::S15),
                                                        {0.0f, -1.0f}, true))
        marker->addChild(text);
    return marker;
}

// The countdown to the operation's next free start.
UIElement* timerMarker() {
    UIElement* marker = ui_lib::glow::create("Marker", {225.0f, 40.0f}, {8.0f, 36.0f}, kRed, 1.0f);
    UIElement* row = fittingRow("Empty", glm::vec2(0.0f));
    marker->addChild(row);
    row->addChild(ui_lib::image::create("Image", "time_icon", glm::vec2(0.0f), 0.8f));
    row->addChild(ui_lib::empty::create("Empty", glm::vec2(3.0f), glm::vec2(0.0f)));
    if (UIElement* text = ui_lib::text::create("Text", "", {120.0f, -1.0f},
                                               shadowedText(Font::Name::TahomaBold, Font::Size::S15),
                                               glm::vec2(0.0f), false)) {
        row->addChild(text);
        text->getProp<UIPTimer>()->start(
            [] {
                const PeriodicEvent* event = PeriodicEvent::get();
                return event ? event->getSecondsToNextDay() : 0u;
            },
            nullptr);
    }
    return marker;
}

gameAPI::Feature* eventFeature() {
    return gameAPI::context::getFeatureByType(gameAPI::Feature::Type::PeriodicEvent);
}

// Whether the unlocking animation is due: L above the saved value; the saved
// value follows L whenever it is absent or differs.
bool takeUnlockDecision(uint32_t last) {
    gameAPI::Feature* feature = eventFeature();
    if (!feature)
        return false;
    const plist::Elem saved = feature->getSavedData(PeriodicEventMapPage::kSavedOperation);
    const bool exists = saved.isValid();
    const uint32_t previous = exists ? uint32_t(saved.getInt64(0)) : 0;
    if (!exists || previous != last)
        feature->setSavedData(int64_t(last), PeriodicEventMapPage::kSavedOperation);
    return exists && last > previous;
}

void refreshScroller(UIElement* scroller) {
    if (const Render* renderer = render::get())
        scroller->setSize(renderer->getScreenSize());
    scroller->getProp<UIPScroller>()->refreshKeepOffset();
}

} // namespace

// ---- Looks and pins

PeriodicEventMapPage::OperationState PeriodicEventMapPage::stateOf(uint32_t n, uint32_t last,
                                                                   bool unlocking) {
    if (n == last)
        return unlocking ? Look::CurrentUnlocking : Look::Current;
    if (n > last)
        return Look::Locked;
    return n + 1 == last ? Look::Previous : Look::Passed;
}

float PeriodicEventMapPage::pinAlpha(uint32_t n, uint32_t i, uint32_t m, OperationState state) {
    if (n == 1) {
        // One pin has no step between pins; it shows at full strength.
        const float stepAlpha = m > 1 ? 1.0f / float(m - 1) : 1.0f;
        return float(i + 1) * stepAlpha;
    }
    return state == Look::Locked || state == Look::Passed ? 0.25f : 1.0f;
}

// ---- The page

void PeriodicEventMapPage::registerPage() {
    static PageCreatorWithPacks<PeriodicEventMapPage> creator{
        getPageName(), {"common_0", "common", "periodic_event", "campaign"}};
}

PeriodicEventMapPage::~PeriodicEventMapPage() = default;

gameAPI::context::Mode PeriodicEventMapPage::getContextMode() {
    return gameAPI::context::Mode::Owner;
}

UIElement* PeriodicEventMapPage::_createRootElem(const Params&) {
    return ui_tools::createPageRootElem(getName());
}

void PeriodicEventMapPage::_onShow() {
    BasePage::_onShow();
    TOLMAR_ASSERT(gameAPI::context::getMode() == gameAPI::context::Mode::Owner);
    UIElement* root = getRoot();
    ui_tools::clearParents();

    UIElement* hud = ui_lib::empty::create("HUD", glm::vec2(10.0f), glm::vec2(0.0f));
    hud->setZOrder(100);
    // Sized to the parent once it has one: the header's corners are the screen's.
    root->addChild(hud);
    hud->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    _createHeader(hud);
    const PeriodicEvent* event = PeriodicEvent::get();
    if (event && event->isMissionInProgress())
        _createTimerPanel(hud);
    root->addChild(_createMap());

    auto onUnlocked = [alive = getLivenessToken(), this] {
        if (alive.expired())
            return;
        setInputBlocked(false);
        _startCurrentOperationFlare();
    };
    if (ui_effects::hasPattern(getName(), "Anim") && _startUIEffect("Anim", onUnlocked)) {
        tolmar_fmod::playEvent("Campaign_Chapter_Complete");
        setInputBlocked(true);
    } else {
        _startCurrentOperationFlare();
    }
}

void PeriodicEventMapPage::_createHeader(UIElement* hud) {
    UIElement* header = ui_lib::empty::create("Header", glm::vec2(10.0f), glm::vec2(0.0f));
    hud->addChild(header);
    header->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    tools::addHeaderControls(
        header, "IDS_PERIODIC_EVENT_INFO_TITLE", {},
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _goBack();
        },
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _showHelp();
        });
}

void PeriodicEventMapPage::_createTimerPanel(UIElement* hud) {
    UIElement* panel = ui_lib::empty::create("TimerPanel", glm::vec2(10.0f), {0.0f, 60.0f});
    panel->setAlign(kBottomCentre);
    hud->addChild(panel);
    UIElement* area =
        ui_lib::text_area::createTinted("TextArea", glm::vec2(10.0f), glm::vec2(0.0f), 0xFF000000u, 0.4f);
    area->setZOrder(1);
    panel->addChild(area);
    UIElement* row = fittingRow("Empty", glm::vec2(0.0f));
    // Above the plate that frames it.
    row->setZOrder(2);
    panel->addChild(row);
    ui_lib::text::Info labelStyle = shadowedText(Font::Name::TahomaBold, Font::Size::S15);
    if (UIElement* label =
            ui_lib::text::createLocalized("Text", "IDS_PERIODIC_EVENT_MAP_REMAINED_TIME", {500.0f, 40.0f},
                                          labelStyle, glm::vec2(0.0f), false)) {
        label->getProp<UIPLayout>()->setMargins(0, 1, 0, 0);
        row->addChild(label);
    }
    row->addChild(ui_lib::empty::create("Empty", glm::vec2(5.0f), glm::vec2(0.0f)));
    row->addChild(ui_lib::image::create("Image", "icon_time", glm::vec2(0.0f), 0.8f));
    row->addChild(ui_lib::empty::create("Empty", glm::vec2(5.0f), glm::vec2(0.0f)));
    ui_lib::text::Info timeStyle = shadowedText(Font::Name::TahomaBold, Font::Size::S20);
    timeStyle.color = 0xFFFFE950u;
    if (UIElement* time =
            ui_lib::text::create("Text", "TIME", {500.0f, 40.0f}, timeStyle, glm::vec2(0.0f), false)) {
        time->getProp<UIPLayout>()->setMargins(0, 1, 0, 0);
        row->addChild(time);
        time->getProp<UIPTimer>()->start(
            [] {
                const PeriodicEvent* event = PeriodicEvent::get();
                return event ? event->getSecondsToFinish() : 0u;
            },
            nullptr);
    }
    UIPConnection* areaLink = UIPConnection::getOrCreate(area);
    areaLink->setSizeCallback(
        [area](UIElement* master, const glm::vec2&) { area->setSize(master->getSize() + glm::vec2(30.0f)); });
    UIPConnection::getOrCreate(row)->connect(areaLink, UIPConnection::Size);
    area->setSize(row->getSize() + glm::vec2(30.0f));
}

void PeriodicEventMapPage::_onFirstUpdate() {
    const PeriodicEvent* event = PeriodicEvent::get();
    if (event && event->isTimeOver() && !event->isMissionFinished())
        lib::showTimeOutPopup(false);
}

void PeriodicEventMapPage::_initShowUIEffect() {
    _startPageShowAnim(
        {UIEffectItem("HUD.Header", {0.0f, 50.0f}), UIEffectItem("HUD.TimerPanel", {0.0f, 50.0f})});
}

void PeriodicEventMapPage::_initHideUIEffect() {
    _startPageHideAnim(
        {UIEffectItem("HUD.Header", {0.0f, -50.0f}), UIEffectItem("HUD.TimerPanel", {0.0f, -50.0f})});
}

UIElement* PeriodicEventMapPage::getCollectEffectTarget(const gameAPI::RewardItem&, const std::string&) {
    UIElement* root = getRoot();
    if (!root)
        return nullptr;
    UIElement* close = root->getChildByPath("HUD.Header.CloseBtn");
    return close ? close : root;
}

// ---- The map and the unlocking animation

UIElement* PeriodicEventMapPage::_createMap() {
    ui_effects::removePattern(getName(), "Anim");
    UIElement* scroller = ui_lib::empty::create("Scroller", glm::vec2(10.0f), glm::vec2(0.0f));
    UIPScroller* scroll = scroller->getProp<UIPScroller>();
    scroll->setup(UIPScroller::Both, 20);
    scroller->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Keep, false);
    scroller->getProp<UIPScreenResizable>()->setCallback(refreshScroller, false);

    UIElement* map = ui_lib::empty::create("Map", kMapSize, glm::vec2(0.0f));
    map->setAlignAndAnchor(kTopLeft, kTopLeft);
    scroll->addElement(map);
    for (int tile = 0; tile < 6; ++tile) {
        UIElement* image =
            ui_lib::image::create(numbered("campaign_global_map_%02u", uint32_t(tile + 1)).c_str(),
                                  {2000.0f * float(tile % 3), 2000.0f * float(tile / 3)}, kTileScale);
        image->setAlignAndAnchor(kTopLeft, kTopLeft);
        map->addChild(image);
    }
    const ui_lib::text::Info countryStyle = shadowedText(Font::Name::PobedaBold, Font::Size::S25);
    for (int c = kFirstLabelledCountry; c < int(gameAPI::Country::Num); ++c) {
        const std::string name = localization_tool::getLocalizedName(gameAPI::Country(c));
        if (UIElement* text =
                ui_lib::text::create("Text", name.c_str(), {300.0f, -1.0f}, countryStyle,
                                     kCountryLabels[c - kFirstLabelledCountry] * kMapScale, true)) {
            text->setZOrder(4);
            text->setAlign(kTopLeft);
            map->addChild(text);
        }
    }

    plist::Element* missionsDoc = _loadCoords(kMissionsCoords);
    plist::Element* dotsDoc = _loadCoords(kDotsCoords);
    const plist::Elem missions = plist::Elem(missionsDoc).getElem("coords");
    const plist::Elem dots = plist::Elem(dotsDoc).getElem("coords");

    const PeriodicEvent* event = PeriodicEvent::get();
    const uint32_t last = event ? event->getLastAvailableMission() : 0;
    const bool unlocking = takeUnlockDecision(last);
    // Without a missions document there is nothing to count the config against.
    const uint32_t entries = missions.getNumElems();
    const uint32_t count = entries > 0 ? std::min<uint32_t>(PeriodicEvent::getMissionsCount(), entries) : 0;
    bool hasTarget = false;
    glm::vec2 target(0.0f);
    glm::vec2 animStart(0.0f);
    for (uint32_t n = 1; n <= count; ++n) {
        const plist::Elem coordElem = missions.getElemAt(n - 1);
        TOLMAR_SOFT_ASSERT(coordElem.isValid());
        const glm::vec2 pos(float(coordElem.getElem("x").getFloat(0.0f)) * kMapScale,
                            float(coordElem.getElem("y").getFloat(0.0f)) * kMapScale);
        map->addChild(_createOperationElem(n, stateOf(n, last, unlocking), pos, dots.getElemAt(n - 1)));
        if (n == last) {
            hasTarget = true;
            target = pos;
        }
        if (!unlocking)
            continue;
        if (n + 1 == last)
            animStart = pos;
        if (n == last)
            map->addChild(_createOperationAnimElem(n, Look::Locked, pos));
        else if (n + 1 == last)
            map->addChild(_createOperationAnimElem(n, Look::Current, pos));
    }

    refreshScroller(scroller);
    const glm::vec2 half = scroller->getSize() * 0.5f;
    if (hasTarget)
        scroll->scrollTo(target - half);
    const glm::vec2 targetOffset = scroll->getOffset();
    if (unlocking && hasTarget) {
        if (UIElement* icon = map->getChildByPath(numbered("Operation_%u.Icon", last).c_str())) {
            icon->setVisible(false);
            icon->setFadeAlpha(0.0f, true);
        }
        if (last >= 2) {
            if (UIElement* icon = map->getChildByPath(numbered("Operation_%u.Icon", last - 1).c_str()))
                icon->setVisible(false);
            if (UIElement* marker =
                    map->getChildByPath(numbered("Operation_Anim_%u.Marker", last - 1).c_str()))
                marker->setVisible(false);
        }
        scroll->scrollTo(animStart - half);
        const plist::Elem route = dots.getElemAt(last - 1);
        _registerUnlockAnim(last, route.isValid() ? route.getNumElems() : 0, scroll->getOffset(),
                            targetOffset);
    }
    plist::destroyElement(missionsDoc);
    plist::destroyElement(dotsDoc);
    return scroller;
}

void PeriodicEventMapPage::_registerUnlockAnim(uint32_t last, uint32_t pins, const glm::vec2& from,
                                               const glm::vec2& to) {
    const std::string map = kMapPath;
    const std::string anim = map + ".Operation_Anim_";
    const std::string op = map + ".Operation_";
    const std::string previousAnim = anim + std::to_string(last - 1);
    const std::string previous = op + std::to_string(last - 1);
    const std::string current = op + std::to_string(last);
    ui_effects::EffectInfo info(getName(), "Anim");
    if (last >= 2) {
        info.steps.push_back(step(previousAnim + ".Icon", {fade(true, 1.0f, 1.25f, 1.0f, 0.0f)}));
        info.steps.push_back(step(previousAnim + ".Marker",
                                  {new VisibleUIAffector(true, 1.0f), fade(true, 1.0f, 1.25f, 0.0f, 1.0f),
                                   fade(true, 1.75f, 2.0f, 1.0f, 0.0f),
                                   new PositionUIAffector({0.0f, -10.0f}, false, 0, 0.0f, 1.0f),
                                   new PositionUIAffector({0.0f, 10.0f}, false, 0, 1.0f, 1.25f),
                                   scale(1.3f, 1.0f, 1.0f, 1.25f)}));
        info.steps.push_back(
            step(previous + ".Icon", {new VisibleUIAffector(true, 1.0f), scale(1.0f, 1.27f, 0.0f, 1.0f),
                                      scale(1.27f, 1.0f, 1.75f, 2.0f)}));
    }
    info.steps.push_back(step(anim + std::to_string(last), {new VisibleUIAffector(false, kUnlockSeconds),
                                                            fade(true, 3.0f, 3.25f, 1.0f, 0.0f)}));
    info.steps.push_back(
        step(current + ".Icon", {new VisibleUIAffector(true, 3.0f), fade(false, 3.0f, 3.25f, 0.0f, 1.0f),
                                 scale(1.2f, 1.0f, 3.0f, 3.25f)}));
    info.steps.push_back(step(current + ".Icon.Title", {fade(true, 3.25f, 3.5f, 0.0f, 1.0f)}));
    info.steps.push_back(step(current + ".Icon.Marker", {fade(true, 3.25f, 3.5f, 0.0f, 1.0f)}));
    for (uint32_t j = 0; j < pins; ++j)
        info.steps.push_back(step(current + ".Dots." + std::to_string(j),
                                  {scale(1.0f, 2.0f, pinGrowStart(j, pins), pinGrowStart(j + 1, pins))}));
    info.steps.push_back(step("Scroller", {new ScrollUIAffector(from, to, 0, 2.0f, 3.0f)}));
    ui_effects::addPattern(info);
}

// ---- One operation

UIElement* PeriodicEventMapPage::_createOperationElem(uint32_t n, OperationState state, const glm::vec2& pos,
                                                      plist::Elem dots) {
    const PeriodicEvent* event = PeriodicEvent::get();
    UIElement* container = ui_lib::empty::create(numbered("Operation_%u", n).c_str(), glm::vec2(10.0f), pos);
    container->setAlign(kTopLeft);
    const bool looksCurrent = state == Look::Current || state == Look::Previous;
    const bool available = !looksCurrent || (event && event->isMissionOpen(n));

    UIElement* icon = operationIcon(state);
    if (state == Look::Current || state == Look::CurrentUnlocking || state == Look::Previous)
        icon->addChild(missionPlate("Title", n, {8.0f, -72.0f}));
    if (state == Look::CurrentUnlocking || (state == Look::Current && available))
        icon->addChild(attackMarker());
    else if (looksCurrent && !available)
        icon->addChild(timerMarker());
    icon->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this, n] {
        if (!alive.expired())
            _onOperationClicked(n);
    });
    container->addChild(icon);

    if (!dots.isValid())
        return container;
    UIElement* pins = ui_lib::empty::create("Dots", glm::vec2(10.0f), glm::vec2(0.0f));
    container->addChild(pins);
    const uint32_t m = dots.getNumElems();
    for (uint32_t i = 0; i < m; ++i) {
        const plist::Elem pin = dots.getElemAt(i);
        const glm::vec2 at(float(pin.getElem("x").getFloat(0.0f)) * kMapScale,
                           float(pin.getElem("y").getFloat(0.0f)) * kMapScale);
        UIElement* image =
            ui_lib::image::create(std::to_string(i).c_str(), "campaign_mission_pin", at - pos, 0.25f);
        image->setZOrder(-1);
        image->setAlpha(pinAlpha(n, i, m, state), false);
        if (n != 1 && state == Look::Current)
            image->setSize(image->getSize() * 2.0f);
        pins->addChild(image);
    }
    return container;
}

UIElement* PeriodicEventMapPage::_createOperationAnimElem(uint32_t n, OperationState former,
                                                          const glm::vec2& pos) {
    UIElement* container =
        ui_lib::empty::create(numbered("Operation_Anim_%u", n).c_str(), glm::vec2(10.0f), pos);
    container->setAlign(kTopLeft);
    UIElement* icon = operationIcon(former);
    container->addChild(icon);
    if (former != Look::Current)
        return container;
    icon->addChild(missionPlate("Line", n, {4.0f, -72.0f}));
    UIElement* marker = ui_lib::empty::create("Marker", glm::vec2(10.0f), {8.0f, -70.0f});
    marker->setAnchor(kBottomCentre);
    if (UIElement* text = ui_lib::text::createLocalized("Text", "IDS_QUESTS_COMPLETE", {130.0f, -1.0f},
                                                        shadowedText(Font::Name::TahomaBold, Font::Size::S17),
                                                        glm::vec2(0.0f), false)) {
        text->setAlignAndAnchor(kBottomCentre, kBottomCentre);
        marker->addChild(text);
    }
    container->addChild(marker);
    return container;
}

// ---- Flare, clicks and leaving

void PeriodicEventMapPage::_startCurrentOperationFlare() {
    const PeriodicEvent* event = PeriodicEvent::get();
    UIElement* map = getRoot() ? getRoot()->getChildByPath(kMapPath) : nullptr;
    UIElement* icon =
        map && event
            ? map->getChildByPath(numbered("Operation_%u.Icon", event->getLastAvailableMission()).c_str())
            : nullptr;
    if (!icon)
        return;
    UIElement* fx = ui_lib::empty::create("FX", glm::vec2(10.0f), glm::vec2(0.0f));
    fx->setZOrder(0);
    icon->addChild(fx);
    UIElement* mask = ui_lib::empty::create("Mask", glm::vec2(10.0f), glm::vec2(0.0f));
    mask->setZOrder(0);
    mask->getProp<UIPMask>()->setMaterial("operation_object_red", true);
    fx->addChild(mask);
    UIElement* flare = ui_lib::image::create("Image", "common_flare", glm::vec2(0.0f), 1.0f);
    flare->getProp<UIPImage>()->setAdditive(true);
    flare->getProp<UIPImage>()->setRotation(30.0f);
    flare->setSize({flare->getSize().x * 1.5f, flare->getSize().y});
    flare->setAlpha(0.5f, false);
    flare->setZOrder(1);
    flare->setVisible(false);
    fx->addChild(flare);
    flare->setMask(mask, true);
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(flare, -1);
    if (!wrapper)
        return;
    const glm::vec2 low(0.0f, 100.0f), high(0.0f, -100.0f);
    constexpr float kPeriod = 2.0f;
    wrapper->addAffector(
        new LoopAnotherUIAffector(new PositionUIAffector(low, low, false, 0, 0.0f, 0.0f), 0.0f, kPeriod));
    wrapper->addAffector(
        new LoopAnotherUIAffector(new PositionUIAffector(low, high, false, 0, 0.4f, 0.8f), 0.0f, kPeriod));
    wrapper->addAffector(new LoopAnotherUIAffector(new VisibleUIAffector(true, 0.4f), 0.0f, kPeriod));
    wrapper->addAffector(new LoopAnotherUIAffector(new VisibleUIAffector(false, 0.8f), 0.0f, kPeriod));
}

void PeriodicEventMapPage::_onOperationClicked(uint32_t n) {
    const PeriodicEvent* event = PeriodicEvent::get();
    if (event && event->canStartMission(n, false))
        _onSelectOperation(n);
}

void PeriodicEventMapPage::_onSelectOperation(uint32_t n) {
    PeriodicEvent* event = PeriodicEvent::get();
    if (!event)
        return;
    if (PeriodicEvent::getBestMultiplierType() != gameAPI::resource::Type::Num) {
        PopupPage::show("PeriodicEventChooseMultiplierPopup", Params(n), nullptr);
        return;
    }
    if (!event->isMissionOpen(n))
        return;
    // The page change touches nothing of the page, which the change releases.
    event->startEvent(n, false, [alive = getLivenessToken()](bool started) {
        if (started && !alive.expired())
            BasePage::changePage(PeriodicEventPage::getPageName(), Params(), kPageFadeTime);
    });
}

void PeriodicEventMapPage::_goBack() {
    const PeriodicEvent* event = PeriodicEvent::get();
    if (event && event->isMissionInProgress())
        BasePage::changePage(PeriodicEventPage::getPageName(), Params(), kPageFadeTime);
    else
        leaveToModeMap();
}

void PeriodicEventMapPage::_showHelp() {
    tools::showHelp();
}

// ---- The coordinate documents

plist::Element* PeriodicEventMapPage::_loadCoords(const char* name) {
    const String assetName(name);
    Pack* owner = nullptr;
    if (PacksManager* packs = PacksManager::find())
        packs->forEachPack([&](Pack* pack) {
            if (!owner && pack->hasAsset(assetName))
                owner = pack;
        });
    unsigned size = 0;
    // Read through the pack, so that a downloaded pack is read from where it lies.
    void* data = owner ? owner->loadAsset(assetName, &size)
                       : file::loadFile(file::stData, (std::string(name) + ".plist").c_str(), &size);
    if (!data)
        return nullptr;
    plist::Element* tree = plist::loadFromMemory(data, size);
    tolmar_free(data);
    return tree;
}

} // namespace periodic_event::ui
