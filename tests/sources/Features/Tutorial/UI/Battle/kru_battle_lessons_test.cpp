// The KRU opening battles' lessons: each moment's operations as the recording
// performer sees them, the tables' own rules (every moment has a row, dialogs
// lead ahead, every text exists, every name is registered), the artillery
// drag's choice of slots, and the real performer on the real page.
#include "sources/Features/Tutorial/UI/Battle/tutorial_battle_scripts.h"
#include "sources/Features/Tutorial/UI/Campaign/tutorial_campaign_pages.h"
#include "sources/Features/Tutorial/UI/Scripts/battle_lessons.h"
#include "sources/Features/Tutorial/UI/Widgets/tutorial_performer.h"
#include "sources/Features/Tutorial/UI/Widgets/tutorial_widgets.h"
#include "tests/sources/Features/Tutorial/UI/Battle/kru_battle_page_tutorial_fixture.h"
#include "tests/sources/Features/Tutorial/UI/lesson_text_keys.h"
#include "tests/support/base/paths.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace tutorial_battle_test {
namespace {

namespace scripts = tutorial_logic::ui::scripts;
namespace battle_scripts = tutorial_logic::ui::battle_scripts;
using scripts::Operation;
using scripts::OpKind;
using tutorial_logic::api::GameplayType;

std::string describe(const Operation& operation) {
    const std::string& target = operation.target;
    const std::string next =
        std::to_string(operation.next.global) + "," + std::to_string(operation.next.local);
    const std::string side = std::to_string(operation.speaker) + " " + std::to_string(operation.align);
    switch (operation.kind) {
    case OpKind::Dialog:
        return "dialog " + target + " " + side + " >" + next + (operation.shade ? "" : " noshade");
    case OpKind::Text:
        return "text " + target + " " + side + (operation.shade ? " shade" : "");
    case OpKind::Hand:
        return "hand " + target + " " + std::to_string(operation.align) + (operation.shade ? " shade" : "") +
               (operation.offset == glm::vec2(40.0f, 40.0f) ? " +40" : "");
    case OpKind::Next:
        return "next " + std::to_string(operation.next.global);
    case OpKind::NeedRemembered:
        return "needRemembered";
    case OpKind::Lower:
        return "lower";
    case OpKind::Require:
        return "require " + target;
    case OpKind::Raise:
        return "raise " + target;
    case OpKind::Highlight:
        return "highlight " + target;
    case OpKind::AllowInput:
        return "allow " + target;
    case OpKind::ClearInput:
        return "clear " + target;
    case OpKind::Remember:
        return "remember " + target;
    case OpKind::Action:
        return "action " + target;
    default:
        return "other " + target;
    }
}

// Every target is found but the slots of units already in place: the lineup
// of a new player, who has none of the lesson's units in yet.
class Describer : public scripts::Performer {
public:
    bool perform(const Operation& operation) override {
        seen.push_back(describe(operation));
        return operation.kind != OpKind::Require || !operation.target.starts_with("kru.placed");
    }
    Steps seen;
};

// The KRU script's last local step of each opening battle.
const std::map<tutorial_logic::api::GlobalStepType, uint32_t> kLastLocal = {
    {0, 6}, {1, 18}, {2, 17}, {3, 12}};

using Table = std::map<uint32_t, Steps>;

const Steps kVictory = {"hand victory.continue 3"};
const Steps kModeMap = {"action modemap.battleOpensCampaign", "raise modemap.battle",
                        "hand modemap.battle 2 shade +40"};
const Steps kCampaign = {"raise campaign.attack", "hand campaign.attack 3 shade"};
Steps pointed(const std::string& target, bool shade = true) {
    return {"highlight " + target, "clear " + target, "allow " + target,
            "hand " + target + " 3" + (shade ? " shade" : ""), "remember " + target};
}
Steps circled(const std::string& card) {
    return {"require battle.page",  "require " + card, "action battle.disableSlots",
            "action battle.circle", "raise " + card,   "hand " + card + " 3",
            "remember " + card};
}
Steps circledUnlessPlaced(const std::string& card, const std::string& placedSlot) {
    Steps steps = circled(card);
    steps.insert(steps.begin() + 1, "require " + placedSlot);
    return steps;
}
Steps startHand() {
    return {"highlight battle.startButton", "clear battle.startButton", "allow battle.startButton",
            "hand battle.startButton 3 shade"};
}
Steps afterRemembered(const std::string& key, const std::string& next) {
    return {"needRemembered", "lower", "dialog " + key + " 2 1 >" + next};
}
Steps operator+(Steps a, const Steps& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::map<tutorial_logic::api::GlobalStepType, Table> kLessons = {
    {0,
     {{1,
       {"require battle.page", "action battle.disableSlots",
        "dialog IDS_TUTORIAL_FIRST_BATTLE_HELPER_1 0 0 >0,2"}},
      {2, {"dialog IDS_TUTORIAL_FIRST_BATTLE_ENEMY_1 4 1 >0,3"}},
      {3,
       {"require battle.page", "require battle.startButton",
        "text IDS_TUTORIAL_FIRST_BATTLE_HELPER_2 2 0 shade", "raise battle.startButton",
        "hand battle.startButton 3"}},
      {4, {}},
      {5, kVictory},
      {6, {"next 1"}}}},
    {1,
     {{1, {"dialog IDS_TUTORIAL_SECOND_BATTLE_HELPER_1 1 0 >1,2"}},
      {2, kCampaign},
      {3, {}},
      {4, {"dialog IDS_TUTORIAL_SECOND_BATTLE_HELPER_2 2 1 >1,5"}},
      {5, circledUnlessPlaced("kru.tankCard", "kru.placedTankSlot")},
      {6, afterRemembered("IDS_TUTORIAL_SECOND_BATTLE_HELPER_3", "1,7")},
      {7, Steps{"require battle.page", "require kru.tankCard", "action battle.circle"} +
              pointed("kru.tankCard", false)},
      {8, afterRemembered("IDS_TUTORIAL_SECOND_BATTLE_HELPER_4", "1,9")},
      {9, pointed("kru.commandersTab")},
      {10, afterRemembered("IDS_TUTORIAL_SECOND_BATTLE_HELPER_5", "1,11")},
      {11, pointed("kru.commanderCard.bomber")},
      {12, Steps{"lower", "require battle.page"} + startHand()},
      {13, {}},
      {14,
       {"require battle.page", "action battle.pause",
        "dialog IDS_TUTORIAL_SECOND_BATTLE_HELPER_6 2 1 >1,15"}},
      {15, pointed("kru.orderCard.bomber")},
      {16, {"lower", "clear battle.page", "action battle.unpause"}},
      {17, kVictory},
      {18, {"next 2"}}}},
    {2,
     {{1, kModeMap},
      {2, {"dialog IDS_TUTORIAL_THIRD_BATTLE_HELPER_1 2 0 >2,3"}},
      {3, kCampaign},
      {4, {}},
      {5, {"dialog IDS_TUTORIAL_THIRD_BATTLE_HELPER_2 1 0 >2,6"}},
      {6, circled("kru.autoSelect")},
      {7, {"require battle.page", "needRemembered", "action kru.dragArtillery"}},
      {8, {"lower", "dialog IDS_TUTORIAL_THIRD_BATTLE_HELPER_4 1 0 >2,9"}},
      {9,
       Steps{"require battle.startButton", "action battle.disableSlots", "action battle.releaseFakeButton"} +
           startHand()},
      {10, {}},
      {11, Steps{"require kru.orderCard.healing", "action battle.pause"} + pointed("kru.orderCard.healing")},
      {12, {"clear battle.page", "lower", "action battle.unpause"}},
      {13, pointed("kru.orderCard.bomber", false)},
      {14, {"clear battle.page", "lower"}},
      {15, kVictory},
      {16, {"next 3"}},
      {17, {"clear battle.page", "lower"}}}},
    {3,
     {{1, kModeMap},
      {2, {"dialog IDS_TUTORIAL_FOURTH_BATTLE_HELPER_1 2 0 >3,3"}},
      {3, kCampaign},
      {4, {}},
      {5, {"dialog IDS_TUTORIAL_FOURTH_BATTLE_HELPER_2 2 1 >3,6"}},
      {6, circledUnlessPlaced("kru.infantryCard", "kru.placedInfantrySlot")},
      {7, Steps{"lower", "require battle.page", "action battle.disableSlots"} + startHand()},
      {8, {}},
      {9,
       {"require battle.page", "action battle.pause",
        "dialog IDS_TUTORIAL_FOURTH_BATTLE_HELPER_3 1 0 >3,10 noshade"}},
      {10, {"require battle.page", "action battle.unpause"}},
      {11, kVictory},
      {12, {"next 6"}}}},
};

class KRUBattleLessonRows : public ::testing::TestWithParam<tutorial_logic::api::GlobalStepType> {
protected:
    void SetUp() override {
        scripts::setRows(scripts::battleLessonRows());
        scripts::setPerformer(&describer);
    }
    void TearDown() override {
        scripts::setPerformer(nullptr);
        scripts::setRows({});
    }
    Describer describer;
};

TEST_P(KRUBattleLessonRows, EachMomentPerformsItsTableRow) {
    const tutorial_logic::api::GlobalStepType lesson = GetParam();
    for (const auto& [local, expected] : kLessons.at(lesson)) {
        SCOPED_TRACE(std::to_string(lesson) + "," + std::to_string(local));
        describer.seen.clear();
        EXPECT_TRUE(scripts::run({lesson, local}, GameplayType::KRU));
        EXPECT_EQ(describer.seen, expected);
    }
    EXPECT_EQ(kLessons.at(lesson).size(), kLastLocal.at(lesson)) << "a row for every local step from 1";
}

INSTANTIATE_TEST_SUITE_P(Lessons, KRUBattleLessonRows, ::testing::Values(0, 1, 2, 3));

TEST(KRUBattleLessonTables, DialogsLeadAheadNextsAreScriptedAndEveryKeyAndNameExists) {
    tutorial_logic::ui::registerBattlePages();
    tutorial_logic::ui::registerCampaignPages();
    const std::set<std::string> keys = tutorial_test::englishTextKeys();
    ASSERT_FALSE(keys.empty());
    const std::vector<scripts::Row> rows = scripts::battleLessonRows();
    for (const auto& lessonEnd : kLastLocal)
        for (uint32_t local = 1; local <= lessonEnd.second; ++local)
            EXPECT_TRUE(std::any_of(
                rows.begin(), rows.end(),
                [&](const scripts::Row& row) { return row.global == lessonEnd.first && row.local == local; }))
                << lessonEnd.first << "," << local;
    for (const scripts::Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.global) + "," + std::to_string(row.local));
        for (const Operation& operation : row.operations) {
            switch (operation.kind) {
            case OpKind::Dialog:
                EXPECT_EQ(operation.next.global, row.global);
                EXPECT_GT(operation.next.local, row.local);
                EXPECT_TRUE(tutorial_logic::api::localStepBelongs(row.global, GameplayType::KRU,
                                                                  operation.next.local));
                [[fallthrough]];
            case OpKind::Text:
                EXPECT_TRUE(keys.contains(operation.target)) << operation.target;
                break;
            case OpKind::Next:
                EXPECT_TRUE(scripts::hasScript(operation.next.global));
                break;
            case OpKind::Action:
                EXPECT_TRUE(scripts::hasAction(operation.target)) << operation.target;
                break;
            case OpKind::RunIf:
                EXPECT_EQ(operation.next.global, row.global);
                EXPECT_GT(operation.next.local, row.local);
                EXPECT_TRUE(scripts::hasLookup(operation.target)) << operation.target;
                break;
            case OpKind::NeedRemembered:
            case OpKind::Lower:
                break;
            default:
                EXPECT_TRUE(scripts::hasLookup(operation.target)) << operation.target;
            }
        }
    }
}

