// The player-profile wrappers: the settings and invitation actions read from
// an entered profile, what they do without one, the avatar action and the
// rename request.
#include "TolmarEngine/native/common/localization.h"
#include "sources/Features/PlayerInfo/Api/player_info_protocol.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <functional>

namespace {

namespace profile = player_info::api::protocol;
using proto_vantor::invited_players::ButtonType;
using test_support::logs;

constexpr int kUncategorized = 3, kInvitedPlayers = 27;

// An entered profile whose own account id is "own-7", with sound 40, music 70
// and only the game-events switch on.
class PlayerInfoWithProfile : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        proto_vantor::OwnerEnterResponse response;
        proto_vantor::PlayerInfo* info = response.mutable_profile()->mutable_player_info();
        info->set_account_id("own-7");
        info->mutable_settings()->set_sound(40);
        info->mutable_settings()->set_music(70);
        info->mutable_settings()->mutable_push_notifications()->set_game_events(true);
        beginSession();
        enterOwner(response);
        ASSERT_NE(PlayerProfile::getInstance(), nullptr);
    }
};

TEST_F(PlayerInfoWithProfile, SettingsAndInvitationsReadTheProfile) {
    const game_test::ActionCase cases[] = {
        {"settings in english",
         [] {
             ASSERT_TRUE(localization::setLanguage(0, false));
             profile::action_setSettings();
         },
         kUncategorized, 1,
         "settings { language: \"english\" music: 70 sound: 40 push_notifications { game_events: true } }"},
        // The own id stands on opposite sides of the two invitation messages.
        {"invitation reward", [] { profile::action_collectInvitedPlayerReward("friend-3"); }, kInvitedPlayers,
         2, "player_id: \"own-7\" invited_player_id: \"friend-3\""},
        {"joined", [] { profile::action_trackInvitedPlayerJoined("friend-3"); }, kInvitedPlayers, 1,
         "player_id: \"friend-3\" invited_player_id: \"own-7\""},
        {"copy link",
         [] {
             profile::action_trackInvitedPlayersButtonClicked(proto_vantor::invited_players::COPY_URL_BUTTON);
         },
         kInvitedPlayers, 3, "player_id: \"own-7\" button_type: 2"},
        {"share",
         [] {
             profile::action_trackInvitedPlayersButtonClicked(proto_vantor::invited_players::SHARE_BUTTON);
         },
         kInvitedPlayers, 3, "player_id: \"own-7\" button_type: 1"},
    };
    game_test::expectActions(cases);
}

class PlayerInfoWrappers : public game_test::WrapperTest {};

TEST_F(PlayerInfoWrappers, WithoutAProfileTheReadingActionsRecordNothingAndReport) {
    const std::string notReady = test_support::checkReport("!\"PlayerProfile is not ready!\"");
    logs().expectLog(notReady);
    const std::function<void()> wrappers[] = {
        [] { profile::action_setSettings(); },
        [] { profile::action_collectInvitedPlayerReward("friend-3"); },
        [] { profile::action_trackInvitedPlayerJoined("friend-3"); },
        [] { profile::action_trackInvitedPlayersButtonClicked(proto_vantor::invited_players::SHARE_BUTTON); },
    };
    for (const auto& wrapper : wrappers)
        wrapper();
    EXPECT_EQ(logs().count(notReady), 4u);
    // No uid was taken either.
    profile::action_chooseAvatar(5);
    const proto_vantor::ApplyOwnerActionRequest batch = takeBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(batch.actions(0).uid(), uint32_t(kBaseUid));
}

TEST_F(PlayerInfoWrappers, TheAvatarIsAPreInstalledOne) {
    const ActionCase cases[] = {
        {"avatar 5", [] { profile::action_chooseAvatar(5); }, kUncategorized, 10,
         "avatar_type: 1 pre_installed_avatar_num: 5"},
    };
    expectActions(cases);
}

TEST_F(PlayerInfoWrappers, RenamingPostsTheNameAndRestartsOnFailure) {
    const BlockingPostCase cases[] = {
        {"name",
         [&] {
             return post<proto_vantor::OwnerSetNameRequest, proto_vantor::OwnerSetNameResponse>(
                 [](profile::SetNameCallback cb) { return profile::request_setName("Iron Wolf", cb); });
         },
         "/proto_gs_api/owner/set_name", "name: \"Iron Wolf\""},
    };
    expectBlockingPosts(cases);
}

} // namespace
