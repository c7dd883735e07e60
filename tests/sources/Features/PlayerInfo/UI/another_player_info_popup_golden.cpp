// Another player's profile over the placeholder art and the game fonts: the
// header with five badges in their scroller, the alliance panel, and the
// second squad's tab selected with its two unit cards. Compared with its
// golden.
#include "tests/sources/Features/PlayerInfo/UI/player_info_ui_fixture.h"
#include "tests/support/game/popup_frame.h"

namespace player_info_ui_test {
namespace {

using ProfileFrame = game_test::PopupFrameTest<PlayerInfoUITest>;

TEST_F(ProfileFrame, BadgesAndTheFeatureSquadTab) {
    ProfileInfo info = player_info::ui::lib::makeProfileInfo(other);
    using Type = gameAPI::resource::Type;
    info.badges = {{Type::RatingArenaFirstPlaceBadge, 3},
                   {Type::BadgeLoginDaysInRow, 12},
                   {Type::BadgeCampaignDiff1, 1},
                   {Type::BadgeCampaignDiff2, 1},
                   {Type::BadgeAscendedPlus5Units, 2}};
    info.featureTabName = "IDS_TOPS_NAME_TANKS_POWER";
    info.featureTitle = "IDS_TOPS_NAME_TANKS_POWER";
    info.featureUnits.assign(info.units.begin(), info.units.begin() + 2);
    ASSERT_TRUE(
        PopupPage::show(player_info::ui::AnotherPlayerInfoPopup::getPageName(), Page::Params(info), nullptr));
    expectGolden(60, "player_info_ui", "another_player_feature_tab", 2);
}

} // namespace
} // namespace player_info_ui_test