TEST(KRUBattleLessonTables, TheArtilleryDragPicksItsSlots) {
    using battle_scripts::SlotFacts;
    struct Case {
        const char* name;
        std::vector<SlotFacts> slots;
        std::optional<std::pair<int, int>> drag;
    };
    const Case cases[] = {
        {"slot 3 wins over a later artillery, 7 over 6",
         {{1, false}, {3, true}, {5, true}, {6, false}, {7, false}},
         std::pair{3, 7}},
        {"else the last artillery", {{2, true}, {4, true}, {6, false}, {7, true}}, std::pair{4, 6}},
        {"artillery in the back slots is no source", {{6, true}, {7, true}, {1, false}}, std::nullopt},
        {"no artillery", {{1, false}, {2, false}, {6, false}, {7, false}}, std::nullopt},
        {"no free back slot", {{3, true}, {6, true}, {7, true}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto drag = battle_scripts::chooseArtilleryDrag(c.slots);
        ASSERT_EQ(drag.has_value(), c.drag.has_value());
        if (drag) {
            EXPECT_EQ(drag->source, c.drag->first);
            EXPECT_EQ(drag->target, c.drag->second);
        }
    }
}

// The lessons' own rows over the real performer on the tutorial's KRU page.
class KRUBattleLessons : public TutorialKRUPage {
protected:
    void SetUp() override {
        TutorialKRUPage::SetUp();
        tutorial_logic::ui::widgets::install(tutorial_logic::ui::widgets::Pages::Variants);
        scripts::setRows(scripts::battleLessonRows());
        scripts::setPerformer(&tutorial_logic::ui::widgets::scriptPerformer());
    }
    void TearDown() override {
        tutorial_logic::ui::steps::setHighlighted(nullptr);
        TutorialKRUPage::TearDown();
        tutorial_logic::ui::widgets::uninstall();
    }
};

TEST_F(KRUBattleLessons, TheTankCardIsCircledRaisedAndPointedAtThenLoweredForTheNextDialog) {
    at(1, 4);
    KRUBattlePage_Tutorial* page = openTutorial();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    // The infantry in place, the tanks on their cards; in a lesson where a
    // placement asks for nothing.
    at(5, 0);
    battlefield()->clearUnitSlots(Team::Left);
    place(*page, 31, 1);
    at(1, 4);
    UIElement* card = page->getTankCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(page->getPlacedSlot(gameAPI::Unit::Type::Tank), nullptr) << "no tank in place";
    const int cardZ = card->getGlobalZOrder();

    ASSERT_TRUE(tutorial_logic::ui::steps::step({1, 5}));
    EXPECT_EQ(card->getGlobalZOrder(), cardZ + tutorial_logic::ui::lib::kLayerZ);
    EXPECT_EQ(tutorial_logic::ui::steps::getHighlighted(), card);
    const tutorial_logic::ui::lib::RectF target = tutorial_logic::ui::lib::testing::handTarget();
    EXPECT_EQ(glm::vec2(target.x, target.y), card->getAbsPos());
    EXPECT_NE(tutorial_logic::ui::lib::testing::overlay(), nullptr);
    EXPECT_TRUE(page->getUnitSlot(0)->isDisabled());
    String path;
    card->getPath(path, page->getRoot());
    ASSERT_FALSE(page->getForceInputEventElements().empty());
    EXPECT_EQ(page->getForceInputEventElements().back().path, path.data());

    ASSERT_TRUE(tutorial_logic::ui::steps::step({1, 6}));
    EXPECT_EQ(card->getGlobalZOrder(), cardZ);
    EXPECT_EQ(tutorial_logic::ui::steps::getHighlighted(), nullptr);
    frame();
    frame();
    EXPECT_FALSE(tutorial().isCompleted()) << "nothing abandoned";
}

TEST_F(KRUBattleLessons, WithoutArtilleryTheDragMomentGoesOnToTheStartButton) {
    at(2, 6);
    KRUBattlePage_Tutorial* page = openTutorial();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    tutorial_logic::ui::steps::setHighlighted(page->getAutoSelectButton());
    ASSERT_TRUE(tutorial_logic::ui::steps::step({2, 7}));
    EXPECT_EQ(tutorial().getLocalStep(), 9);
    const UIElement* start = find("__content.StartBtn");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(tutorial_logic::ui::lib::testing::handTarget().x, start->getAbsPos().x);
    frame();
    frame();
    EXPECT_FALSE(tutorial().isCompleted()) << "nothing abandoned";
}

// A player back in a battle he started and left finds the lesson's tanks, or
// its infantry, in the formation the server kept: the lesson goes on to its
// start button instead of pointing at a card that is not there.
TEST_F(KRUBattleLessons, AKeptFormationThatHoldsTheLessonsUnitsGoesOnToTheStartButton) {
    const struct {
        tutorial_logic::api::GlobalStepType lesson;
        uint32_t card;
        uint32_t start;
    } cases[] = {{1, 5, 12}, {3, 6, 7}};
    for (const auto& [lesson, card, start] : cases) {
        SCOPED_TRACE(lesson);
        at(lesson, card - 1);
        KRUBattlePage_Tutorial* page = openTutorial();
        ASSERT_NE(page, nullptr);
        ASSERT_NO_FATAL_FAILURE(waitUntilReady());
        const auto type = lesson == 1 ? gameAPI::Unit::Type::Tank : gameAPI::Unit::Type::Infantry;
        ASSERT_EQ(lesson == 1 ? page->getTankCard() : page->getInfantryCard(), nullptr);
        ASSERT_NE(page->getPlacedSlot(type), nullptr);
        ASSERT_TRUE(tutorial_logic::ui::steps::step({lesson, card}));
        EXPECT_EQ(tutorial().getLocalStep(), int(start));
        const UIElement* button = find("__content.StartBtn");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(tutorial_logic::ui::lib::testing::handTarget().x, button->getAbsPos().x);
        EXPECT_EQ(tutorial_logic::ui::steps::getHighlighted(), nullptr) << "no card remembered";
        frame();
        frame();
        EXPECT_FALSE(tutorial().isCompleted()) << "nothing abandoned";
    }
}

TEST_F(KRUBattleLessons, AMissingElementAbandonsTheLesson) {
    at(1, 14);
    ASSERT_NE(openTutorial(), nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    // Before the battle the HUD holds no order card.
    ASSERT_TRUE(tutorial_logic::ui::steps::step({1, 15}));
    EXPECT_FALSE(tutorial().isCompleted());
    frame();
    frame();
    EXPECT_TRUE(tutorial().isCompleted());
}

} // namespace
} // namespace tutorial_battle_test
