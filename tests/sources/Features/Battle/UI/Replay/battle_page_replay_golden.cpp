// The replay page as drawn on a tablet (1024 × 768) where its replay HUD first
// shows: the speed buttons once "ChangeHUD" has ended, over the replayed field
// with the squads' bars; compared with its golden.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/math/math_common.h"
#include "tests/sources/Features/Battle/UI/Replay/replay_page_fixture.h"
#include "tests/support/engine/golden.h"

namespace battle_replay_test {
namespace {

// The background's variants and the figures' animations, from a fixed
// sequence instead of the platform's generator, so every run draws the same.
uint32_t gDrawState = 0;

uint32_t fixedDraw() {
    gDrawState = gDrawState * 1664525u + 1013904223u;
    return gDrawState;
}

class ReplayPageFrames : public ReplayPageTest {
protected:
    void SetUp() override {
        gDrawState = 0;
        math::setRandomSource(fixedDraw);
        ReplayPageTest::SetUp();
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { view->frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        ReplayPageTest::TearDown();
        frames.setFrameBracket({});
        math::setRandomSource(nullptr);
    }

    std::unique_ptr<OffscreenMetalView> view =
        std::make_unique<OffscreenMetalView>(std::make_shared<mtl::Device>(), 1024, 768);
};

TEST_F(ReplayPageFrames, TheReplayHUD) {
    remember(recording->body);
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());
    // "ShowHUD" has ended before the start is tapped.
    runSeconds(1.3f);
    ASSERT_NO_FATAL_FAILURE(startReplay());
    test_support::expectMatchesGolden(view->lastPresented()->toImage(false), "battle_ui", "replay_hud", 2);
}

} // namespace
} // namespace battle_replay_test
