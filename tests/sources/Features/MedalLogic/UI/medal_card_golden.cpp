// Frames of two medal cards over the placeholder art and the game fonts,
// compared with committed goldens: an epic card with a count of two and an
// ascended_plus_1 card with its numbered star.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "tests/sources/Features/MedalLogic/UI/medal_ui_fixture.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <memory>

namespace medal_ui_test {
namespace {

class MedalCardFrames : public MedalUITest {
protected:
    void SetUp() override {
        MedalUITest::SetUp();
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        MedalUITest::TearDown();
        frames.setFrameBracket({});
    }
    png_io::Image lastFrame() { return mView.lastPresented()->toImage(false); }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 600, 300};
};

TEST_F(MedalCardFrames, EpicWithCountAndNumberedStar) {
    keep(lib::card(Medal::Info(kArtaDef, Tier::Epic, 1, 0), false, false, glm::vec2(-140.0f, 0.0f), 2, 1.0f));
    keep(lib::card(Medal::Info(kArtaDef, Tier(11), 2, 0), false, false, glm::vec2(140.0f, 0.0f), 1, 1.0f));
    frame();
    test_support::expectMatchesGolden(lastFrame(), "medal_logic", "medal_cards", 2);
}

} // namespace
} // namespace medal_ui_test
