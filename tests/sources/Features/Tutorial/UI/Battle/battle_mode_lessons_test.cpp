// The QOR, ZUL and VYX battle lessons' rows: what each moment shows, read
// through a describing performer, and the checks that hold the tables
// together (every moment of the modes' ranges has a row, dialogs lead
// forward inside their mode, every lesson change has a script, every text key
// is in the bundle's English texts and every name is registered by the
// modes' page variants).
#include "sources/Features/Tutorial/Api/tutorial_step.h"
#include "sources/Features/Tutorial/UI/Battle/KRU/KRUBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/QOR/QORBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/VYX/VYXBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/ZUL/ZULBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Campaign/tutorial_campaign_pages.h"
#include "sources/Features/Tutorial/UI/Scripts/battle_mode_lessons.h"
#include "tests/sources/Features/Tutorial/UI/lesson_text_keys.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace scripts = tutorial_logic::ui::scripts;
using scripts::Operation;
using scripts::OpKind;
using tutorial_logic::api::GameplayType;
using tutorial_logic::api::GlobalStepType;
using Described = std::vector<std::string>;

// The names the rows share with the KRU lessons, whose pages (the mode map,
// the campaign page, the victory debriefing) register them.
std::string describe(const Operation& op) {
    std::ostringstream text;
    switch (op.kind) {
    case OpKind::Dialog:
        text << "dialog " << op.target << " s" << op.speaker << " a" << op.align << " ->(" << op.next.global
             << "," << op.next.local << ")";
        break;
    case OpKind::Hand:
        text << "hand " << op.target << " c" << op.align;
        if (op.offset != glm::vec2(0.0f))
            text << " +(" << op.offset.x << "," << op.offset.y << ")";
        break;
    case OpKind::Require:
        text << "require " << op.target;
        break;
    case OpKind::Raise:
        text << "raise " << op.target;
        break;
    case OpKind::Highlight:
        text << "highlight " << op.target;
        break;
    case OpKind::AllowInput:
        text << "allow " << op.target;
        break;
    case OpKind::ClearInput:
        text << "clear " << op.target;
        break;
    case OpKind::Remember:
        text << "remember " << op.target;
        break;
    case OpKind::Lower:
        text << "lower";
        break;
    case OpKind::Next:
        text << "next " << op.next.global;
        break;
    case OpKind::Action:
        text << "do " << op.target;
        break;
    default:
        text << "kind " << int(op.kind) << " " << op.target;
        break;
    }
    if ((op.kind == OpKind::Dialog || op.kind == OpKind::Hand) && !op.shade)
        text << " noshade";
    if (op.optional)
        text << " ?";
    return text.str();
}

class Describer : public scripts::Performer {
public:
    bool perform(const Operation& operation) override {
        seen.push_back(describe(operation));
        return true;
    }
    Described seen;
};

struct Moment {
    GlobalStepType global;
    uint32_t local;
    Described shows;
};

class BattleModeLessons : public ::testing::Test {
protected:
    void SetUp() override {
        scripts::setRows(scripts::battleModeLessonRows());
        scripts::setPerformer(&describer);
    }
    void TearDown() override {
        scripts::setPerformer(nullptr);
        scripts::setRows({});
    }
    // What the moment shows; "no row" when it has none.
    Described shown(GlobalStepType global, GameplayType variant, uint32_t local) {
        describer.seen.clear();
        if (!scripts::find(global, variant, local))
            return {"no row"};
        EXPECT_TRUE(scripts::run({global, local}, variant));
        return describer.seen;
    }
    void expectMoments(GameplayType variant, const std::vector<Moment>& moments) {
        for (const Moment& moment : moments)
            EXPECT_EQ(shown(moment.global, variant, moment.local), moment.shows)
                << "(" << moment.global << ", " << moment.local << ")";
    }

    Describer describer;
};

const Described kModeMapBattle = {"do modemap.battleOpensCampaign", "raise modemap.battle",
                                  "hand modemap.battle c2 +(40,40)"};
const Described kModeMapCampaignBattle = {"do modemap.battleStartsCampaign", "highlight modemap.battle",
                                          "clear modemap.battle", "allow modemap.battle",
                                          "hand modemap.battle c2 +(40,40)"};
