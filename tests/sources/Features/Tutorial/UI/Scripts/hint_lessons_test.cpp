// The hint and mini-tutorial lessons' rows: every moment of theirs has one
// row, their dialogs lead ahead, their lessons and texts exist, each moment
// hands the performer what its table says, and the moments that move the
// lesson report what the server must hear.
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Tutorial/UI/Scripts/hint_lessons.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "tests/sources/Features/Tutorial/UI/lesson_text_keys.h"
#include "tests/support/base/paths.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tutorial_logic {
namespace {

using api::GlobalStepType;
using api::TutorialLogic;
using ui::scripts::Operation;
using ui::scripts::OpKind;
using ui::scripts::Row;
using ui::steps::StepInfo;
using Lines = std::vector<std::string>;

constexpr uint32_t kWholeStep = uint32_t(-1);

std::string describe(const Operation& operation) {
    static constexpr std::array kKinds = {
        "Dialog",         "Text",  "Require", "Raise",  "Highlight",  "AllowInput", "ClearInput", "Remember",
        "NeedRemembered", "Lower", "Forget",  "Hand",   "Circle",     "Skip",       "Unskip",     "ClearAll",
        "Next",           "Run",   "RunIf",   "Report", "FinishMini", "Action"};
    std::ostringstream text;
    text << kKinds.at(size_t(operation.kind));
    if (!operation.target.empty())
        text << ' ' << operation.target;
    if (operation.kind == OpKind::Dialog || operation.kind == OpKind::Text)
        text << " s" << operation.speaker;
    if (operation.kind == OpKind::Dialog || operation.kind == OpKind::Text || operation.kind == OpKind::Hand)
        text << " a" << operation.align;
    if (operation.next != StepInfo{})
        text << " >" << operation.next.global << ',' << int(operation.next.local);
    if (operation.shade)
        text << " shade";
    if (operation.offset != glm::vec2(0.0f))
        text << " +(" << operation.offset.x << ',' << operation.offset.y << ')';
    if (operation.zFromTarget)
        text << " z:target" << std::showpos << operation.zOrder << std::noshowpos;
    else if (operation.zOrder != -1)
        text << " z" << operation.zOrder;
    if (operation.optional)
        text << " optional";
    return text.str();
}

// Writes down every operation.
class Recorder : public ui::scripts::Performer {
public:
    bool perform(const Operation& operation) override {
        seen.push_back(describe(operation));
        return true;
    }
    Lines seen;
};

// Also moves the lesson as the real performer does, for the kinds that
// change the tutorial's step.
class ActingRecorder : public Recorder {
public:
    bool perform(const Operation& operation) override {
        Recorder::perform(operation);
        if (operation.kind == OpKind::Next)
            ui::steps::goToGlobalStep(operation.next.global);
        else if (operation.kind == OpKind::FinishMini)
            ui::steps::finishMiniTutorial();
        return true;
    }
};

const Row* findRow(GlobalStepType global, uint32_t local) {
    return ui::scripts::find(global, api::GameplayType::KRU, local);
}

class HintLessonRows : public ::testing::Test {
protected:
    void SetUp() override { ui::scripts::setRows(ui::scripts::hintLessonRows()); }
    void TearDown() override { ui::scripts::setRows({}); }

