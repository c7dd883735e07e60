// The VIP battle pass popup with six checkpoints, the first collected and the
// points halfway to the third, after its opening, over the placeholder art and
// the game fonts, compared with its golden.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "tests/sources/Features/Quests/UI/vip_battle_pass_popup_fixture.h"
#include "tests/support/engine/golden.h"

#include <memory>

namespace battle_pass_test {
namespace {

class VipBattlePassFrame : public VipBattlePassPopupTest {
protected:
    void SetUp() override {
        VipBattlePassPopupTest::SetUp();
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        frame();
        frames.setFrameBracket({});
        VipBattlePassPopupTest::TearDown();
    }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 768};
};

TEST_F(VipBattlePassFrame, TheTrackWithSixCheckpoints) {
    ASSERT_NO_FATAL_FAILURE(enter({10, 20, 30, 40, 50, 60}, 25));
    ASSERT_TRUE(VipBattlePass::get()->collectReward(0, false));
    // Past the opening effect at 60 frames a second.
    ASSERT_NE(open(), nullptr);
    test_support::runShadingLast(*mView.device(), 30, [this] { frame(); });
    test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), "quests_ui",
                                      "vip_battle_pass_track", 2);
}

} // namespace
} // namespace battle_pass_test
