// The hints after the war base played by the tutorial pilot in runs of the
// game against the loopback fixture server, each from its "at_step_N"
// owner, a KRU player with the SU-76 in the campaign formation's front slot.
// The run goes to the campaign as the player does; the pilot follows the
// level-up hints from the campaign page over the units inventory and the
// unit's info to the upgrade, and the battle hints and the hard battle's
// dialog on the campaign battle's before-battle screen, the first to the
// artillery dragged out of the front; the hints' rest starts a hint when the
// campaign battle is lost. The steps it walked are the committed
// list beside the test, and the server (as protoc reads its owner actions)
// heard the next lesson's step (the hard battle's own again, as it starts
// over) and no skip of the tutorial. One more run wins the hard battle,
// whose debriefing completes the tutorial.
#include "TolmarEngine/native/platform.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/lesson_run.h"
#include "tests/support/base/base64_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace hint_lessons_run {
namespace {

using lesson_run::Way;

constexpr int64_t kNow = 1700000000;

// Where the hint is shown: on the campaign page, the campaign battle's
// before-battle screen, or after that battle was lost.
enum class Where { Campaign, BeforeBattle, AfterALoss };

struct Hint {
    tutorial_logic::api::GlobalStepType global;
    // The lesson that follows, whose server step (one more) is reported.
    tutorial_logic::api::GlobalStepType next;
    Where where;
    // How often that step is reported: twice as gone to, once more when the
    // lesson starts over after the entry's report, once as a loss starts it.
    size_t reports;
};

void PrintTo(const Hint& hint, std::ostream* out) {
    *out << "at_step_" << hint.global;
}

const Hint kHints[] = {{15, 16, Where::Campaign, 2},     {18, 19, Where::Campaign, 2},
                       {16, 14, Where::BeforeBattle, 2}, {19, 17, Where::BeforeBattle, 2},
                       {17, 17, Where::BeforeBattle, 3}, {14, 15, Where::AfterALoss, 1}};

const Way kToCampaign{
    {{"ModeMapPage", "Content.Battle"}, {"ChooseGameModePopup", "Screen.Scroller._container.1.Button"}}};
const lesson_run::WayTap kToBattle[] = {{"CampaignPage", "Content.AttackRoutineQuestBtn"},
                                        {"CampaignBriefingPopup", "AttackBtn"}};
// Once the battlefield's squads have come in.
const lesson_run::WayTap kStartTheBattle{
    "KRUBattlePage", "__content.StartBtn", false, {}, 4 * run_stages::kSecond};

using Hooks = kru_page_run::BattleRunHooks<lesson_run::watchFrame>;

// The lesson has started over at its first moment.
bool startedOver(const lesson_run::Run& run) {
    const std::vector<lesson_run::Seen>& seen = run.seen;
    return seen.size() >= 2 && seen.back().step.local == 0 && seen[seen.size() - 2].step.local > 0;
}

size_t reportsOf(const std::vector<std::string>& actions, tutorial_logic::api::GlobalStepType global) {
    return lesson_run::count(actions, R"(complete_tutorial_step \{\s*step: )" + std::to_string(global + 1) +
                                          R"(\s*\})");
}

// A run from the owner "<owner>.textproto".
class HintRun : public lesson_run::LessonRun {
protected:
    void startAs(const std::string& owner) {
        test_support::logs().expectLog("GameCenter login failed with error");
        kru_page_run::expectModeMapLogs();
        game_run::expectSquadUILogs();
        ASSERT_TRUE(server.scenario(owner + ".textproto"));
        ASSERT_TRUE(server.setServerTime(kNow));
        // The bundle's units config, whose level prices the owner's money
        // pays; the enter's own configs leave them out.
        std::ifstream units(test_support::sourceDir() + "/data/configs/game/units.plist", std::ios::binary);
        ASSERT_TRUE(server.enterConfigs(
            {{"units", test_support::encodeBase64({std::istreambuf_iterator<char>(units), {}})}}));
    }
};

class HintLessonsRun : public HintRun, public testing::WithParamInterface<Hint> {
protected:
    void SetUp() override {
        HintRun::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAs("at_step_" + std::to_string(GetParam().global)));
    }
};

