// The tutorial's KRU before-battle HUD of the second battle on a tablet
// screen (1024 × 768), compared with its committed golden: the army panel
// stays, start, close, help, formations and the auras are hidden.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/math/math_common.h"
#include "tests/sources/Features/Tutorial/UI/Battle/kru_battle_page_tutorial_fixture.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

namespace tutorial_battle_test {
namespace {

uint32_t gDraws = 0;
uint32_t fixedDraw() {
    gDraws = gDraws * 1664525u + 1013904223u;
    return gDraws;
}

class TutorialKRUFrame : public TutorialKRUPage {
protected:
    void adjustStart(app::InitParams& params) override {
        TutorialKRUPage::adjustStart(params);
        params.renderBackend = 1;
    }
    void SetUp() override {
        // The location's tiles and the effects are drawn from the random source.
        gDraws = 0;
        math::setRandomSource(fixedDraw);
        TutorialKRUPage::SetUp();
        frames.setFrameBracket([this](const auto& updateAndDraw) { tabletView.frame(updateAndDraw); });
    }
    void TearDown() override {
        TutorialKRUPage::TearDown();
        frames.setFrameBracket({});
        math::setRandomSource(nullptr);
    }

    OffscreenMetalView tabletView{std::make_shared<mtl::Device>(), 1024, 768};
};

TEST_F(TutorialKRUFrame, TheSecondBattlesBeforeBattleHUDWithItsControlsHidden) {
    // Only the compared frame is drawn.
    tabletView.device()->setMode(mtl::Device::Mode::Record);
    at(1, 19);
    ASSERT_NE(openTutorial(), nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    // The show effect's last row ends within three seconds.
    test_support::runShadingLast(*tabletView.device(), 180, [this] { frame(); });
    test_support::expectMatchesGolden(tabletView.lastPresented()->toImage(false), "tutorial_ui",
                                      "kru_before_battle_second_battle", 2);
}

} // namespace
} // namespace tutorial_battle_test
