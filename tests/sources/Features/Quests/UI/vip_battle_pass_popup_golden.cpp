// The VIP battle pass popup with six checkpoints, the first collected and the
// points halfway to the third, after its opening, over the placeholder art and
// the game fonts, compared with its golden.
#include "tests/sources/Features/Quests/UI/vip_battle_pass_popup_fixture.h"
#include "tests/support/game/popup_frame.h"

namespace battle_pass_test {
namespace {

using VipBattlePassFrame = game_test::PopupFrameTest<VipBattlePassPopupTest>;

TEST_F(VipBattlePassFrame, TheTrackWithSixCheckpoints) {
    ASSERT_NO_FATAL_FAILURE(enter({10, 20, 30, 40, 50, 60}, 25));
    ASSERT_TRUE(VipBattlePass::get()->collectReward(0, false));
    // Past the opening effect at 60 frames a second.
    ASSERT_NE(open(), nullptr);
    expectGolden(30, "quests_ui", "vip_battle_pass_track", 2);
}

} // namespace
} // namespace battle_pass_test
