// The mini tutorials played by the tutorial pilot in runs of the game against
// the loopback fixture server, over the "minis" owner: a player past the
// tutorial with every mini tutorial still to come. Each run opens the page
// the mini tutorial starts on, as the player does, and the pilot follows the
// lesson to its end: the steps it walked are the committed list beside the
// test, the server (as protoc reads its owner actions) heard the mini
// tutorial completed once, or not at all for the new difficulty's, no skip
// of the tutorial, and the tutorial's layer is gone again. The game's own
// executable replays the pilot's record of the promotion lesson, and its
// saved frames (as libpng reads them) show what the lesson showed.
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Campaign/UI/Popups/CampaignGlobalMapPopup.h"
#include "sources/Features/IdleQuests/Api/IdleQuest.h"
#include "sources/Features/IdleQuests/Api/IdleQuestsLogic.h"
#include "sources/Features/Tutorial/Api/tutorial_step.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/lesson_run.h"
#include "tests/VantorApp/units_run_configs.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/game/owner_fixture.h"

#include <gtest/gtest.h>

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "platform/host/alert_view.h"
#include "platform/metal/png_image.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "tests/VantorApp/game_process.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace mini_lessons_run {
namespace {

namespace lib = tutorial_logic::ui::lib;
namespace steps = tutorial_logic::ui::steps;
using lesson_run::StepInfo;
using lesson_run::Way;

constexpr int64_t kNow = 1700000000;

struct Mini {
    const char* name;
    tutorial_logic::api::GlobalStepType global;
    tutorial_logic::api::MiniTutorialType kind;
    // As complete_mini_tutorial names it; null for a lesson that reports none.
    const char* reported;
    Way way;
    // What the lesson needs of the server beyond the owner; none without.
    bool (*serve)(test_support::FixtureServer&) = nullptr;
};

void dispatchTheFirstIdleQuest() {
    const idle_quests::api::IdleQuestsLogic* quests = idle_quests::api::IdleQuestsLogic::get();
    if (!quests)
        return;
    for (const idle_quests::api::IdleQuest* quest : quests->getQuests())
        if (!quest->isStarted()) {
            PopupPage::show("StartIdleQuestPopup", Page::Params(UniParam<1024u>(quest->getUID())), nullptr);
            return;
        }
}

// The campaign page's way into the next difficulty, once its band has passed.
void showTheNextDifficulty() {
    PopupPage::show(campaign::ui::CampaignGlobalMapPopup::getPageName(),
                    Page::Params(campaign::ui::CampaignGlobalMapPopup::Type::NewDifficulty), nullptr);
}

constexpr const char* kArenaStart = "/proto_gs_api/single_arena_attack/start_single_arena";

// A variant no player meets: no one drops out, so the minis owner's round 2 stays idle.
bool serveTheArenasConfig(test_support::FixtureServer& server) {
    return server.enterConfigs({{"modes_arena_single", test_support::encodeBase64(units_run::fixtureConfig(
                                                           "single_arena/mini_lesson"))}});
}

// The bundle's arena config with the rounds' times to choose an enemy in,
// and the search's start of the owner's tournament, its first round open.
bool serveTheArenasStart(test_support::FixtureServer& server) {
    proto_vantor::StartSingleArenaResponse started;
    proto_vantor::SingleArena* arena = started.mutable_single_arena();
    *arena = game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("minis.textproto").single_arena();
    arena->clear_season_reward();
    arena->set_arena_round(1);
    arena->set_arena_start_timestamp(kNow);
    return serveTheArenasConfig(server) &&
           server.script({{"path", kArenaStart},
                          {"result_b64", test_support::encodeBase64(started.SerializeAsString())}});
}

using Kind = tutorial_logic::api::MiniTutorialType;
constexpr const char* kChooser = "ChooseGameModePopup";

const Mini kMinis[] = {
    {"promote",
     21,
     Kind::Promote,
     "TUTORIAL_ACADEMY",
     {{{"ModeMapPage", "MapViewRoot.Building_2.Button", true}}}},
    {"periodic_event",
     22,
     Kind::PeriodicEvent,
     "TUTORIAL_PERIODIC_EVENT",
     // The event's card opens the page of the owner's running mission.
     {{{"ModeMapPage", "Content.Battle"}, {kChooser, "Screen.Scroller._container.7.Button"}}}},
    {"idle_quests",
     23,
     Kind::IdleQuests,
     "TUTORIAL_IDLE_QUESTS",
     {{{"ModeMapPage", "Content.FastReward.Button"},
       {"IdleQuestsPopup", nullptr, false, dispatchTheFirstIdleQuest}}}},
    {"single_arena",
     24,
     Kind::SingleArena,
     "TUTORIAL_SINGLE_ARENA",
     {{{"ModeMapPage", "Content.Battle"}, {kChooser, "Screen.Scroller._container.27.Button"}}},
     serveTheArenasStart},
    {"new_difficulty",
     26,
     Kind::NewCampaignDifficulty,
     nullptr,
     {{{"ModeMapPage", nullptr, false, showTheNextDifficulty}}}},
};

void PrintTo(const Mini& mini, std::ostream* out) {
    *out << mini.name;
}

// The minis owner at the fixed time.
bool serveTheMinis(test_support::FixtureServer& server) {
    return server.scenario("minis.textproto") && server.setServerTime(kNow);
}

// How often `pattern` occurs in the owner actions `server` received.
size_t countSent(const test_support::FixtureServer& server, const std::string& pattern) {
    return lesson_run::count(kru_page_run::recordedActions(server), pattern);
}

class MinisRun : public lesson_run::LessonRun {
protected:
    void SetUp() override {
        LessonRun::SetUp();
        test_support::logs().expectLog("GameCenter login failed with error");
        kru_page_run::expectModeMapLogs();
        // The bundle's placeholders have no pictures of the arena's units.
        test_support::logs().expectLog("material with name 'preview_");
        ASSERT_TRUE(serveTheMinis(server));
    }
};

class MiniLessonsRun : public MinisRun, public testing::WithParamInterface<Mini> {};

TEST_P(MiniLessonsRun, ThePilotPlaysTheMiniTutorialToItsEnd) {
    const Mini& mini = GetParam();
    if (mini.serve)
        ASSERT_TRUE(mini.serve(server));
    bool completed = false;
    lesson_run::current().atEnd = [&completed, &mini] {
        const auto* tutorial = tutorial_logic::api::TutorialLogic::get();
        completed = tutorial && tutorial->isMiniTutorialCompleted(int(mini.kind));
    };
    ASSERT_NO_FATAL_FAILURE(play(mini.way, mini.global));

    lesson_run::expectCommitted("mini_" + std::string(mini.name) + ".steps",
                                lesson_run::stepsOf(lesson_run::current().seen, mini.global));
    EXPECT_TRUE(lesson_run::current().layerGone);
    const std::vector<std::string> actions = kru_page_run::recordedActions(server);
    EXPECT_EQ(lesson_run::count(actions, "skip_tutorial"), 0u) << lesson_run::joined(actions);
    if (mini.reported) {
        EXPECT_TRUE(completed);
        EXPECT_EQ(lesson_run::count(actions, "complete_mini_tutorial"), 1u) << lesson_run::joined(actions);
        EXPECT_EQ(
            lesson_run::count(actions, std::string(R"(complete_mini_tutorial \{\s*mini_tutorial_type: )") +
                                           mini.reported),
            1u)
            << lesson_run::joined(actions);
    } else {
        EXPECT_EQ(lesson_run::count(actions, "complete_mini_tutorial"), 0u) << lesson_run::joined(actions);
    }
}

INSTANTIATE_TEST_SUITE_P(Minis, MiniLessonsRun, testing::ValuesIn(kMinis),
                         [](const testing::TestParamInfo<Mini>& info) {
                             return std::string(info.param.name);
                         });

using ArenaSearchRefused = MinisRun;

// The arena's lesson hides the search's cancel and blocks its input; a
// search the server refuses ends in the game's error alert, and once the
// player has answered it the game starts again on a mode map that takes
// touches, the lesson not completed: the map's battle button opens the
// modes.
TEST_F(ArenaSearchRefused, TheLessonEndsOnAModeMapThatTakesTouches) {
    ASSERT_TRUE(serveTheArenasConfig(server));
    ASSERT_TRUE(server.script({{"path", kArenaStart},
                               {"status", false},
                               {"error", {{"code", 1}, {"title", "refused"}, {"msg", "no arena"}}}}));
    int alerts = 0;
    int framesWithAlert = 0;
    lesson_run::current().observe = [&alerts, &framesWithAlert] {
        if (!host::presentedAlert()) {
            framesWithAlert = 0;
            return;
        }
        if (framesWithAlert++ == 0)
            ++alerts;
        if (framesWithAlert == run_stages::kSecond)
            EXPECT_TRUE(host::pressAlertButton(0));
    };
    bool modesOpened = false;
    lesson_run::current().after = {{{"ModeMapPage", "Content.Battle"},
                                    {kChooser, nullptr, false, [&modesOpened] { modesOpened = true; }}}};
    const Mini& arena = kMinis[3];
    ASSERT_EQ(arena.global, 24);
    ASSERT_NO_FATAL_FAILURE(play(arena.way, arena.global));
    EXPECT_EQ(alerts, 1);
    EXPECT_TRUE(modesOpened);
    EXPECT_TRUE(lesson_run::current().layerGone);
    const std::string played = lesson_run::stepsOf(lesson_run::current().seen, 24);
    EXPECT_NE(played.find("24 7\n"), std::string::npos) << "the search's moment\n" << played;
    EXPECT_EQ(countSent(server, "complete_mini_tutorial"), 0u);
}

// What the promotion lesson showed in the pilot's run, in screen points of
// the tablet's 1024 x 768 screen, which its frames have as pixels.
struct PromoteLook {
    std::string popup;
    glm::vec2 bubble{0.0f};
    lib::RectF masterCard{};
    // The master card moved by the hand's offset: the hand points 10 points
    // inside its lower left corner, 60 above the card's own.
    lib::RectF handTarget{};
};
// Where the lesson's hand lies over its tap, from the spot it points at: it
// hangs down and to the left of the spot, from 20 points above it at the tap
// to 180 below as it comes in.
constexpr float kHandInset = 10.0f;
constexpr float kHandReachUp = 20.0f;
constexpr float kHandReachDown = 180.0f;
// The strip of the hand left of the master card, on paper nothing else
// changes between the lesson's steps.
constexpr float kHandStrip = 60.0f;

// The saved frames' files by their frame numbers.
std::vector<std::pair<long, std::string>> byNumber(const std::vector<std::string>& files) {
    std::vector<std::pair<long, std::string>> frames;
    for (const std::string& path : files) {
        const std::string name = std::filesystem::path(path).filename();
        frames.emplace_back(std::stol(name.substr(name.find('_') + 1)), path);
    }
    std::sort(frames.begin(), frames.end());
    return frames;
}

bool white(const uint8_t* p) {
    return p[0] > 225 && p[1] > 225 && p[2] > 225;
}

// The pixels of `rect` that differ clearly between the two frames.
size_t changedIn(const png_io::Image& before, const png_io::Image& after, const lib::RectF& rect) {
    size_t changed = 0;
    for (uint32_t y = uint32_t(std::max(0.0f, rect.y)); y < uint32_t(std::min(767.0f, rect.y + rect.h)); ++y)
        for (uint32_t x = uint32_t(std::max(0.0f, rect.x)); x < uint32_t(std::min(1023.0f, rect.x + rect.w));
             ++x) {
            const uint8_t* a = before.pixel(x, y);
            const uint8_t* b = after.pixel(x, y);
            changed += std::abs(int(a[0]) - int(b[0])) + std::abs(int(a[1]) - int(b[1])) +
                           std::abs(int(a[2]) - int(b[2])) >
                       90;
        }
    return changed;
}

using PromoteReplay = MinisRun;

// The pilot plays the promotion lesson from the mode map's promotion
// building; `vantor --headless --touches` given its record plays it again:
// its frames show the instructor's bubble, then the hand over the master
// card, and the server it played against heard the promotion's mini
// tutorial completed.
TEST_F(PromoteReplay, TheGameReplaysThePilotsPromotionLessonToItsReport) {
    // Long enough a wait that a saved frame of every tenth falls in each step.
    usePilot(1.5f);
    PromoteLook look;
    lesson_run::current().observe = [&look] {
        const StepInfo now{steps::getGlobalStep(), steps::getLocalStep()};
        if (now == StepInfo{21, 1}) {
            if (BasePage* top = run_screens::topPopup())
                look.popup = top->getName().c_str();
            if (const UIElement* helper = lib::testing::helper())
                look.bubble =
                    (helper->getChild("Bubble") ? helper->getChild("Bubble") : helper)->getAbsCenter();
        } else if (now == StepInfo{21, 2}) {
            look.masterCard = lib::testing::handTargetUnmoved();
            look.handTarget = lib::testing::handTarget();
        }
    };
    const Mini& promote = kMinis[0];
    ASSERT_NO_FATAL_FAILURE(play(promote.way, promote.global));
    EXPECT_EQ(look.popup, "PromotePopup_Tutorial");
    ASSERT_GT(look.masterCard.w, 0.0f);
    long began[4] = {-1, -1, -1, -1};
    long last = 0;
    for (const lesson_run::Seen& seen : lesson_run::current().seen) {
        if (seen.step.global == 21 && seen.step.local < 4 && began[seen.step.local] < 0)
            began[seen.step.local] = seen.frame;
        last = seen.frame;
    }
    ASSERT_GE(began[1], 0);
    ASSERT_GT(began[2], began[1]);
    ASSERT_GT(began[3], began[2]);

    test_support::FixtureServer replayServer;
    ASSERT_TRUE(replayServer.start());
    ASSERT_TRUE(serveTheMinis(replayServer));
    lesson_run::Replayed replayed;
    ASSERT_NO_FATAL_FAILURE(
        lesson_run::replayInto(dir, replayServer,
                               {lesson_run::current().pilot->scenario(1, tutorial_pilot::unitsPerViewPoint()),
                                "", "--every 10", options.fixedStep, last + 2 * run_stages::kSecond},
                               replayed));
    EXPECT_EQ(
        countSent(replayServer, R"(complete_mini_tutorial \{\s*mini_tutorial_type: TUTORIAL_ACADEMY\s*\})"),
        1u)
        << lesson_run::joined(kru_page_run::recordedActions(replayServer));

    // The last saved frame well inside a step; VANTOR_KEEP_PROMOTE_FRAMES
    // names where copies go for a look.
    const auto frameWithin = [&replayed](long from, long to) {
        png_io::Image image;
        for (const auto& [number, path] : byNumber(replayed.frames))
            if (number >= from && number < to) {
                EXPECT_TRUE(png_io::read(path, image)) << path;
                if (const char* keep = std::getenv("VANTOR_KEEP_PROMOTE_FRAMES"))
                    std::filesystem::copy_file(path, std::string(keep) + "_" + std::to_string(from) + ".png",
                                               std::filesystem::copy_options::overwrite_existing);
            }
        return image;
    };
    const png_io::Image bubbleFrame = frameWithin(began[1] + run_stages::kSecond / 2, began[2] - 2);
    const png_io::Image handFrame = frameWithin(began[2] + run_stages::kSecond / 2, began[3] - 2);
    ASSERT_EQ(bubbleFrame.width, 1024u);
    ASSERT_EQ(handFrame.width, 1024u);
    EXPECT_TRUE(white(bubbleFrame.pixel(uint32_t(look.bubble.x), uint32_t(look.bubble.y))))
        << "the bubble at (" << look.bubble.x << ", " << look.bubble.y << ")";
    // The hand is drawn beside the master card's left edge, where nothing
    // was before.
    const float pointedY = look.handTarget.y + look.handTarget.h - kHandInset;
    const lib::RectF besideTheCard{look.masterCard.x - kHandStrip, pointedY - kHandReachUp, kHandStrip,
                                   kHandReachUp + kHandReachDown};
    EXPECT_GT(changedIn(bubbleFrame, handFrame, besideTheCard), 300u)
        << "left of the card at (" << look.masterCard.x << ", " << look.masterCard.y << "), "
        << look.masterCard.w << " x " << look.masterCard.h;
}

} // namespace
} // namespace mini_lessons_run
