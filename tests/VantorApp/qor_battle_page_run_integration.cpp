// The game as `vantor` runs it, into a trench assault battle: the fixture
// server answers the enter with a trench assault player at the tutorial's
// second battle and eight units of eight kinds, none placed. That lesson
// begins on the mode map, where the run asks for its battle as the lesson
// will, and the page context opens the QOR battle page.
// The root hook reacts to what shows: it notes whether the before-battle
// HUD's first frame has the hints, taps "AutoSelectBtn" and then "StartBtn"
// once the view is loaded, drags the strip's first card with one finger
// onto the middle lane once the battle HUD shows, and ends the run once the
// strip's cards lie under the spawn cooldown's sector. The recorded start
// is read by protoc.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/QOR/QORBattlefield.h"
#include "sources/Features/Battle/UI/QOR/QORBattlePage.h"
#include "sources/Features/Battle/UI/QOR/QORUnitCooldown.h"
#include "sources/Features/Battle/UI/QOR/QORUnitsSpawnUI.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/page_context/page_context.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/commander_configs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qor_battle_page_run {
namespace {

using battle::Team;
using battle::api::QORBattlefield;
using battle::ui::QORBattlePage;
using battle::ui::QORUnitsSpawnUI;

// The fixture's units by uid and their kinds' types: infantry, tanks, then
// artillery.
enum class Kind { Infantry, Tank, Artillery };
const std::map<uint32_t, Kind> kFixtureKinds = {
    {1, Kind::Infantry}, {2, Kind::Infantry}, {3, Kind::Infantry},  {4, Kind::Tank},
    {5, Kind::Tank},     {6, Kind::Tank},     {7, Kind::Artillery}, {8, Kind::Artillery},
};

// The lane across the field's middle, 0 to 2 from the top.
constexpr int kMiddleLane = 1;

// What the run's hook saw, by frame number (one frame per 0.05 s step).
struct Seen {
    int frame = 0;
    bool battleRequested = false;
    int hudFrame = -1;
    bool hintsAtHud = false;
    bool autoSelected = false;
    bool startTapped = false;
    // The drag: its step (0 not begun), the finger's path and the field's
    // units of the middle lane before the drop.
    int dragStep = 0;
    glm::vec2 grab{0.0f};
    glm::vec2 target{0.0f};
    glm::vec2 release{0.0f};
    glm::vec2 dropCentre{0.0f};
    size_t middleLaneBefore = 0;
    size_t middleLaneAfter = 0;
    bool dragged = false;
    float slowMotionSpeed = 0.0f;
    int dropFrame = -1;
    int sectorFrame = -1;
    size_t sectorCards = 0;
    bool sectorsInsideStrip = false;
};
Seen gSeen;

// The finger's first move, past the drag threshold (3 % of the height).
constexpr glm::vec2 kLift{0.0f, 60.0f};

// Frames the run gives the sector to show after the drop.
constexpr int kSectorFrames = 40;

UIElement* find(const BasePage& page, const char* path) {
    return page.getRoot() ? page.getRoot()->getChildByPath(path) : nullptr;
}

// Within half a point: the strip is sized to its cards' row.
bool inside(const Rect<float>& inner, const Rect<float>& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// A screen point in the middle of lane `lane`, halfway across the screen and
// above the HUD's bottom band.
glm::vec2 pointInLane(int lane) {
    const glm::vec2 screen = render::get()->getScreenSize();
    float best = -1.0f, bestDistance = 1e9f;
    const float middle = (float(lane) + 0.5f) * 100.0f / 3.0f;
    for (float y = 0.0f; y < screen.y - QORUnitsSpawnUI::kBottomDeadZone; y += 1.0f) {
        glm::vec2 point{screen.x * 0.5f, y};
        const float across = battle::view::params::toBattle(battle::view::params::screenToField(point)).y;
        if (std::abs(across - middle) < bestDistance) {
            bestDistance = std::abs(across - middle);
            best = y;
        }
    }
    return {screen.x * 0.5f, best};
}

// The finger, as the shell reports it, from `from` to `to`; kind: 0 began,
// 1 moved, 2 ended.
void fingerAt(const glm::vec2& from, const glm::vec2& to, uint32_t kind) {
    InputEvent touch = test_support::oneFinger(to, kind);
    touch.changed.previousPositions[0] = from;
    touch.all = touch.changed;
    event::send<event::Id::Touches>(&touch);
}

void tapBeforeBattle(const QORBattlePage& page, QORBattlefield& battlefield) {
    UIElement* start = find(page, "__content.StartBtn");
    const battle::view::BattlefieldView* view = battle::view::getBattlefieldView();
    if (!start || start->getFadeAlpha() != 1.0f || !view || !view->isLoaded())
        return;
    if (!gSeen.autoSelected) {
        if (UIElement* autoSelect = find(page, "__content.AutoSelectBtn"))
            gSeen.autoSelected = test_support::tapElement(autoSelect);
        return;
    }
    battle::api::BattleUnitSlotsBase* slots = battlefield.getUnitSlots();
    if (slots && slots->isComplete(Team::Left))
        gSeen.startTapped = test_support::tapElement(start);
}

// One finger through the page manager, a step a frame: down on the card, up
// past the drag threshold, over the lane, lifted.
void dragFirstCard(QORBattlePage& page, QORBattlefield& battlefield) {
    QORUnitsSpawnUI* strip = page.getUnitsSpawnUI();
    switch (gSeen.dragStep) {
    case 0: {
        UIElement* card = strip ? strip->getFirstUnitElem() : nullptr;
        // The battle starts once the HUD change is over and input is open.
        if (!card || !battlefield.isStarted() || battlefield.getLeftSpawnCooldown().first > 0.0f)
            return;
        gSeen.grab = card->getAbsCenter();
        gSeen.target = pointInLane(kMiddleLane);
        gSeen.middleLaneBefore = battlefield.getUnits(Team::Left, kMiddleLane, true).size();
        fingerAt(gSeen.grab, gSeen.grab, 0);
        break;
    }
    case 1:
        gSeen.slowMotionSpeed = battlefield.getSpeed();
        fingerAt(gSeen.grab, gSeen.grab - kLift, 1);
        break;
    case 2: {
        // The card follows the finger from where the drag took it: the
        // finger goes where the card's centre lands on the lane.
        gSeen.dragged = strip->getState() == QORUnitsSpawnUI::Dragged && strip->getDragUnitElem();
        if (!gSeen.dragged)
            return;
        const glm::vec2 finger = gSeen.grab - kLift;
        gSeen.release = gSeen.target - (strip->getDragUnitElem()->getAbsCenter() - finger);
        fingerAt(finger, gSeen.release, 1);
        break;
    }
    case 3:
        gSeen.dropCentre = strip->getDragUnitElem()->getAbsCenter();
        fingerAt(gSeen.release, gSeen.release, 2);
        gSeen.dropFrame = gSeen.frame;
        gSeen.middleLaneAfter = battlefield.getUnits(Team::Left, kMiddleLane, true).size();
        break;
    default:
        return;
    }
    ++gSeen.dragStep;
}

// Every card of the strip with its sector drawn, inside the strip.
void watchSectors(const QORBattlePage& page) {
    const QORUnitsSpawnUI* strip = page.getUnitsSpawnUI();
    const UIElement* scroller = find(page, "__content.OrdersScroller");
    if (!strip || !scroller || strip->getCooldowns().empty())
        return;
    bool inStrip = true;
    for (const auto& cooldown : strip->getCooldowns()) {
        UIElement* sector = cooldown->getElem();
        if (!sector || cooldown->getAngle() == 0 || !sector->getProp<UIPImage>()->getSprite())
            return;
        inStrip = inStrip && inside(sector->getScreenRect(), scroller->getScreenRect());
    }
    gSeen.sectorFrame = gSeen.frame;
    gSeen.sectorCards = strip->getCooldowns().size();
    gSeen.sectorsInsideStrip = inStrip;
}

// The mode map of a trench assault player's second lesson: its battle is
// asked for once.
void startLessonBattle() {
    const Page* current = page_manager::getCurrentPage();
    if (gSeen.battleRequested || !current || current->getName() != "ModeMapPage")
        return;
    gSeen.battleRequested = true;
    page_context::requestAttack(tutorial_logic::api::TutorialLogic::get());
}

void onFrame(float) {
    ++gSeen.frame;
    startLessonBattle();
    auto* page = dynamic_cast<QORBattlePage*>(page_manager::getCurrentPage());
    auto* battlefield = dynamic_cast<QORBattlefield*>(battle::api::Battlefield::findDefaultInstance());
    if (!page || !page->getRoot() || !battlefield)
        return;
    if (gSeen.hudFrame < 0 && find(*page, "__content.StartBtn")) {
        gSeen.hudFrame = gSeen.frame;
        gSeen.hintsAtHud =
            find(*page, "__content.BattleHints.Hint1") && find(*page, "__content.BattleHints.Hint2");
    }
    if (!gSeen.startTapped) {
        tapBeforeBattle(*page, *battlefield);
        return;
    }
    if (gSeen.dropFrame < 0) {
        dragFirstCard(*page, *battlefield);
        return;
    }
    watchSectors(*page);
    if (gSeen.sectorFrame > 0 || gSeen.frame - gSeen.dropFrame > kSectorFrames)
        std::raise(SIGTERM);
}

void init() {
    kru_page_run::useFixedDraws();
    root::init();
    kru_page_run::installBattleConfigs();
    game_test::mergeConfigPlist(27, "battle_trench_assault");
    vary::addHandler(onFrame, 0);
}

void shutdown() {
    vary::removeHandler(onFrame);
    standin::clearJournal();
    root::shutdown();
    math::setRandomSource(nullptr);
}

constexpr VantorViewController::GameHooks kGameHooks{init, shutdown};

class QORBattlePageRun : public game_run::RootRun {
protected:
    void SetUp() override {
        RootRun::SetUp();
        ASSERT_TRUE(server.scenario("battle_qor.textproto"));
        gSeen = Seen();
    }
};

TEST_F(QORBattlePageRun, AutoSelectedArmySpawnsACardIntoTheMiddleLaneUnderTheCooldown) {
    // The headless device has no game-service player.
    test_support::logs().expectLog("GameCenter login failed with error");
    game_run::expectSquadUILogs();
    // The battle's test configs give the mode map no unlock stages.
    test_support::logs().expectLog("elem.getElem(\"stage\").isValid()");
    EXPECT_EQ(run(kGameHooks), 0);
    EXPECT_TRUE(gSeen.battleRequested) << "the lesson began on the mode map";
    ASSERT_GT(gSeen.hudFrame, 0) << "the before-battle HUD showed";
    EXPECT_TRUE(gSeen.hintsAtHud) << "its first frame has both hints";
    ASSERT_TRUE(gSeen.autoSelected);
    ASSERT_TRUE(gSeen.startTapped) << "the automatic choice completed the slots";
    ASSERT_GT(gSeen.dropFrame, 0) << "the battle HUD's strip took the drag";
    EXPECT_FLOAT_EQ(gSeen.slowMotionSpeed, QORUnitsSpawnUI::kSlowMotionSpeed)
        << "a held card slows the battle";
    ASSERT_TRUE(gSeen.dragged);
    EXPECT_NEAR(gSeen.dropCentre.y, gSeen.target.y, 1.0f) << "the card was held over the middle lane";
    EXPECT_EQ(gSeen.middleLaneAfter, gSeen.middleLaneBefore + 1) << "the drop spawned into the middle lane";
    ASSERT_GT(gSeen.sectorFrame, gSeen.dropFrame) << "the cooldown's sector showed over the cards";
    EXPECT_GT(gSeen.sectorCards, 0u);
    EXPECT_TRUE(gSeen.sectorsInsideStrip);

    // One start: seven units in positions 1 to 7, of distinct kinds in type
    // order, the eighth kind left out.
    int starts = 0;
    for (const std::string& text : kru_page_run::recordedActions(server)) {
        const size_t at = text.find("campaign_attack_start {");
        if (at == std::string::npos)
            continue;
        ++starts;
        // The units' entries come before the commanders'.
        const size_t commandersAt = text.find("commanders {", at);
        const std::string units =
            text.substr(at, commandersAt == std::string::npos ? std::string::npos : commandersAt - at);
        std::vector<Kind> kinds;
        std::set<uint32_t> uids;
        for (int position = 1; position <= 7; ++position) {
            const std::string key = "key: " + std::to_string(position) + "\n";
            const size_t keyAt = units.find(key);
            ASSERT_NE(keyAt, std::string::npos) << position << "\n" << text;
            const size_t valueAt = units.find("value: ", keyAt);
            ASSERT_NE(valueAt, std::string::npos) << text;
            const uint32_t uid = uint32_t(std::stoul(units.substr(valueAt + 7)));
            ASSERT_EQ(kFixtureKinds.count(uid), 1u) << uid << "\n" << text;
            uids.insert(uid);
            kinds.push_back(kFixtureKinds.at(uid));
        }
        EXPECT_EQ(uids.size(), 7u) << text;
        EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end())) << text;
    }
    EXPECT_EQ(starts, 1);
}

} // namespace
} // namespace qor_battle_page_run
