// The game as `vantor` runs it, through the trench assault player's second
// lesson: the fixture server answers the enter with a trench assault player
// at the tutorial's second battle and eight units of eight kinds, none
// placed. The lesson begins on the mode map; the tutorial pilot reads its
// dialogs, taps "Battle" where the hand points, then the start button, and
// drags the strip's first card along the lesson's drag hand onto the field.
// The root hook watches: whether the before-battle HUD's first frame has the
// hints, the battle slowed while the card is held, the drop spawning into the
// middle lane, and the run ends once the strip's cards lie under the spawn
// cooldown's sector. The recorded start is read by protoc.
// The same lesson played to its end on the bundle's data, whose tutorial
// config leaves the win to the field: beside the pilot, the battle player
// sends the strip's first card along the lesson's drag whenever the spawn
// cooldown allows, and the battle must end in a victory that takes the
// tutorial on to its next lesson.
// The first lesson's touch tour is played by the game's executable as the
// tour test plays it, and the battle it fights must end in a victory.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/Battle/Api/QOR/QORBattlefield.h"
#include "sources/Features/Battle/UI/QOR/QORBattlePage.h"
#include "sources/Features/Battle/UI/QOR/QORUnitCooldown.h"
#include "sources/Features/Battle/UI/QOR/QORUnitsSpawnUI.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/VantorApp/battle_player.h"
#include "tests/VantorApp/game_process.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/pilot_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/fixture_server.h"
#include "tests/support/game/commander_configs.h"
#include "tests/support/game/tutorial_pilot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace qor_battle_page_run {
namespace {

using battle::Team;
using battle::api::QORBattlefield;
using battle::ui::QORBattlePage;
using battle::ui::QORUnitsSpawnUI;

// The lane across the field's middle, 0 to 2 from the top.
constexpr int kMiddleLane = 1;

// What the run's hook saw, by frame number (one frame per 0.05 s step).
struct Seen {
    std::unique_ptr<tutorial_pilot::Pilot> pilot;
    int frame = 0;
    bool battleRequested = false;
    int hudFrame = -1;
    bool hintsAtHud = false;
    bool startTapped = false;
    // The drag, and the field's units of the middle lane before and after
    // the drop.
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

// The lesson's moments the run watches for.
constexpr tutorial_logic::ui::steps::StepInfo kModeMapBattle{1, 22};
constexpr tutorial_logic::ui::steps::StepInfo kSpawnDrag{1, 27};

bool at(const tutorial_logic::ui::steps::StepInfo& step) {
    return tutorial_logic::ui::steps::getGlobalStep() == step.global &&
           tutorial_logic::ui::steps::getLocalStep() == step.local;
}

void onFrame(float dt) {
    ++gSeen.frame;
    if (at(kModeMapBattle) && run_screens::currentPageNamed("ModeMapPage_Tutorial"))
        gSeen.battleRequested = true;
    gSeen.pilot->frame(dt);
    auto* page = dynamic_cast<QORBattlePage*>(page_manager::getCurrentPage());
    auto* battlefield = dynamic_cast<QORBattlefield*>(battle::api::Battlefield::findDefaultInstance());
    if (gSeen.pilot->failed() || !page || !page->getRoot() || !battlefield) {
        if (gSeen.pilot->failed())
            std::raise(SIGTERM);
        return;
    }
    if (gSeen.hudFrame < 0 && find(*page, "__content.StartBtn")) {
        gSeen.hudFrame = gSeen.frame;
        gSeen.hintsAtHud =
            find(*page, "__content.BattleHints.Hint1") && find(*page, "__content.BattleHints.Hint2");
    }
    gSeen.startTapped = gSeen.startTapped || battlefield->isStarted();
    QORUnitsSpawnUI* strip = page->getUnitsSpawnUI();
    if (gSeen.dropFrame < 0) {
        // The lesson's drag hand shows; the card is not taken yet.
        if (at(kSpawnDrag) && tutorial_logic::ui::lib::dragPath() && !gSeen.dragged)
            gSeen.middleLaneBefore = battlefield->getUnits(Team::Left, kMiddleLane, true).size();
        if (strip && strip->getState() == QORUnitsSpawnUI::Dragged && strip->getDragUnitElem()) {
            gSeen.dragged = true;
            gSeen.slowMotionSpeed = battlefield->getSpeed();
        } else if (gSeen.dragged) {
            gSeen.dropFrame = gSeen.frame;
            gSeen.middleLaneAfter = battlefield->getUnits(Team::Left, kMiddleLane, true).size();
        }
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
        // Frames go as fast as they can, ending at the sector or the host's
        // limit, and are recorded, not drawn: the run reads none.
        options.frames = limitSeconds() * run_stages::kSecond;
        options.screenshotsDir.clear();
        options.recordUnsavedFrames = true;
        gSeen = Seen();
        gSeen.pilot = std::make_unique<tutorial_pilot::Pilot>(pilot_run::hostRunOptions());
    }
    void TearDown() override {
        gSeen = Seen();
        RootRun::TearDown();
    }
};

TEST_F(QORBattlePageRun, TheLessonsSpawnDragPutsTheFirstCardIntoTheMiddleLaneUnderTheCooldown) {
    // The headless device has no game-service player.
    test_support::logs().expectLog("GameCenter login failed with error");
    game_run::expectSquadUILogs();
    // The battle's test configs give the mode map no unlock stages.
    test_support::logs().expectLog("elem.getElem(\"stage\").isValid()");
    EXPECT_EQ(run(kGameHooks), 0);
    ASSERT_FALSE(gSeen.pilot->failed()) << gSeen.pilot->failure();
    EXPECT_TRUE(gSeen.battleRequested) << "the lesson began on the mode map";
    ASSERT_GT(gSeen.hudFrame, 0) << "the before-battle HUD showed";
    EXPECT_TRUE(gSeen.hintsAtHud) << "its first frame has both hints";
    ASSERT_TRUE(gSeen.startTapped) << "the start where the hand pointed began the battle";
    ASSERT_TRUE(gSeen.dragged) << "the strip took the lesson's drag";
    ASSERT_GT(gSeen.dropFrame, 0);
    EXPECT_FLOAT_EQ(gSeen.slowMotionSpeed, QORUnitsSpawnUI::kSlowMotionSpeed)
        << "a held card slows the battle";
    EXPECT_EQ(gSeen.middleLaneAfter, gSeen.middleLaneBefore + 1) << "the drop spawned into the middle lane";
    ASSERT_GT(gSeen.sectorFrame, gSeen.dropFrame) << "the cooldown's sector showed over the cards";
    EXPECT_GT(gSeen.sectorCards, 0u);
    EXPECT_TRUE(gSeen.sectorsInsideStrip);

    int starts = 0;
    for (const std::string& text : kru_page_run::recordedActions(server))
        if (text.find("campaign_attack_start {") != std::string::npos)
            ++starts;
    EXPECT_EQ(starts, 1);
}

// The lesson's battle as a player who follows it fights it.
namespace followed {

constexpr tutorial_logic::api::GlobalStepType kNextLesson = 2;
// Time for the finish to reach the server once the next lesson begins.
constexpr int kAfterFrames = 3 * run_stages::kSecond;
constexpr int kLimitSeconds = 600;

struct Run {
    std::unique_ptr<tutorial_pilot::Pilot> pilot;
    battle_player::BattlePlayer player;
    bool lost = false;
    // Frames since the next lesson began; negative before.
    int framesInNextLesson = -1;
};
Run gRun;

void onFrame(float dt) {
    if (gRun.framesInNextLesson >= 0) {
        if (++gRun.framesInNextLesson == kAfterFrames)
            std::raise(SIGTERM);
        return;
    }
    if (tutorial_logic::ui::steps::getGlobalStep() == kNextLesson) {
        gRun.framesInNextLesson = 0;
        return;
    }
    // A lost lesson starts the game anew: the run has its answer. A reported
    // victory clears the battlefield's result.
    const battle::api::Battlefield* battlefield = battle::api::Battlefield::findDefaultInstance();
    if (battlefield && battlefield->isFinished() &&
        battlefield->getFinishInfo().result == gameAPI::BattleResult::Lose) {
        gRun.lost = true;
        std::raise(SIGTERM);
        return;
    }
    gRun.pilot->frame(dt);
    gRun.player.frame();
    if (gRun.pilot->failed())
        std::raise(SIGTERM);
}

struct Hooks {
    static void init() {
        kru_page_run::useFixedDraws();
        game_run::FrameWatch<onFrame>::init();
    }
    static void shutdown() {
        game_run::FrameWatch<onFrame>::shutdown();
        math::setRandomSource(nullptr);
    }
    static constexpr VantorViewController::GameHooks kHooks{init, shutdown};
};

// On the crawls' battle seed and two others.
class QORLessonFollowedRun : public game_run::RootRun, public testing::WithParamInterface<const char*> {
protected:
    int limitSeconds() const override { return kLimitSeconds; }
    void completeSettings(root::Settings& settings) override { settings.battleSeed = GetParam(); }
    void SetUp() override {
        RootRun::SetUp();
        ASSERT_TRUE(server.scenario("battle_qor.textproto"));
        options.frames = kLimitSeconds * run_stages::kSecond;
        options.screenshotsDir.clear();
        options.recordUnsavedFrames = true;
        gRun = {};
        gRun.pilot = std::make_unique<tutorial_pilot::Pilot>(pilot_run::hostRunOptions());
    }
    void TearDown() override {
        gRun = {};
        RootRun::TearDown();
    }
};

TEST_P(QORLessonFollowedRun, ThePlayerWhoFollowsTheLessonWinsItsBattleAndGoesOn) {
    game_run::expectNewPlayerLogs();
    game_run::expectSquadUILogs();
    ASSERT_EQ(run(Hooks::kHooks), 0);
    ASSERT_FALSE(gRun.pilot->failed()) << gRun.pilot->failure();
    ASSERT_FALSE(gRun.lost) << "the lesson's battle was lost";
    EXPECT_GE(gRun.framesInNextLesson, 0) << "the tutorial went on to its next lesson";

    std::vector<std::string> finishes;
    for (const std::string& text : kru_page_run::recordedActions(server))
        if (text.find("campaign_attack_finish {") != std::string::npos)
            finishes.push_back(text);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_NE(finishes[0].find("result: WIN"), std::string::npos) << finishes[0];
    EXPECT_EQ(recordsOf("/proto_gs_api/owner/enter").size(), 1u) << "no restart";
}

INSTANTIATE_TEST_SUITE_P(BattleSeeds, QORLessonFollowedRun, testing::Values("7", "1", "3"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return "Seed" + std::string(info.param);
                         });

} // namespace followed

// The tour's clock and seeds (tests/VantorApp/tour_run_integration.cpp), and
// frames enough for its battle and the victory's close.
constexpr const char* kTourArgs = " --fixed-step 0.1 --battle-seed 7 --frames 1470";

TEST(QORTourRun, TheFirstLessonsTourWinsItsBattle) {
    test_support::FixtureServer server;
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.scenario("battle_qor_first.textproto"));
    const std::filesystem::path scratch = test_support::makeTempDir("vantor-qor-tour-");
    std::ofstream(scratch / "settings") << "server_host = 127.0.0.1:" << server.port() << "/\n"
                                        << "signing_key = " << test_support::kTestSigningKey << "\n"
                                        << "random_seed = 7\n";
    const game_run::Stopped stopped = game_run::runGameUntil(
        "--settings " + (scratch / "settings").string() + " --ca " + server.caFile() + " --home " +
            (scratch / "home").string() + " --bundle " + test_support::sourceDir() + " --touches " +
            test_support::sourceDir() + "/tests/fixtures/tours/battle_qor.touches" + kTourArgs,
        (scratch / "out").string(), [] { return false; }, std::chrono::seconds(600));
    const std::string output = oracle::readFile((scratch / "out").string());
    std::filesystem::remove_all(scratch);
    ASSERT_TRUE(stopped.ended) << output;
    EXPECT_EQ(stopped.status, 0) << output;

    std::vector<std::string> finishes;
    for (const std::string& text : kru_page_run::recordedActions(server))
        if (text.find("campaign_attack_finish {") != std::string::npos)
            finishes.push_back(text);
    ASSERT_EQ(finishes.size(), 1u) << "one battle, finished";
    EXPECT_NE(finishes[0].find("result: WIN"), std::string::npos) << finishes[0];
}

} // namespace
} // namespace qor_battle_page_run
