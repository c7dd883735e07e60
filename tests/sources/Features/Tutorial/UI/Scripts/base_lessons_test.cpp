// The base lessons' rows as the interpreter hands them on: each moment's
// operations in order (what is raised, what takes input, where the hand
// points from, what is paused), what a missing element does, and the static
// checks of the tables against the step names and the bundle's English texts.
#include "sources/Features/Tutorial/UI/Scripts/base_lessons.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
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
using Ops = std::vector<std::string>;

constexpr GameplayType kAllTypes[] = {GameplayType::KRU, GameplayType::QOR, GameplayType::ZUL,
                                      GameplayType::VYX};

std::string vec(glm::vec2 v) {
    std::ostringstream text;
    text << "(" << v.x << "," << v.y << ")";
    return text.str();
}

// One operation as the tables write it.
std::string describe(const Operation& op) {
    const std::string shade = op.shade ? " shade" : "";
    switch (op.kind) {
    case OpKind::Dialog:
        return "dialog " + op.target + " " + std::to_string(op.speaker) + " " + std::to_string(op.align) +
               " -> " + std::to_string(op.next.global) + "," + std::to_string(op.next.local) + shade;
    case OpKind::Hand: {
        std::string hand = "hand " + op.target + " " + std::to_string(op.align) + shade;
        if (op.offset != glm::vec2(0.0f))
            hand += " +" + vec(op.offset);
        if (op.zOrder != -1)
            hand += (op.zFromTarget ? " z+" : " z") + std::to_string(op.zOrder);
        return hand;
    }
    case OpKind::Raise:
        return "raise " + op.target;
    case OpKind::Highlight:
        return "highlight " + op.target;
    case OpKind::AllowInput:
        return "allow " + op.target;
    case OpKind::ClearInput:
        return "clear " + op.target;
    case OpKind::Require:
        return "require " + op.target;
    case OpKind::Remember:
        return "remember " + op.target;
    case OpKind::NeedRemembered:
        return "need remembered";
    case OpKind::Lower:
        return "lower";
    case OpKind::Forget:
        return "forget";
    case OpKind::Next:
        return "next " + std::to_string(op.next.global);
    case OpKind::Report:
        return "report " + std::to_string(op.next.global);
    case OpKind::Action:
        return "action " + op.target;
    case OpKind::Circle:
        return "circle " + vec(op.centre) + " " + vec(op.size);
    default:
        return "other " + op.target;
    }
}

// What the real performer does with a missing name, and the remembered
// element: an optional operation on a missing name is left out, any other
// stops the row.
class Recorder : public scripts::Performer {
public:
    bool perform(const Operation& op) override {
        if (op.kind == OpKind::NeedRemembered && !remembered)
            return false;
        if (!op.target.empty() && missing.count(op.target) && op.kind != OpKind::Dialog) {
            if (!op.optional)
                return false;
            return true;
        }
        if (op.kind == OpKind::Remember)
            remembered = true;
        if (op.kind == OpKind::Lower || op.kind == OpKind::Forget)
            remembered = false;
        seen.push_back(describe(op));
        return true;
    }

    std::set<std::string> missing;
    bool remembered = false;
    Ops seen;
};

class BaseLessons : public testing::Test {
protected:
    void SetUp() override {
        scripts::setRows(scripts::baseLessonRows());
        scripts::setPerformer(&recorder);
    }
    void TearDown() override {
        scripts::setPerformer(nullptr);
        scripts::setRows({});
    }
    bool run(GlobalStepType global, GameplayType variant, uint32_t local) {
        recorder.seen.clear();
        return scripts::run({global, local}, variant);
    }

    Recorder recorder;
};

struct Moment {
    GlobalStepType global;
    GameplayType variant;
    uint32_t local;
    Ops ops;
};

