// The leader's view of the own alliance over the placeholder art and the
// game fonts: the member list by rank, with the member menu of the vice
// leader open over the shade. Compared with its golden.
#include "tests/sources/Features/Alliances/UI/alliance_info_popup_fixture.h"
#include "tests/support/game/popup_frame.h"

namespace alliance_info_popup_test {
namespace {

using InfoFrame = game_test::PopupFrameTest<InfoPopup>;

TEST_F(InfoFrame, LeaderWithTheMemberMenuOpen) {
    ASSERT_NO_FATAL_FAILURE(enter(1));
    ASSERT_NO_FATAL_FAILURE(open(Page::Params(Alliances::get()->getOwnAlliance())));
    ASSERT_NO_FATAL_FAILURE(answerMembers("own", 1, kNow - 3 * 3600));
    test_support::tap(row(1));
    ASSERT_TRUE(popup->isMenuOpen());
    expectGolden(30, "alliances_ui", "info_member_menu", 2);
}

// On the tablet's screen the close button stands in the top right corner,
// and a touch there closes the popup.
TEST_F(InfoFrame, TheCloseButtonInTheCornerClosesIt) {
    ASSERT_NO_FATAL_FAILURE(enter(3));
    ASSERT_NO_FATAL_FAILURE(open(Page::Params(Alliances::get()->getOwnAlliance())));
    run(30);
    const UIElement* close = find("CloseBtn");
    ASSERT_NE(close, nullptr);
    const glm::vec2 centre = test_support::screenCentre(close);
    EXPECT_GT(centre.x, 1024.0f - 100.0f);
    EXPECT_LT(centre.y, 100.0f);
    test_support::tapOnScreen(close);
    run(60);
    EXPECT_EQ(page_manager::findPopup(AllianceInfoPopup::kPageName), nullptr);
}

} // namespace
} // namespace alliance_info_popup_test