const Described kCampaignAttack = {"raise campaign.attack", "hand campaign.attack c3"};
const Described kVictoryHand = {"hand victory.continue c3 noshade"};
const Described kSpawnDrag = {"require qor.firstOrderCard", "do qor.spawnDrag"};
const Described kNothing = {};

TEST_F(BattleModeLessons, TheQORLessonsOfTheSecondThirdAndFourthBattles) {
    const std::vector<Moment> moments = {
        {1, 20, {"dialog IDS_TUTORIAL_SECOND_BATTLE_HELPER_EXP_1 s2 a0 ->(1,21)"}},
        {1, 21, {"dialog IDS_TUTORIAL_SECOND_BATTLE_HELPER_EXP_2 s2 a0 ->(1,22)"}},
        {1, 22, kModeMapCampaignBattle},
        {1, 23, {"highlight qor.startButton", "clear qor.startButton", "allow qor.startButton"}},
        {1, 24, {"hand qor.startButton c3"}},
        {1, 25, {"clear qor.page ?"}},
        {1, 26, {"clear qor.page ?"}},
        {1, 27, kSpawnDrag},
        {1, 28, kNothing},
        {1, 29, kVictoryHand},
        {1, 30, {"next 2"}},
        {2, 19, kModeMapBattle},
        {2, 20, {"dialog IDS_TUTORIAL_THIRD_BATTLE_HELPER_1 s2 a0 ->(2,21)"}},
        {2, 21, kCampaignAttack},
        {2, 22, kNothing},
        {2, 23, kSpawnDrag},
        {2, 24, kNothing},
        {2, 25, kVictoryHand},
        {2, 26, {"next 3"}},
        {3, 14, kModeMapBattle},
        {3, 15, {"dialog IDS_TUTORIAL_FOURTH_BATTLE_HELPER_1 s2 a0 ->(3,16)"}},
        {3, 16, kCampaignAttack},
        {3, 17, kNothing},
        {3, 18, kSpawnDrag},
        {3, 19, kNothing},
        {3, 20, kVictoryHand},
        {3, 21, {"next 6"}},
        // The KRU lessons' own moments are not the QOR player's.
        {1, 5, {"no row"}},
        {3, 24, {"no row"}},
    };
    expectMoments(GameplayType::QOR, moments);
}

TEST_F(BattleModeLessons, TheZULLessonOfTheFourthBattle) {
    const std::vector<Moment> moments = {
        {3, 23, kNothing},
        {3, 24, {"do zul.pause", "dialog IDS_TUTORIAL_FOURTH_BATTLE_HELPER_1_ZUL s2 a1 ->(3,25)"}},
        {3,
         25,
         {"highlight zul.spawnButton", "clear zul.spawnButton", "allow zul.spawnButton",
          "hand zul.spawnButton c3", "remember zul.spawnButton"}},
        {3, 26, {"lower", "clear zul.page", "do zul.unpause"}},
        {3,
         27,
         {"do zul.removeHint", "do zul.pause",
          "dialog IDS_TUTORIAL_FOURTH_BATTLE_HELPER_2_ZUL s1 a1 ->(3,28)"}},
        {3,
         28,
         {"do zul.removeHint", "clear zul.page", "highlight zul.spawnButtonReady",
          "allow zul.spawnButtonReady", "hand zul.spawnButtonReady c3", "remember zul.spawnButtonReady"}},
        {3, 29, {"do zul.removeHint", "lower", "clear zul.page", "do zul.unpause"}},
        {3, 30, kNothing},
        {3, 31, {"do zul.removeHint", "do zul.mergeDrag", "do zul.pause"}},
        {3, 32, {"do zul.removeHint", "do zul.refreshView", "do zul.unpause"}},
        {3,
         33,
         {"do zul.removeHint", "do zul.pause",
          "dialog IDS_TUTORIAL_FOURTH_BATTLE_HELPER_3_ZUL s2 a1 ->(3,34)"}},
        {3, 34, {"do zul.unpause"}},
        {3, 35, kVictoryHand},
        {3, 36, {"next 6"}},
        {3, 18, {"no row"}},
        {3, 40, {"no row"}},
    };
    expectMoments(GameplayType::ZUL, moments);
}

