// The tutorial's campaign page and global map: the attack press per lesson
// (the finished campaign, the VYX player's name first, the lesson's battle,
// once for a double tap),
// and after a new stage the map waiting for a tap, closing itself, and the
// page's show finishing only once the slides closed.
#include "TolmarEngine/native/graphics/Material.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Features/Tutorial/UI/Campaign/CampaignGlobalMapPopup_Tutorial.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/Tutorial/UI/Campaign/campaign_tutorial_fixture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

namespace campaign_tutorial_test {
namespace {

using tutorial_logic::ui::CampaignGlobalMapPopup_Tutorial;

constexpr unsigned short kTutorialAttackEvent = 284;
constexpr const char* kLessonAttack = "start_attack_TutorialLogic";

// Each tutorial attack event, with how many analytics reports had been sent
// by then.
class AttackEventRecorder : public event::SmartListener {
public:
    AttackEventRecorder() {
        regEvent(kTutorialAttackEvent,
                 [this](void*) { reportsAtEvent.push_back(game_analytics::testing::reports().size()); });
    }
    std::vector<size_t> reportsAtEvent;
};

size_t lessonAttacks() {
    size_t count = 0;
    for (const auto& report : game_analytics::testing::reports())
        count += report.name == kLessonAttack ? 1 : 0;
    return count;
}

class CampaignPageTutorialTest : public CampaignTutorialTest {
protected:
    CampaignPage_Tutorial* openCampaign() { return openAs<CampaignPage_Tutorial>("CampaignPage"); }
    void pressAttack(CampaignPage_Tutorial* page) {
        ASSERT_NE(page->getAttackButton(), nullptr);
        tapThroughPage(page, page->getAttackButton());
        runFrames(3);
    }
    static std::string toast() {
        const InGameNotification* toasts = InGameNotification::get();
        return toasts && toasts->getToast() ? toasts->getCurrentItem().text.data() : "";
    }
};

TEST_F(CampaignPageTutorialTest, TheSuffixOpensTheVariantsWithTheLessonsControlOnly) {
    ASSERT_NO_FATAL_FAILURE(enterAt(0, 2));
    ASSERT_NO_FATAL_FAILURE(at(1, 3));
    CampaignPage_Tutorial* page = openCampaign();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getName(), "CampaignPage_Tutorial");
    EXPECT_EQ(forceInputPaths(page),
              (std::vector<std::string>{"Content.AttackRoutineQuestBtn", "Content.DownloadState"}));
}

TEST_F(CampaignPageTutorialTest, AFinishedCampaignOnlyTellsSo) {
    setLevels(campaign_test::kOneLevel);
    ASSERT_NO_FATAL_FAILURE(enterAt(47, 60));
    Campaign::get()->setSavedData(int64_t(47), "current_stage");
    ASSERT_NO_FATAL_FAILURE(at(1, 2, {{1, 3}}));
    CampaignPage_Tutorial* page = openCampaign();
    ASSERT_NE(page, nullptr);
    advance(2.0f);
    AttackEventRecorder events;
    ASSERT_NO_FATAL_FAILURE(pressAttack(page));
    EXPECT_EQ(toast(), ui_tools::localize("IDS_HINT_CAMPAIGN_FINISHED"));
    EXPECT_TRUE(recorder.ran.empty());
    EXPECT_EQ(TutorialLogic::get()->getLocalStep(), 2);
    EXPECT_TRUE(events.reportsAtEvent.empty());
    EXPECT_EQ(lessonAttacks(), 0u);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(CampaignPageTutorialTest, TheAttackRunsTheLoadingStepThenSendsItsEventAndAsksTheLessonsBattle) {
    ASSERT_NO_FATAL_FAILURE(enterAt(0, 2));
    ASSERT_NO_FATAL_FAILURE(at(1, 2, {{1, 3}}));
    CampaignPage_Tutorial* page = openCampaign();
    ASSERT_NE(page, nullptr);
    advance(2.0f);
    const size_t reportsBefore = game_analytics::testing::reports().size();
    AttackEventRecorder events;
    ASSERT_NO_FATAL_FAILURE(pressAttack(page));
    EXPECT_EQ(recorder.ran, std::vector<std::string>{"1.3"});
    EXPECT_EQ(events.reportsAtEvent, std::vector<size_t>{reportsBefore})
        << "the event comes before the attack";
    ASSERT_GT(game_analytics::testing::reports().size(), reportsBefore);
    EXPECT_EQ(game_analytics::testing::reports()[reportsBefore].name, kLessonAttack);
    // The second tap of a double tap lands nowhere: the lesson attacks once.
    EXPECT_TRUE(tutorial_lib::isHoldingTouches());
    ASSERT_NO_FATAL_FAILURE(pressAttack(page));
    EXPECT_EQ(lessonAttacks(), 1u);
    EXPECT_EQ(recorder.ran, std::vector<std::string>{"1.3"});
}

TEST_F(CampaignPageTutorialTest, AVYXPlayerSetsTheNameOnceBeforeTheFifthMissionsAttack) {
    campaign_test::installMissionCounts(std::vector<int>(49, 8));
    ASSERT_NO_FATAL_FAILURE(enterAt(0, 5, 1, proto_vantor::segments::VYX));
    ASSERT_NO_FATAL_FAILURE(at(2, 40, {}, "VYX"));
    CampaignPage_Tutorial* page = openCampaign();
    ASSERT_NE(page, nullptr);
    advance(2.0f);
    AttackEventRecorder events;
    // A lesson raised the button; the popup covers it.
    UIElement* attack = page->getAttackButton();
    const int lowered = attack->getGlobalZOrder();
    tutorial_lib::highlight(attack, true);
    ASSERT_NO_FATAL_FAILURE(pressAttack(page));
    EXPECT_EQ(topPopupName(), "SetNamePopup");
    EXPECT_EQ(attack->getGlobalZOrder(), lowered);
    EXPECT_LT(attack->getGlobalZOrder(), dynamic_cast<BasePage*>(page_manager::getPopup(0, true))->getRoot()->getGlobalZOrder());
    EXPECT_TRUE(Campaign::get()->getSavedData("vyx_set_name_poup_shown").getBool(false));
    EXPECT_TRUE(events.reportsAtEvent.empty()) << "the attack waits for the name";
    EXPECT_EQ(lessonAttacks(), 0u);

    dynamic_cast<PopupPage*>(page_manager::getPopup(0, true))->closeImmediately();
    runFrames(3);
    EXPECT_EQ(events.reportsAtEvent.size(), 1u);
    EXPECT_EQ(lessonAttacks(), 1u);

    // The flag is saved: the next press attacks at once.
    page = openCampaign();
    ASSERT_NE(page, nullptr);
    advance(2.0f);
    ASSERT_NO_FATAL_FAILURE(pressAttack(page));
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_EQ(events.reportsAtEvent.size(), 2u);
    EXPECT_EQ(lessonAttacks(), 2u);
}

TEST_F(CampaignPageTutorialTest, TheSandboxPointsAtTheAttackWithThePagesOwnHand) {
    ASSERT_NO_FATAL_FAILURE(enterAt(0, 6));
    ASSERT_NO_FATAL_FAILURE(at(6, 0));
    CampaignPage_Tutorial* page = openCampaign();
    ASSERT_NE(page, nullptr);
    advance(2.0f);
    EXPECT_EQ(forceInputPaths(page), std::vector<std::string>{});
    UIElement* hand = page->getRoot()->findChild("Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getParent()->getZOrder(), 2);
    tutorial_lib::clearAll();
    EXPECT_EQ(page->getRoot()->findChild("Hand"), hand) << "the page keeps its hand";
}

// A battle's context closes every page and unloads their atlases, while the
// layer stays over the next page with what a lesson left on it: its atlas
// stays whole, with no frame left over a destroyed atlas.
TEST_F(CampaignPageTutorialTest, ThePagesClosingForABattleLeaveTheLayersAtlasWholeUnderItsHand) {
    ASSERT_NO_FATAL_FAILURE(enterAt(0, 2));
    ASSERT_NO_FATAL_FAILURE(at(1, 3));
    CampaignPage_Tutorial* page = openCampaign();
    ASSERT_NE(page, nullptr);
    tutorial_lib::addHand(page->getAttackButton(), 3, false, -1);
    ASSERT_TRUE(tutorial_lib::hasHand());
    page_manager::shutdown();
    page_manager::init();
    EXPECT_TRUE(tutorial_lib::hasHand());
    for (const char* frame : {"aiming_hand", "tutorial_girl", "tutorial_bubble_tail"})
        EXPECT_NE(Material::findLoaded(frame), nullptr) << frame;
    ASSERT_NE(openCampaign(), nullptr);
    tutorial_lib::remove();
    page_manager::shutdown();
    page_manager::init();
    EXPECT_EQ(Material::findLoaded("tutorial_girl"), nullptr) << "the layer gone, its atlas goes with the pages";
}

TEST_F(CampaignPageTutorialTest, TheFirstHintAfterTheWarBaseStartsOnTheShowAndLeadsToTheUnits) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 0));
    ASSERT_NO_FATAL_FAILURE(at(15, 0, {{15, 1}, {15, 3}}));
    CampaignPage_Tutorial* page = openCampaign();
    ASSERT_NE(page, nullptr);
    advance(2.0f);
    EXPECT_EQ(recorder.ran, std::vector<std::string>{"15.1"});
    ASSERT_NE(page->getUnitsInventoryButton(), nullptr);
    tapThroughPage(page, page->getUnitsInventoryButton());
    runFrames(5);
    EXPECT_EQ(recorder.ran, (std::vector<std::string>{"15.1", "15.3"}));
    EXPECT_EQ(topPopupName(), "UnitsInventoryPopup");
}

