// The level-up popup for level 2 with its reward, and the rate-us question
// with its third star pressed, over the placeholder art and the game fonts.
// Compared with their goldens.
#include "sources/Features/PlayerInfo/UI/ProfileNewLevelPopup.h"
#include "sources/Features/PlayerInfo/UI/RateUsPopup.h"
#include "tests/sources/Features/PlayerInfo/UI/player_info_ui_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/popup_frame.h"

namespace player_info_ui_test {
namespace {

using PlayerPopupFrame = game_test::PopupFrameTest<PlayerInfoUITest>;

TEST_F(PlayerPopupFrame, LevelUpToTwo) {
    game_test::installConfigText(
        38, "<key>required_exp</key><array><integer>0</integer><integer>100</integer><integer>250</integer>"
            "</array><key>rewards</key><array><dict><key>reward_type</key><string>resource</string>"
            "<key>resource_info</key><dict><key>resource_type</key><string>gold</string><key>count</key>"
            "<integer>50</integer></dict></dict></array>");
    ASSERT_TRUE(
        PopupPage::show(player_info::ui::ProfileNewLevelPopup::getPageName(), Page::Params(2u), nullptr));
    expectGolden(60, "player_info_ui", "level_up_2", 2);
}

TEST_F(PlayerPopupFrame, RateUsWithTheThirdStarPressed) {
    ASSERT_TRUE(PopupPage::show(player_info::ui::RateUsPopup::getPageName(), nullptr));
    run(60);
    UIElement* stars = find(topPopup(), "Skin.Paper.Stars");
    ASSERT_NE(stars, nullptr);
    test_support::touchAt(test_support::screenCentre(childrenOf(stars).at(2)), 0);
    expectGolden(2, "player_info_ui", "rate_us_three_stars", 2);
}

} // namespace
} // namespace player_info_ui_test