TEST_F(BattleModeLessons, TheVYXLessonOfTheFourthBattle) {
    const std::vector<Moment> moments = {
        {3, 38, {"dialog IDS_TUTORIAL_SECOND_BATTLE_HELPER_EXP_1 s2 a0 ->(3,39)"}},
        {3, 39, {"dialog IDS_TUTORIAL_SECOND_BATTLE_HELPER_EXP_2 s2 a0 ->(3,40)"}},
        {3, 40, kModeMapCampaignBattle},
        {3,
         41,
         {"do vyx.startButtonStartsCampaign", "highlight vyx.startButton", "clear vyx.startButton",
          "allow vyx.startButton"}},
        {3, 42, {"hand vyx.startButton c0"}},
        {3,
         43,
         {"highlight vyx.startElement", "clear vyx.startElement", "allow vyx.startElement",
          "hand vyx.startElement c0"}},
        {3, 44, {"do vyx.hideStartElement", "clear vyx.page"}},
        {3, 45, {"next 6"}},
        {3, 24, {"no row"}},
    };
    expectMoments(GameplayType::VYX, moments);
}

// ---- The tables' own checks

struct ModeRange {
    GlobalStepType global;
    GameplayType variant;
    uint32_t first;
    uint32_t last;
};
constexpr ModeRange kModeRanges[] = {
    {1, GameplayType::QOR, 20, 30}, {2, GameplayType::QOR, 19, 26}, {3, GameplayType::QOR, 14, 21},
    {3, GameplayType::ZUL, 23, 36}, {3, GameplayType::VYX, 38, 45},
};

TEST_F(BattleModeLessons, EveryNamedMomentOfTheModesHasARowAndEveryRowIsItsModes) {
    for (const ModeRange& range : kModeRanges)
        for (uint32_t local = range.first; local <= range.last; ++local) {
            EXPECT_NE(scripts::find(range.global, range.variant, local), nullptr)
                << "(" << range.global << ", " << local << ") of mode " << int(range.variant);
            EXPECT_NE(tutorial_logic::api::localStepName(range.global, local),
                      "Local step: " + std::to_string(local));
        }
    for (const scripts::Row& row : scripts::getRows()) {
        ASSERT_TRUE(row.variant.has_value()) << "(" << row.global << ", " << row.local << ")";
        EXPECT_TRUE(tutorial_logic::api::localStepBelongs(row.global, *row.variant, row.local))
            << "(" << row.global << ", " << row.local << ") lies outside mode " << int(*row.variant);
    }
}

TEST_F(BattleModeLessons, DialogsLeadForwardInsideTheirModeAndLessonChangesHaveScripts) {
    for (const scripts::Row& row : scripts::getRows())
        for (const Operation& op : row.operations) {
            if (op.kind == OpKind::Dialog) {
                EXPECT_EQ(op.next.global, row.global) << op.target;
                EXPECT_GT(op.next.local, row.local) << op.target;
                EXPECT_NE(scripts::find(op.next.global, *row.variant, op.next.local), nullptr) << op.target;
            }
            if (op.kind == OpKind::Next) {
                EXPECT_GT(op.next.global, row.global);
                EXPECT_TRUE(scripts::hasScript(op.next.global)) << op.next.global;
            }
        }
}

TEST_F(BattleModeLessons, EveryTextKeyIsInTheBundlesEnglishTexts) {
    const std::set<std::string> keys = tutorial_test::englishTextKeys();
    for (const scripts::Row& row : scripts::getRows())
        for (const Operation& op : row.operations)
            if (op.kind == OpKind::Dialog || op.kind == OpKind::Text)
                EXPECT_TRUE(keys.contains(op.target)) << op.target;
}

TEST_F(BattleModeLessons, EveryNameIsRegisteredByThePageVariants) {
    tutorial_logic::ui::registerBattlePages();
    tutorial_logic::ui::registerCampaignPages();
    tutorial_logic::ui::registerQORBattlePage_Tutorial();
    tutorial_logic::ui::registerZULBattlePage_Tutorial();
    tutorial_logic::ui::registerVYXBattlePage_Tutorial();
    for (const scripts::Row& row : scripts::getRows())
        for (const Operation& op : row.operations) {
            if (op.target.empty() || op.kind == OpKind::Dialog || op.kind == OpKind::Text)
                continue;
            const bool registered =
                op.kind == OpKind::Action ? scripts::hasAction(op.target) : scripts::hasLookup(op.target);
            EXPECT_TRUE(registered) << op.target << " at (" << row.global << ", " << row.local << ")";
        }
}

} // namespace
