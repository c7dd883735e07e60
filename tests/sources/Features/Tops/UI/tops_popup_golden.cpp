// The leaderboards popup over the placeholder art and the game fonts: the
// campaign progress with its leader on the podium for forty days, so the
// leader's badge shows, the list below and the player's pinned row. Compared
// with its golden.
#include "tests/sources/Features/Tops/UI/tops_popup_fixture.h"
#include "tests/support/game/popup_frame.h"

namespace tops_ui_test {
namespace {

using TopsFrame = game_test::PopupFrameTest<TopsPopupTest>;

TEST_F(TopsFrame, PodiumWithTheLeadersBadge) {
    TopsPopup* popup = openTops();
    ASSERT_NE(popup, nullptr);
    auto response = top(20, 150);
    response.mutable_top()->set_first_place_since(uint64_t(kNow - 40 * 86400));
    ASSERT_NO_FATAL_FAILURE(answerTop(response));
    expectGolden(10, "tops_ui", "podium_with_badge", 2);
}

} // namespace
} // namespace tops_ui_test