TEST_F(BaseLessons, EachMomentHandsOnItsOperationsInOrder) {
    const std::string info = "unitInfo.";
    const Moment moments[] = {
        // The unit upgrade.
        {4, GameplayType::KRU, 1, {"dialog IDS_TUTORIAL_UPGRADE_UNIT_HELPER_1 2 0 -> 4,2 shade"}},
        {4,
         GameplayType::KRU,
         2,
         {"raise modemap.unitsInventory", "hand modemap.unitsInventory 2 shade +(20,20)",
          "remember modemap.unitsInventory"}},
        {4, GameplayType::KRU, 3, {"require modemap.page", "need remembered", "lower", "clear modemap.page"}},
        {4,
         GameplayType::KRU,
         4,
         {"allow unitsInventory.lessonCard", "hand unitsInventory.lessonCard 0 +(0,-60)",
          "remember unitsInventory.lessonCard"}},
        {4, GameplayType::KRU, 5, {"forget", "clear unitsInventory.page"}},
        {4, GameplayType::KRU, 6, {"dialog IDS_TUTORIAL_UPGRADE_UNIT_HELPER_2 2 0 -> 4,7 shade"}},
        {4,
         GameplayType::VYX,
         7,
         {"require unitInfo.params", "require unitInfo.upgradeCost", "require unitInfo.upgradeButton",
          "action unitInfo.countUpgradeTaps", "highlight unitInfo.params", "highlight unitInfo.upgradeCost",
          "highlight unitInfo.upgradeButton", "allow unitInfo.upgradeButton",
          "hand unitInfo.upgradeButton 2 shade"}},
        {4,
         GameplayType::KRU,
         8,
         {"require unitInfo.params", "require unitInfo.upgradeCost", "require unitInfo.upgradeButton",
          "clear unitInfo.params", "remember unitInfo.params", "lower", "remember unitInfo.upgradeCost",
          "lower", "remember unitInfo.upgradeButton", "lower",
          "dialog IDS_TUTORIAL_UPGRADE_UNIT_HELPER_3 2 1 -> 4,9 shade"}},
        {4,
         GameplayType::QOR,
         9,
         {"highlight unitInfo.equipButton", "action unitInfo.equipCallback", "allow unitInfo.equipButton",
          "hand unitInfo.equipButton 3 shade"}},
        {4,
         GameplayType::KRU,
         10,
         {"clear unitInfo.close", "allow unitInfo.close", "hand unitInfo.close 1 +(150,-60) z+100"}},
        {4, GameplayType::ZUL, 11, {"next 6"}},
        // The sandbox's opening, then the sandbox with the ZUL battle's panel.
        {5, GameplayType::KRU, 1, {"dialog IDS_TUTORIAL_SANDBOX_BEGIN_HELPER_1 2 0 -> 5,2 shade"}},
        {5, GameplayType::VYX, 2, {"action modemap.battleHand", "next 6"}},
        {6,
         GameplayType::QOR,
         1,
         {"require modemap.building1", "next 8", "clear modemap.page", "action modemap.enableSummon"}},
        {6,
         GameplayType::ZUL,
         3,
         {"require modemap.building1", "next 8", "clear modemap.page", "action modemap.enableSummon"}},
        {6,
         GameplayType::ZUL,
         4,
         {"action battle.pause", "action zul.showUnitTypes",
          "dialog IDS_ZUL_BATTLE_TUTORIAL_SANDBOX_HELPER_1_ZUL 2 1 -> 6,5 shade"}},
        {6, GameplayType::ZUL, 5, {"action zul.moveUnitTypes", "action battle.unpause"}},
        // The summon.
        {7, GameplayType::KRU, 1, {"dialog IDS_TUTORIAL_SUMMON_UNIT_HELPER_1 2 0 -> 7,2 shade"}},
        {7,
         GameplayType::KRU,
         2,
         {"allow modemap.building1", "hand modemap.building1 3 +(-100,60) z20",
          "remember modemap.building1"}},
        {7,
         GameplayType::KRU,
         4,
         {"highlight summon.summonButton", "allow summon.summonButton", "hand summon.summonButton 3 shade",
          "remember summon.summonButton"}},
        {7, GameplayType::KRU, 7, {"lower"}},
        {7, GameplayType::KRU, 8, {"hand presentation.closeButton 3"}},
        {7, GameplayType::KRU, 9, {"next 8"}},
        // The boss battle.
        {8, GameplayType::KRU, 1, {"dialog IDS_TUTORIAL_BOSS_BATTLE_HELPER_1 1 0 -> 8,2 shade"}},
        {8,
         GameplayType::KRU,
         2,
         {"action modemap.battleOpensCampaign", "raise modemap.battle",
          "hand modemap.battle 2 shade +(40,40)"}},
        {8, GameplayType::ZUL, 3, {"raise campaign.attack", "hand campaign.attack 3 shade"}},
        {8, GameplayType::KRU, 4, {}},
        {8, GameplayType::KRU, 5, {"dialog IDS_TUTORIAL_BOSS_BATTLE_ENEMY_1 5 1 -> 8,6 shade"}},
        {8,
         GameplayType::KRU,
         6,
         {"require battle.page", "action kru.disableSlotsForFreeCard", "raise kru.freeUnitCard",
          "hand kru.freeUnitCard 3 shade", "remember kru.freeUnitCard"}},
        {8,
         GameplayType::KRU,
         7,
         {"lower", "require battle.page", "action battle.enableSlots", "clear battle.page"}},
        {8,
         GameplayType::VYX,
         8,
         {"require battle.page", "dialog IDS_TUTORIAL_BOSS_BATTLE_ENEMY_2 2 0 -> 8,9",
          "action kru.enemyCommanderCircle", "action battle.pause", "action battle.enableSlots",
          "clear battle.page"}},
        {8,
         GameplayType::KRU,
         9,
         {"require battle.page", "action battle.unpause", "action battle.enableSlots", "clear battle.page"}},
        {8, GameplayType::KRU, 10, {"hand victory.continue 3"}},
        {8, GameplayType::QOR, 11, {"next 14", "action notifications.clearTutorialFlag"}},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(testing::Message() << m.global << "," << m.local << " type " << int(m.variant));
        recorder.remembered = true;
        EXPECT_TRUE(run(m.global, m.variant, m.local));
        EXPECT_EQ(recorder.seen, m.ops);
    }
}

