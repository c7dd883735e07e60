// The base defence battle HUD on a tablet screen, compared with its
// committed golden: at rest just after the start, with the spawn cost and
// the points held.
#include "tests/sources/Features/Battle/UI/ZUL/zul_page_fixture.h"
#include "tests/support/engine/golden.h"
#include "tests/support/engine/tablet_frame.h"

#include <gtest/gtest.h>

namespace zul_battle_page_golden {
namespace {

using namespace zul_page_test;

using ZULHUDFrame = test_support::TabletFrame<ZULPage>;

TEST_F(ZULHUDFrame, TheBattleHUDAtRestWithASpawnCostAndPoints) {
    setIntArray("summon_cost", {15});
    // Only the compared frame is drawn.
    tabletView.device()->setMode(mtl::Device::Mode::Record);
    ZULBattlePage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    // Held still where the HUD has come in and the waves not yet begun.
    battlefield()->setPaused(true);
    test_support::runShadingLast(*tabletView.device(), 2, [this] { frame(); });
    EXPECT_EQ(textOf(find("__content.SpawnButton.Align.Text")), "15");
    EXPECT_EQ(textOf(find("__content.SpawnButton.ResourcesPanel.Align.Text")), "100");
    test_support::expectMatchesGolden(tabletView.lastPresented()->toImage(false), "battle_ui",
                                      "zul_battle_hud", 2);
}

} // namespace
} // namespace zul_battle_page_golden