// A new stage opens the global map over the page: at the second country's
// first mission it waits under its shade for a tap, plays the change of
// country, closes itself three seconds later and opens the slides; only their
// close lets the page's show finish, with the lesson's step: the fourth
// battle's dialog, or the boss battle's attack for a player who comes back
// after its win with the step not yet moved on (the boss battle's popups
// otherwise only set the page's input rules again).
struct NewStageCase {
    const char* name;
    tutorial_logic::api::GlobalStepType global;
    uint32_t local;
    StepInfo shown;
};

class CampaignNewStageTest : public CampaignPageTutorialTest, public testing::WithParamInterface<NewStageCase> {};

TEST_P(CampaignNewStageTest, ThePageWaitsForTheMapAndItsSlidesThenRunsItsStep) {
    const NewStageCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(enterAt(1, 0));
    Campaign::get()->setSavedData(int64_t(0), "current_stage");
    ASSERT_NO_FATAL_FAILURE(at(c.global, c.local, {c.shown}));
    CampaignPage_Tutorial* page = openCampaign();
    ASSERT_NE(page, nullptr);
    advance(3.0f);
    auto* map = dynamic_cast<CampaignGlobalMapPopup_Tutorial*>(page_manager::getPopup(0, false));
    ASSERT_NE(map, nullptr) << topPopupName();
    ASSERT_NE(map->getShade(), nullptr);
    EXPECT_FALSE(effectRuns(map, "Anim")) << "the change of country waits for the tap";
    EXPECT_EQ(helperText(), "IDS_TUTORIAL_GLOBAL_MAP_HELPER_1");
    EXPECT_TRUE(map->getRoot()->getChild("Scroller")->isDisabled());
    EXPECT_TRUE(page->isShowFinishDeferred());
    EXPECT_FALSE(page->_isInputEnabled());
    EXPECT_TRUE(recorder.ran.empty());

    ASSERT_TRUE(test_support::tapElement(map->getShade()));
    runFrames(2);
    EXPECT_EQ(map->getShade(), nullptr);
    EXPECT_EQ(helperText(), "");
    EXPECT_FALSE(map->getRoot()->getChild("Scroller")->isDisabled());
    EXPECT_TRUE(effectRuns(map, "Anim"));
    advance(5.5f);
    EXPECT_FALSE(effectRuns(map, "Anim"));
    EXPECT_TRUE(map->hasPendingTimer());
    advance(2.5f);
    EXPECT_EQ(page_manager::getPopup(0, false), map) << "three seconds after the animation";
    advance(1.0f);
    ASSERT_EQ(topPopupName(), "CampaignSlidesPopup");
    EXPECT_TRUE(recorder.ran.empty());

    dynamic_cast<PopupPage*>(page_manager::getPopup(0, true))->closeImmediately();
    runFrames(3);
    EXPECT_FALSE(page->isShowFinishDeferred());
    EXPECT_EQ(recorder.ran, std::vector<std::string>{StepRecorder::nameOf(c.shown)});
    EXPECT_TRUE(page->_isInputEnabled()) << "the road ends unlocked";
    EXPECT_EQ(forceInputPaths(page),
              (std::vector<std::string>{"Content.AttackRoutineQuestBtn", "Content.DownloadState"}));
}

const NewStageCase kNewStageCases[] = {
    {"fourth_battle", 3, 1, {3, 2}},
    {"boss_battle_won_before_its_step", 8, 0, {8, 3}},
};

INSTANTIATE_TEST_SUITE_P(Table, CampaignNewStageTest, testing::ValuesIn(kNewStageCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace campaign_tutorial_test