// The moments that need a remembered element: the summon's wait for its
// popup and its result lower it and the result reports the boss battle to
// the server while the result still shows.
TEST_F(BaseLessons, TheSummonLowersWhatItRememberedAndReportsTheBossBattleAtItsResult) {
    recorder.remembered = true;
    EXPECT_TRUE(run(7, GameplayType::KRU, 3));
    EXPECT_EQ(recorder.seen, (Ops{"need remembered", "lower"}));
    recorder.remembered = true;
    EXPECT_TRUE(run(7, GameplayType::KRU, 5));
    EXPECT_EQ(recorder.seen, (Ops{"need remembered", "lower", "report 8"}));
    EXPECT_TRUE(run(7, GameplayType::KRU, 6));
    EXPECT_EQ(recorder.seen.back(), "remember summon.firstResultCard");
    EXPECT_EQ(recorder.seen[2], "hand summon.firstResultCard 0 shade +(0,-70)");

    for (const auto& [global, local] : {std::pair{7, 3u}, {7, 5u}, {4, 3u}}) {
        SCOPED_TRACE(testing::Message() << global << "," << local);
        recorder.remembered = false;
        EXPECT_FALSE(run(global, GameplayType::KRU, local)) << "nothing remembered";
    }
}

// "When there" and "if any" leave the moment running; a page or element the
// moment needs stops it.
TEST_F(BaseLessons, AMissingElementSkipsOnlyWhereTheLessonAllowsIt) {
    const struct {
        const char* what;
        GlobalStepType global;
        uint32_t local;
        std::set<std::string> missing;
        bool runs;
        Ops seen;
    } cases[] = {
        {"boss battle without a free slot",
         8,
         6,
         {"kru.freeUnitCard"},
         true,
         {"require battle.page", "action kru.disableSlotsForFreeCard"}},
        {"boss battle page not open", 8, 6, {"battle.page"}, false, {}},
        {"no presentation close button", 7, 8, {"presentation.closeButton"}, true, {}},
        {"the sandbox's opening off the mode map", 5, 2, {"modemap.battleHand"}, true, {"next 6"}},
        {"no summon building", 6, 1, {"modemap.building1"}, false, {}},
        {"no lesson card", 4, 4, {"unitsInventory.lessonCard"}, false, {}},
        {"no upgrade cost", 4, 7, {"unitInfo.upgradeCost"}, false, {"require unitInfo.params"}},
        {"no equip button", 4, 9, {"unitInfo.equipButton"}, false, {}},
        {"no victory popup", 8, 10, {"victory.continue"}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.missing = c.missing;
        EXPECT_EQ(run(c.global, GameplayType::KRU, c.local), c.runs);
        EXPECT_EQ(recorder.seen, c.seen);
    }
}

// The names of each lesson's local steps (none for 0 and the ZUL's unused 2).
const struct {
    GlobalStepType global;
    uint32_t last;
} kLessons[] = {{4, 11}, {5, 2}, {6, 5}, {7, 9}, {8, 11}};

TEST_F(BaseLessons, EveryLocalStepOfEveryGameplayTypeHasARow) {
    for (const auto& lesson : kLessons)
        for (const GameplayType type : kAllTypes)
            for (uint32_t local = 1; local <= lesson.last; ++local) {
                if (!tutorial_logic::api::localStepBelongs(lesson.global, type, local) ||
                    tutorial_logic::api::localStepName(lesson.global, local).ends_with("Unvalid"))
                    continue;
                EXPECT_NE(scripts::find(lesson.global, type, local), nullptr)
                    << lesson.global << "," << local << " type " << int(type);
            }
    // The sandbox's summon and ZUL help belong to their own gameplay types.
    EXPECT_EQ(scripts::find(6, GameplayType::KRU, 4), nullptr);
    EXPECT_FALSE(tutorial_logic::api::localStepBelongs(6, GameplayType::ZUL, 1));
}

TEST_F(BaseLessons, DialogsLeadAheadInTheirLessonAndNextGoesToAScriptedLesson) {
    for (const scripts::Row& row : scripts::getRows())
        for (const Operation& op : row.operations) {
            SCOPED_TRACE(testing::Message() << row.global << "," << row.local << " " << describe(op));
            if (op.kind == OpKind::Dialog) {
                EXPECT_EQ(op.next.global, row.global);
                EXPECT_GT(op.next.local, row.local);
                for (const GameplayType type : kAllTypes)
                    if ((!row.variant || *row.variant == type) &&
                        tutorial_logic::api::localStepBelongs(row.global, type, row.local))
                        EXPECT_TRUE(tutorial_logic::api::localStepBelongs(row.global, type, op.next.local));
            }
            if (op.kind == OpKind::Next || op.kind == OpKind::Report) {
                EXPECT_GT(op.next.global, row.global) << "lessons only move forward";
                EXPECT_TRUE(scripts::hasScript(op.next.global));
            }
        }
}

TEST_F(BaseLessons, EveryTextKeyHasAnEnglishText) {
    const std::set<std::string> keys = tutorial_test::englishTextKeys();
    size_t texts = 0;
    for (const scripts::Row& row : scripts::getRows())
        for (const Operation& op : row.operations)
            if (op.kind == OpKind::Dialog || op.kind == OpKind::Text) {
                ++texts;
                EXPECT_TRUE(keys.count(op.target)) << op.target;
            }
    EXPECT_EQ(texts, 9u);
}

} // namespace