    // The operations the moment hands over, as the table words them.
    Lines moment(GlobalStepType global, uint32_t local) {
        Recorder recorder;
        ui::scripts::setPerformer(&recorder);
        EXPECT_TRUE(ui::scripts::run({global, local}, api::GameplayType::KRU));
        ui::scripts::setPerformer(nullptr);
        return recorder.seen;
    }
};

TEST_F(HintLessonRows, EveryMomentOfTheLessonsHasOneRowAndNoOtherRowsExist) {
    std::map<std::pair<GlobalStepType, uint32_t>, int> counted;
    for (const Row& row : ui::scripts::getRows()) {
        EXPECT_FALSE(row.variant) << row.global << "," << row.local;
        ++counted[{row.global, row.local}];
    }
    size_t moments = 0;
    for (const ui::scripts::LessonRange& range : ui::scripts::hintLessonRanges()) {
        EXPECT_TRUE(ui::scripts::hasScript(range.global)) << range.global;
        for (uint32_t local = 0; local <= range.lastLocal; ++local, ++moments)
            EXPECT_EQ((counted[{range.global, local}]), 1) << range.global << "," << local;
    }
    EXPECT_EQ(counted.size(), moments);
}

TEST_F(HintLessonRows, DialogsAndSkipsLeadAheadAndLessonsMovedToAreScripted) {
    const std::set<std::string> keys = tutorial_test::englishTextKeys();
    ASSERT_FALSE(keys.empty());
    for (const Row& row : ui::scripts::getRows())
        for (const Operation& operation : row.operations) {
            SCOPED_TRACE(std::to_string(row.global) + "," + std::to_string(row.local) + " " +
                         describe(operation));
            const StepInfo next = operation.next;
            const bool toLesson = operation.kind == OpKind::Next || next.local == kWholeStep;
            if (operation.kind == OpKind::Dialog || (operation.kind == OpKind::Skip && !toLesson)) {
                EXPECT_EQ(next.global, row.global);
                EXPECT_GT(next.local, row.local);
            }
            if (toLesson)
                EXPECT_TRUE(ui::scripts::hasScript(next.global));
            if (operation.kind == OpKind::Dialog || operation.kind == OpKind::Text)
                EXPECT_TRUE(keys.contains(operation.target));
        }
}

// The first hint lessons (15 and 18) for a lesson and the one its skips lead to.
Lines hintA(uint32_t local, GlobalStepType g, GlobalStepType b) {
    const std::string G = std::to_string(g);
    const std::string skip = " >" + std::to_string(b) + ",-1";
    switch (local) {
    case 1:
        return {"Dialog IDS_TUTORIAL_AFTER_WARBASE_HINT_1_HELPER_1 s2 a1 >" + G + ",2 shade"};
    case 2:
        return {"Highlight campaign.unitsInventory", "Hand campaign.unitsInventory a2",
                "Remember campaign.unitsInventory", "Action campaign.unitsInventorySkip" + skip};
    case 3:
        return {"NeedRemembered", "Lower", "Unskip"};
    case 4:
        return {"Unskip",
                "Action campaign.releaseRemembered",
                "Require hintA.inventoryCard",
                "Text IDS_TUTORIAL_AFTER_WARBASE_HINT_1_HELPER_2 s2 a1",
                "Highlight hintA.inventoryCard",
                "Hand hintA.inventoryCard a0 +(0,-60)",
                "Remember hintA.inventoryCard",
                "Skip hintA.inventoryCard" + skip + " z:target-5"};
    case 5:
        return {"Unskip", "Lower", "ClearInput hintA.inventory"};
    case 6:
        return {"Dialog IDS_TUTORIAL_AFTER_WARBASE_HINT_1_HELPER_3 s2 a0 >" + G + ",7 shade"};
    case 7:
        return {"Highlight hintA.upgradeButton", "Hand hintA.upgradeButton a2 shade",
                "Skip hintA.upgradeButton" + skip + " z:target-5"};
    case 8:
        return {"Unskip", "Action hintA.releaseUpgradeButton", "Next >" + std::to_string(b) + ",0"};
    default:
        return {};
    }
}

// The arrangement hints (16 and 19) on the KRU battle page.
Lines hintB(uint32_t local, GlobalStepType g, GlobalStepType b) {
    const std::string G = std::to_string(g);
    switch (local) {
    case 1:
        return {"Require battle.page", "Require kru.freeUnitCard",
                "Dialog IDS_TUTORIAL_AFTER_WARBASE_HINT_2_HELPER_1 s2 a1 >" + G + ",2 shade"};
    case 2:
        return {"Require battle.page",
                "Lower",
                "ClearInput battle.page",
                "Highlight kru.freeUnitCard",
                "Hand kru.freeUnitCard a3",
                "Remember kru.freeUnitCard",
                "Skip kru.freeUnitCard >" + G + ",3 z:target-5"};
    case 3:
        return {"Unskip", "Action kru.releaseHint", "Action kru.artilleryDialog >" + G + ",4"};
    case 4:
        return {"Action kru.dragHint >" + G + ",5"};
    case 5:
        return {"Action kru.dragHintEnd >" + std::to_string(b) + ",0"};
    default:
        return {};
    }
}

TEST_F(HintLessonRows, TheHintLessonsHandOverTheirTablesMoments) {
    struct Lesson {
        GlobalStepType global;
        GlobalStepType next;
        uint32_t last;
        Lines (*table)(uint32_t, GlobalStepType, GlobalStepType);
    };
    const Lesson lessons[] = {
        {15, 16, 8, &hintA}, {18, 19, 8, &hintA}, {16, 14, 5, &hintB}, {19, 17, 5, &hintB}};
    for (const Lesson& lesson : lessons)
        for (uint32_t local = 0; local <= lesson.last; ++local) {
            SCOPED_TRACE(std::to_string(lesson.global) + "," + std::to_string(local));
            EXPECT_EQ(moment(lesson.global, local), lesson.table(local, lesson.global, lesson.next));
        }
}

TEST_F(HintLessonRows, TheHardBattleAndTheMiniTutorialsHandOverTheirTablesMoments) {
    const std::string master = "promote.masterCard";
    const std::string donor = "promote.donorCard";
    const Lines toDonor = {"Lower",
                           "Highlight " + donor,
                           "ClearInput promote.page",
                           "AllowInput " + donor,
                           "Hand " + donor + " a1 +(0,-60)",
                           "Remember " + donor};
    const auto withText = [&](const char* key) {
        Lines lines{std::string("Text ") + key + " s2 a0 shade"};
        lines.insert(lines.end(), toDonor.begin(), toDonor.end());
        return lines;
    };
    const auto dialog = [](const char* key, int speaker, int align, GlobalStepType global, uint32_t next) {
        return "Dialog " + std::string(key) + " s" + std::to_string(speaker) + " a" + std::to_string(align) +
               " >" + std::to_string(global) + "," + std::to_string(next) + " shade";
    };
    struct Moment {
        GlobalStepType global;
        uint32_t local;
        Lines operations;
    };
    const Moment moments[] = {
        {14, 0, {}},
        {17, 0, {}},
        {17, 1, {dialog("IDS_TUTORIAL_AFTER_WARBASE_HARD_BATTLE_HELPER_1", 3, 1, 17, 2)}},
        {17, 2, {"Next >17,0"}},
        {21, 0, {}},
        {21, 1, {dialog("IDS_TUTORIAL_PROMOTE_HELPER_1", 2, 0, 21, 2)}},
        {21,
         2,
         {"Text IDS_TUTORIAL_PROMOTE_HELPER_2 s2 a0 shade", "Highlight " + master, "ClearInput promote.page",
          "AllowInput " + master, "Hand " + master + " a1 +(0,-60)", "Remember " + master}},
        {21, 3, withText("IDS_TUTORIAL_PROMOTE_HELPER_3")},
        {21, 4, withText("IDS_TUTORIAL_PROMOTE_HELPER_4")},
        {21, 5, toDonor},
        {21, 6, toDonor},
        {21,
         7,
         {"Lower", "Highlight promote.header optional", "Highlight promote.masterSlot optional",
          "Highlight promote.donorSlots optional", dialog("IDS_TUTORIAL_PROMOTE_HELPER_5", 2, 1, 21, 8)}},
        {21,
         8,
         {"Highlight promote.promoteButton", "ClearInput promote.page", "AllowInput promote.promoteButton",
          "Hand promote.promoteButton a3 shade", "Remember promote.promoteButton"}},
        {21, 9, {"Lower", "Action promote.lowerSelection"}},
        {21, 10, {"AllowInput promoteConfirm.promoteButton", "Hand promoteConfirm.promoteButton a2"}},
        {21, 11, {}},
        {21, 12, {dialog("IDS_TUTORIAL_PROMOTE_RESULT_HELPER_1", 2, 0, 21, 13)}},
        {21,
         13,
         {"Highlight promoteResult.button", "AllowInput promoteResult.button",
          "Hand promoteResult.button a2"}},
        {21, 14, {"FinishMini"}},
        {22, 0, {}},
        {22, 1, {dialog("IDS_TUTORIAL_PERIODIC_EVENT_HELPER_MAP", 2, 1, 22, 2)}},
        {22,
         2,
         {"AllowInput periodicEventMap.operation", "Hand periodicEventMap.operation a0 +(12,-40)",
          "Action periodicEventMap.circle", "Remember periodicEventMap.operation"}},
        {22,
         3,
         {"NeedRemembered", "Require periodicEventMap.page", "Lower", "ClearInput periodicEventMap.page"}},
        {22,
         4,
         {"Highlight periodicEventMultiplier.startButton", "AllowInput periodicEventMultiplier.startButton",
          "Hand periodicEventMultiplier.startButton a3 shade",
          "Remember periodicEventMultiplier.startButton"}},
        {22, 5, {"Action periodicEvent.pageScript >22,5"}},
        {22, 6, {"Action periodicEvent.pageScript >22,6"}},
        {22, 7, {"Action periodicEvent.pageScript >22,7"}},
        {23, 0, {}},
        {23, 1, {dialog("IDS_TUTORIAL_IDLE_QUESTS_HELPER_1", 2, 1, 23, 2)}},
        {23, 2, {"FinishMini"}},
        {24, 0, {}},
        {24, 1, {"AllowInput yesNoDialog.firstButton", "Action yesNoDialog.firstButtonHand"}},
        {24, 2, {"Action rewardPopup.hand"}},
        {24, 3, {"AllowInput singleArenaLeagues.attack", "Hand singleArenaLeagues.attack a3 z:target+15"}},
        {24, 4, {"AllowInput singleArenaMultiplier.common", "Hand singleArenaMultiplier.common a3"}},
        {24, 5, {"AllowInput singleArenaBattle.start"}},
        {24, 6, {"Hand singleArenaBattle.start a3"}},
        {24, 7, {"Action singleArenaSearch.hideCancel"}},
        {24, 8, {"Require singleArenaMain.page", dialog("IDS_TUTORIAL_SINGLE_ARENA_HELPER_1", 2, 0, 24, 9)}},
        {24,
         9,
         {"AllowInput singleArenaMain.opponent", "Hand singleArenaMain.opponent a2 +(70,50) z:target+10"}},
        {24,
         10,
         {"Highlight singleArenaChoose.attack", "AllowInput singleArenaChoose.attack",
          "Hand singleArenaChoose.attack a3"}},
        {26, 0, {}},
        {26, 1, {dialog("IDS_CAMPAIGN_NEW_DIFFICULTY_TUTOR_HELPER_1", 2, 1, 26, 2)}},
        {26, 2, {dialog("IDS_CAMPAIGN_NEW_DIFFICULTY_TUTOR_ENEMY_1", 3, 0, 26, 3)}},
        {26, 3, {dialog("IDS_CAMPAIGN_NEW_DIFFICULTY_TUTOR_HELPER_2", 2, 1, 26, 4)}},
        {26, 4, {dialog("IDS_CAMPAIGN_NEW_DIFFICULTY_TUTOR_ENEMY_2", 3, 0, 26, 5)}},
        {26, 5, {dialog("IDS_CAMPAIGN_NEW_DIFFICULTY_TUTOR_ENEMY_3", 3, 0, 26, 6)}},
        {26, 6, {dialog("IDS_CAMPAIGN_NEW_DIFFICULTY_TUTOR_HELPER_3", 2, 1, 26, 7)}},
        {26, 7, {"Action layer.remove"}},
    };
    for (const Moment& expected : moments) {
        SCOPED_TRACE(std::to_string(expected.global) + "," + std::to_string(expected.local));
        ASSERT_NE(findRow(expected.global, expected.local), nullptr);
        EXPECT_EQ(moment(expected.global, expected.local), expected.operations);
    }
}

// The moments over the real conductor, with the server's batches.
class HintLessonSteps : public game_test::WrapperTest {
protected:
    void SetUp() override {
        WrapperTest::SetUp();
        tutorial = TutorialLogic::testing::create();
        ui::scripts::setRows(ui::scripts::hintLessonRows());
        ui::scripts::setPerformer(&recorder);
        ui::steps::testing::forgetAbandon();
    }
    void TearDown() override {
        ui::steps::stop();
        ui::scripts::setPerformer(nullptr);
        ui::scripts::setRows({});
        TutorialLogic::testing::remove();
        WrapperTest::TearDown();
    }
    void at(GlobalStepType global, uint32_t local) {
        proto_vantor::OwnerEnterResponse response;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "tutorial { campaign_tutorial { step: " + std::to_string(global + 1) + " } }", &response));
        ASSERT_TRUE(tutorial->load(response));
        tutorial->setLocalStep(int(local));
        game_test::takeActionTexts();
    }

    TutorialLogic* tutorial = nullptr;
    ActingRecorder recorder;
};

