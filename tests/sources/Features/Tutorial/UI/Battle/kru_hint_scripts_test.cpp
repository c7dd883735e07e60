// The arrangement hints on the tutorial's KRU page: which slots count as
// artillery in front, where the drag hint drags and what its tap runs, the
// check of a changed arrangement, and the hint rows' page actions over the
// lessons' own rows.
#include "TolmarEngine/native/graphics/Render.h"
#include "sources/Features/Battle/View/BattleUnitSlots/BattleUnitSlotsView.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Tutorial/UI/Battle/KRU/kru_hint_scripts.h"
#include "sources/Features/Tutorial/UI/Scripts/hint_lessons.h"
#include "sources/Features/Tutorial/UI/tutorial_lookups.h"
#include "tests/sources/Features/Tutorial/UI/Battle/kru_battle_page_tutorial_fixture.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_action_performer.h"
#include "tests/support/engine/touches.h"

#include <map>
#include <optional>

namespace tutorial_battle_test {
namespace {

namespace kru_hints = tutorial_logic::ui::kru_hints;
namespace lib = tutorial_logic::ui::lib;
namespace scripts = tutorial_logic::ui::scripts;

class KRUHints : public TutorialKRUPage {
protected:
    // The six-unit squad's page with only these units (slot number: uid).
    KRUBattlePage_Tutorial* openArranged(const std::map<int, uint32_t>& units) {
        KRUBattlePage_Tutorial* page = openTutorial("attack/six_ussr_squad.textproto");
        if (!page)
            return nullptr;
        waitUntilReady();
        arrange(units);
        return page;
    }
    void arrange(const std::map<int, uint32_t>& units) {
        battle::api::BattleUnitSlotsBase& slots = *battlefield()->getUnitSlots();
        for (int number = 1; number <= int(slots.getSlots(Team::Left).size()); ++number)
            slots.setUnit(Team::Left, slot(number), nullptr);
        for (const auto& [number, uid] : units)
            slots.setUnit(Team::Left, slot(number), &record(uid)->getUnit());
    }
    // A slot the view lacks counts as the view's centre.
    static glm::vec2 onScreen(int number) {
        const UIElement* element =
            battle::view::getBattlefieldView()->getUnitSlotsView()->getSlotElement(0, number - 1);
        const float scale = battle::view::getBattlefieldView()->getScale();
        return (element ? element->getAbsCenter() : glm::vec2(0.0f)) * scale +
               render::get()->getScreenSize() * 0.5f;
    }
};

// The squad: 51 T-34, 52 infantry, 53 SU-76 (artillery), 54 KV-1,
// 55 Panzer IV, 56 leFH 18 (artillery).
TEST_F(KRUHints, ArtilleryInFrontNeedsArtilleryInSlotOneOrTwoAndAnotherKindBehind) {
    struct Case {
        const char* name;
        std::map<int, uint32_t> units;
        std::optional<std::pair<int, int>> found;
    };
    const Case cases[] = {
        {"the squad's own order", {{1, 51}, {2, 52}, {3, 53}, {4, 54}, {5, 55}, {6, 56}}, std::nullopt},
        {"artillery first", {{1, 53}, {2, 52}, {4, 54}}, std::pair{1, 4}},
        {"artillery second", {{2, 56}, {3, 51}}, std::pair{2, 3}},
        {"both front slots artillery", {{1, 53}, {2, 56}, {3, 54}, {5, 55}}, std::pair{1, 3}},
        {"only artillery behind", {{1, 53}, {3, 56}}, std::nullopt},
        {"nothing behind", {{1, 53}, {2, 51}}, std::nullopt},
        {"empty", {}, std::nullopt},
    };
    at(16, 3);
    ASSERT_NE(openArranged({}), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange(c.units);
        const std::optional<kru_hints::ArtilleryInFront> found = kru_hints::findArtilleryInFront();
        ASSERT_EQ(found.has_value(), c.found.has_value());
        if (found) {
            EXPECT_EQ(found->artillerySlot, c.found->first);
            EXPECT_EQ(found->otherSlot, c.found->second);
        }
    }
}

TEST_F(KRUHints, TheDragHintDragsTheFrontArtilleryBackOrSlotOneToSevenAndItsTapRunsTheNextMoment) {
    at(16, 4);
    KRUBattlePage_Tutorial* page = openArranged({{1, 51}, {2, 52}, {3, 54}});
    ASSERT_NE(page, nullptr);
    kru_hints::DragPath path = kru_hints::dragHintPath(*page);
    EXPECT_EQ(path.from, onScreen(1));
    EXPECT_EQ(path.to, onScreen(7)) << "six slots here: the seventh is the view's centre";

    arrange({{2, 53}, {3, 51}, {4, 54}});
    path = kru_hints::dragHintPath(*page);
    EXPECT_EQ(path.from, onScreen(2));
    EXPECT_EQ(path.to, onScreen(3));

    ASSERT_TRUE(kru_hints::showDragHint(16));
    EXPECT_NE(lib::testing::hand(), nullptr);
    UIElement* skip = lib::testing::skipButton();
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->getParent(), page->getRoot());
    EXPECT_EQ(skip->getGlobalZOrder(), 2000000);
    ASSERT_TRUE(test_support::tapElement(skip));
    EXPECT_EQ(recorder.seen, Steps{"16,5"});
    EXPECT_EQ(lib::testing::hand(), nullptr);
}

TEST_F(KRUHints, TheArrangementCheckRepeatsTheDragHintOrEndsTheHint) {
    struct Case {
        const char* name;
        GlobalStepType hint;
        std::map<int, uint32_t> units;
        GlobalStepType after;
        Steps seen;
        bool dragHand;
    };
    const Case cases[] = {
        {"still in front", 16, {{1, 53}, {3, 51}}, 16, {}, true},
        {"moved back", 16, {{1, 51}, {3, 53}}, 14, {}, false},
        {"moved back in the hard battle's hint", 19, {{1, 51}, {3, 53}}, 17, {"17,1"}, false},
        {"another lesson", 15, {{1, 53}, {3, 51}}, 15, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at(c.hint, 4);
        ASSERT_NE(openArranged(c.units), nullptr);
        lib::addHand(find("__content.StartBtn"), 0, false, -1);
        tutorial_logic::ui::steps::checkArrangement(c.hint);
        EXPECT_EQ(tutorial().getGlobalStep(), c.after);
        EXPECT_EQ(recorder.seen, c.seen);
        EXPECT_EQ(lib::testing::hand() != nullptr, c.dragHand) << "the earlier hand goes";
        if (c.dragHand)
            EXPECT_EQ(tutorial().getLocalStep(), 4) << "the local step stays";
    }
}

TEST_F(KRUHints, TheHintsThirdMomentAsksToMoveFrontArtilleryOrEndsTheHint) {
    scripts::setRows(scripts::hintLessonRows());
    tutorial_test::ActionPerformer performer;
    scripts::setPerformer(&performer);
    struct Case {
        std::map<int, uint32_t> units;
        GlobalStepType after;
        Steps seen;
    };
    const Case cases[] = {
        {{{1, 53}, {3, 51}},
         16,
         {"", "kru.releaseHint", "kru.artilleryDialog", "IDS_TUTORIAL_AFTER_WARBASE_HINT_3_HELPER_1"}},
        {{{1, 51}, {2, 52}}, 14, {"", "kru.releaseHint", "kru.artilleryDialog"}},
    };
    for (const Case& c : cases) {
        at(16, 19);
        ASSERT_NE(openArranged(c.units), nullptr);
        at(16, 2);
        performer.seen.clear();
        EXPECT_TRUE(tutorial_logic::ui::steps::step({16, 3}));
        EXPECT_EQ(tutorial().getGlobalStep(), c.after);
        EXPECT_EQ(performer.seen, c.seen);
    }
}

TEST_F(KRUHints, TheHintsFirstMomentsPointAtTheFreeCardAndItsLastEndsTheHint) {
    scripts::setRows(scripts::hintLessonRows());
    tutorial_test::ActionPerformer performer;
    scripts::setPerformer(&performer);
    at(19, 19);
    ASSERT_NE(openArranged({{1, 51}, {2, 52}}), nullptr);
    at(19, 0);
    performer.seen.clear();
    EXPECT_TRUE(tutorial_logic::ui::steps::step({19, 1}));
    EXPECT_EQ(performer.seen,
              (Steps{"battle.page", "kru.freeUnitCard", "IDS_TUTORIAL_AFTER_WARBASE_HINT_2_HELPER_1"}));

    // Without a highlighted control the end lets the drag hint go.
    at(19, 4);
    ASSERT_TRUE(kru_hints::showDragHint(19));
    tutorial_logic::ui::steps::setHighlighted(nullptr);
    EXPECT_TRUE(tutorial_logic::ui::steps::step({19, 5}));
    EXPECT_EQ(tutorial().getGlobalStep(), 17);
    EXPECT_EQ(lib::testing::skipButton(), nullptr);
    EXPECT_EQ(lib::testing::hand(), nullptr);
}

} // namespace
} // namespace tutorial_battle_test