TEST_P(HintLessonsRun, ThePilotPlaysTheHintToTheNextLesson) {
    const Hint& hint = GetParam();
    tutorial_logic::api::GlobalStepType after = 0;
    lesson_run::current().atEnd = [&after] { after = tutorial_logic::ui::steps::getGlobalStep(); };
    if (hint.next == hint.global)
        lesson_run::current().ends = startedOver;
    Way way = kToCampaign;
    if (hint.where != Where::Campaign)
        way.taps.insert(way.taps.end(), std::begin(kToBattle), std::end(kToBattle));
    if (hint.where == Where::AfterALoss) {
        way.taps.push_back(kStartTheBattle);
        // The battle is fought out before the lesson moves on.
        usePilot(0.5f, 60.0f);
    }
    ASSERT_NO_FATAL_FAILURE(play(way, hint.global, Hooks::kHooks));
    EXPECT_EQ(after, hint.next);

    lesson_run::expectCommitted("hint_" + std::to_string(hint.global) + ".steps",
                                lesson_run::stepsOf(lesson_run::current().seen, hint.global));
    const std::vector<std::string> actions = kru_page_run::recordedActions(server);
    EXPECT_EQ(lesson_run::count(actions, "skip_tutorial"), 0u) << lesson_run::joined(actions);
    EXPECT_EQ(reportsOf(actions, hint.next), hint.reports) << lesson_run::joined(actions);
}

INSTANTIATE_TEST_SUITE_P(Hints, HintLessonsRun, testing::ValuesIn(kHints),
                         [](const testing::TestParamInfo<Hint>& info) {
                             return "AtStep" + std::to_string(info.param.global);
                         });

// The analytics events of the service the tutorial's completion goes to,
// which the game has none of.
constexpr int kCompletionService = 1;
std::vector<std::string>& serviceEvents() {
    static std::vector<std::string> names;
    return names;
}
int recordServiceEvent(int service, const char* name, const char*) {
    if (service == kCompletionService)
        serviceEvents().emplace_back(name);
    return 1;
}
struct RecordedAnalyticsHooks {
    static void init() {
        Hooks::init();
        serviceEvents().clear();
        platform::install::logAnalyticsEvent(recordServiceEvent);
    }
    static constexpr VantorViewController::GameHooks kHooks{init, Hooks::shutdown};
};

using HardBattleHintRun = HintRun;

// The player of "at_step_17_win" wins the hard battle he starts once its
// dialog has started the lesson over: the debriefing completes the tutorial
// and takes the layer away, its close button leads back to the campaign,
// whose own leads to the mode map, and there the battle button opens the
// choice of game modes.
TEST_F(HardBattleHintRun, AWonHardBattleCompletesTheTutorial) {
    ASSERT_NO_FATAL_FAILURE(startAs("at_step_17_win"));
    usePilot(0.5f, 60.0f);
    lesson_run::Run& run = lesson_run::current();
    const Way start{{kStartTheBattle}};
    size_t started = 0;
    run.observe = [&run, &start, &started] {
        if (started > 0 || startedOver(run))
            lesson_run::takeTheWay(run, start, started);
    };
    tutorial_logic::api::GlobalStepType after = 0;
    run.atEnd = [&after] { after = tutorial_logic::ui::steps::getGlobalStep(); };
    run.after = {{{"BattleDebriefingVictoryPopup", "CloseBtn"},
                  {"CampaignPage", "CloseBtn", false, {}, 3 * run_stages::kSecond},
                  {"ModeMapPage", "Content.Battle"},
                  {"ChooseGameModePopup", nullptr, false, [] {}}}};
    Way way = kToCampaign;
    way.taps.insert(way.taps.end(), std::begin(kToBattle), std::end(kToBattle));
    ASSERT_NO_FATAL_FAILURE(play(way, 17, RecordedAnalyticsHooks::kHooks));

    EXPECT_EQ(started, 1u);
    EXPECT_EQ(after, 27);
    EXPECT_TRUE(run.layerGone);
    EXPECT_FALSE(run.layerLeft) << "no layer on the way to the mode map";
    const std::vector<std::string> actions = kru_page_run::recordedActions(server);
    EXPECT_EQ(reportsOf(actions, 20), 2u) << lesson_run::joined(actions);
    EXPECT_EQ(lesson_run::count(actions, "skip_tutorial"), 0u) << lesson_run::joined(actions);
    EXPECT_EQ(serviceEvents(), std::vector<std::string>{"tutorial_completed"});
    const std::vector<game_analytics::testing::Report>& reports = game_analytics::testing::reports();
    EXPECT_EQ(
        std::count(reports.begin(), reports.end(), game_analytics::testing::Report{"tutorial_complete", ""}),
        1);
}

} // namespace
} // namespace hint_lessons_run
