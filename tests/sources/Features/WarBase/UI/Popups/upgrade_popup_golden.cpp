// The upgrade popup in upgrade mode over the war base page (steel plant at
// level 1: its rows, the power with the next level's, the price and the
// upgrade button), drawn at a quarter of the tablet screen and compared with a
// committed golden.
#include "tests/sources/Features/WarBase/UI/Popups/main_loop_fixture.h"

#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "tests/support/engine/golden.h"

namespace main_loop_popups_test {
namespace {

TEST_F(MainLoopPopupTest, TheUpgradePopupOverTheBase) {
    rasterize();
    setLogicalScreen(1024, 768, kGoldenScreenCoef);
    enterBase();
    ASSERT_NE(open(), nullptr);
    ASSERT_NE(showUpgrade(Mode::Upgrade, Kind::SteelPlant, 2), nullptr);
    // Past the opening effect.
    runFrames(40);
    test_support::expectMatchesGolden(metalView.lastPresented()->toImage(false), "war_base",
                                      "upgrade_popup_mode1", 2);
}

} // namespace
} // namespace main_loop_popups_test
