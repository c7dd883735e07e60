// The unit-slot grid: markers per slot, numbers while empty, highlights and
// glows, hit tests by rectangle and by drag, the pages that take drops, and
// clearing.
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/View/BattleUnitSlots/BattleUnitSlotsView.h"
#include "tests/support/battle/battle_scene.h"

#include "TolmarEngine/native/math/Rect.h"

namespace battle_view_test {
namespace {

using battle::api::BattleUnitSlot;
using battle::view::BattleUnitSlotsView;
using battle_test::TestModeView;

// A page under the name the squad battles' page takes, as the only one of
// that name in this program.
class DropPage : public Page {};
PageCreatorOf<DropPage> gDropPage("KRUBattlePage");
class ElsewherePage : public Page {};
PageCreatorOf<ElsewherePage> gElsewherePage("SlotsElsewherePage");

class UnitSlotsViews : public battle_test::BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        view = &install();
        left = {BattleUnitSlot(0, 20.0f, 20.0f, battle::Team::Left),
                BattleUnitSlot(1, 20.0f, 80.0f, battle::Team::Left)};
        right = {BattleUnitSlot(0, 80.0f, 50.0f, battle::Team::Right)};
        grid().init(true, left, right, view);
        goTo("KRUBattlePage");
    }
    void goTo(const char* page) {
        page_manager::gotoPage(page);
        // The game root steps the pages; here the test does.
        for (int i = 0; i < 3; ++i)
            page_manager::update(kFrame);
        ASSERT_NE(page_manager::getCurrentPage(), nullptr);
        ASSERT_EQ(page_manager::getCurrentPage()->getName(), page);
    }
    BattleUnitSlotsView& grid() { return *view->getUnitSlotsView(); }
    static glm::vec2 centreOf(const UIElement* element) {
        const Rect<float> r = element->getScreenRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }

    TestModeView* view = nullptr;
    std::vector<BattleUnitSlot> left, right;
};

TEST_F(UnitSlotsViews, SlotsAreNamedNumberedAndWhiteWhileEmpty) {
    UIElement* first = grid().getSlotElement(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), String("Slot_0_0"));
    EXPECT_EQ(first->getGlobalZOrder(), 11);
    ASSERT_NE(first->getChild("Index"), nullptr);
    EXPECT_TRUE(first->getChild("Index")->isVisible());
    EXPECT_NE(grid().getSlotElement(0, 1), nullptr);
    UIElement* enemy = grid().getSlotElement(1, 0);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->getChild("Index"), nullptr) << "only the player's side is numbered";
    EXPECT_EQ(grid().getSlotElement(1, 1), nullptr);
}

TEST_F(UnitSlotsViews, HighlightsWhitenAndTheSecondGlows) {
    grid().setHighlight(&left[0], 1);
    grid().setHighlight(&left[1], 2);
    grid().refresh();
    EXPECT_EQ(grid().getSlotElement(0, 0)->getChild("Image"), nullptr) << "state 1 has no glow";
    UIElement* glow = grid().getSlotElement(0, 1)->getChild("Image");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getSize(), glm::vec2(BattleUnitSlotsView::kGlowWidth, BattleUnitSlotsView::kGlowHeight));
    EXPECT_EQ(glow->getSize(), glm::vec2(487.49997f, 227.49998f));
}

TEST_F(UnitSlotsViews, HitTestsTakeLeftAndTopEdgesOnly) {
    const Rect<float> r = grid().getSlotElement(0, 0)->getScreenRect();
    ASSERT_GT(r.w, 0.0f);
    EXPECT_EQ(grid().findSlot({r.x, r.y}, false), &left[0]);
    EXPECT_EQ(grid().findSlot({r.x + r.w * 0.5f, r.y + r.h * 0.5f}, false), &left[0]);
    EXPECT_NE(grid().findSlot({r.x + r.w, r.y + 1.0f}, false), &left[0]) << "the right edge is outside";
    EXPECT_NE(grid().findSlot({r.x + 1.0f, r.y + r.h}, false), &left[0]) << "the bottom edge is outside";
    EXPECT_EQ(grid().findSlot(centreOf(grid().getSlotElement(1, 0)), false), &right[0]);
}

TEST_F(UnitSlotsViews, DragsFindTheNearestPlayerSlotUpToTwoHundredPastTheMiddle) {
    const glm::vec2 near = centreOf(grid().getSlotElement(0, 1)) + glm::vec2(3.0f, -2.0f);
    EXPECT_EQ(grid().findSlot(near, true), &left[1]);
    const float middle = render::get()->getScreenSize().x * 0.5f;
    EXPECT_NE(grid().findSlot({middle + 199.0f, near.y}, true), nullptr);
    EXPECT_EQ(grid().findSlot({middle + 200.0f, near.y}, true), nullptr);
    EXPECT_NE(grid().findSlot(centreOf(grid().getSlotElement(1, 0)), true), &right[0])
        << "the enemy's slots take no drag";
}

TEST_F(UnitSlotsViews, OnlyTheBattlePagesTakeDropsAndAClearedGridNone) {
    const glm::vec2 centre = centreOf(grid().getSlotElement(0, 0));
    goTo("SlotsElsewherePage");
    EXPECT_EQ(grid().findSlot(centre, false), nullptr);
    goTo("KRUBattlePage");
    EXPECT_EQ(grid().findSlot(centre, false), &left[0]);
    grid().clear();
    EXPECT_EQ(grid().findSlot(centre, false), nullptr);
    EXPECT_EQ(grid().findSlot(centre, true), nullptr);
    for (const auto& [team, index] : {std::pair{0, 0}, {0, 1}, {1, 0}})
        EXPECT_EQ(grid().getSlotElement(team, index), nullptr) << team << " " << index;
}

} // namespace
} // namespace battle_view_test