TEST_F(HintLessonSteps, TheHardBattlesSecondMomentReportsItAgainAndStartsItOver) {
    ASSERT_NO_FATAL_FAILURE(at(17, 1));
    EXPECT_TRUE(ui::steps::step({17, 2}));
    EXPECT_EQ(tutorial->getGlobalStep(), 17);
    EXPECT_EQ(tutorial->getLocalStep(), 0);
    EXPECT_EQ(game_test::takeActionTexts(), Lines{"9.1 step: 18"});
}

TEST_F(HintLessonSteps, TheNewDifficultyLessonRunsToItsEndWithoutCompletingTheMiniTutorial) {
    ASSERT_NO_FATAL_FAILURE(at(15, 0));
    tutorial->complete();
    ui::steps::startMiniTutorial(api::MiniTutorialType::NewCampaignDifficulty);
    const size_t before = inFlight().size();
    for (uint32_t local = 1; local <= 7; ++local)
        EXPECT_TRUE(ui::steps::step({26, local})) << local;
    runFrames(2);
    EXPECT_EQ(recorder.seen.back(), "Action layer.remove");
    EXPECT_EQ(tutorial->getGlobalStep(), 26);
    EXPECT_FALSE(tutorial->isMiniTutorialCompleted(int(api::MiniTutorialType::NewCampaignDifficulty)));
    EXPECT_EQ(inFlight().size(), before);
    EXPECT_EQ(game_test::takeActionTexts(), Lines{});
}

TEST_F(HintLessonSteps, TheIdleQuestsLessonCompletesItsMiniTutorialAtItsSecondMoment) {
    ASSERT_NO_FATAL_FAILURE(at(15, 0));
    tutorial->complete();
    ui::steps::startMiniTutorial(api::MiniTutorialType::IdleQuests);
    const size_t before = inFlight().size();
    EXPECT_TRUE(ui::steps::step({23, 1}));
    EXPECT_FALSE(tutorial->isMiniTutorialCompleted(int(api::MiniTutorialType::IdleQuests)));
    EXPECT_TRUE(ui::steps::step({23, 2}));
    EXPECT_TRUE(tutorial->isMiniTutorialCompleted(int(api::MiniTutorialType::IdleQuests)));
    ASSERT_EQ(inFlight().size(), before + 1);
    EXPECT_EQ(game_test::describe(batchOf(inFlight().back()).actions(0)).fields, "mini_tutorial_type: 3");
}

} // namespace
} // namespace tutorial_logic
