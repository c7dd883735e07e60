// The KRU battle HUD on a tablet screen (1024 × 768), compared with its
// committed golden: held paused just after the start, both sides hit, a
// fifth of a second into the bars' catch-up, so each team bar and each hit
// squad's bar shows the stretch its back bar still has to close.
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/UI/SquadUI/BattleHealthBar.h"
#include "tests/sources/Features/Battle/UI/KRU/kru_page_fixture.h"
#include "tests/support/engine/golden.h"
#include "tests/support/engine/tablet_frame.h"

#include <gtest/gtest.h>

namespace kru_battle_page_test {
namespace {

using KRUHUDFrame = test_support::TabletFrame<KRUPage>;

TEST_F(KRUHUDFrame, TheBattleHUDWithACatchUpStretch) {
    // Only the compared frame is drawn.
    tabletView.device()->setMode(mtl::Device::Mode::Record);
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    battlefield()->setPaused(true);
    for (const auto& [team, health] :
         {std::pair{battle::Team::Left, 70.0f}, std::pair{battle::Team::Right, 40.0f}})
        battlefield()->getUnits(team, -1, false).at(0)->setHealth(health);
    // Halfway through the catch-up at 60 frames a second.
    const int frames =
        int((battle::ui::BattleHealthBar::kCatchUpStart + battle::ui::BattleHealthBar::kCatchUpEnd) * 0.5f *
                60.0f +
            0.5f);
    test_support::runShadingLast(*tabletView.device(), frames, [this] { frame(); });
    test_support::expectMatchesGolden(tabletView.lastPresented()->toImage(false), "battle_ui",
                                      "kru_battle_hud", 2);
}

} // namespace
} // namespace kru_battle_page_test
