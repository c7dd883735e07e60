#include "sources/Features/PlayerInfo/Api/player_info_protocol.h"

#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"
#include "sources/Profile/PlayerProfile.h"

#include <utility>

namespace player_info::api::protocol {
namespace {

namespace game = gameAPI::protocol;

// The loaded profile; null, after the profile's report, without one.
PlayerProfile* readyProfile() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!profile)
        TOLMAR_SOFT_ASSERT(!"PlayerProfile is not ready!");
    return profile;
}

// The own account id; false, after the profile's report, without a profile.
bool ownAccountId(std::string& id) {
    PlayerProfile* profile = readyProfile();
    if (profile)
        id = profile->getAccount().getAccountId().data();
    return profile != nullptr;
}

proto_vantor::invited_players::InvitedPlayerActions* invitedPlayersActions() {
    return game::createOwnerUserAction()->mutable_invited_players_actions();
}

} // namespace

void action_setSettings() {
    if (PlayerProfile* profile = readyProfile())
        profile->getSettings().recordAction();
}

void action_chooseAvatar(uint32_t avatarNumber) {
    proto_vantor::ChooseAvatar* choose =
        game::createOwnerUserAction()->mutable_uncategorized_actions()->mutable_choose_avatar();
    choose->set_avatar_type(proto_vantor::PRE_INSTALLED);
    choose->set_pre_installed_avatar_num(avatarNumber);
}

void action_collectInvitedPlayerReward(const std::string& invitedPlayerId) {
    std::string ownId;
    if (!ownAccountId(ownId))
        return;
    auto* collect = invitedPlayersActions()->mutable_collect_reward_for_invited_player();
    collect->set_player_id(ownId);
    collect->set_invited_player_id(invitedPlayerId);
}

void action_trackInvitedPlayerJoined(const std::string& invitingPlayerId) {
    std::string ownId;
    if (!ownAccountId(ownId))
        return;
    auto* joined = invitedPlayersActions()->mutable_track_invited_player_joined();
    joined->set_player_id(invitingPlayerId);
    joined->set_invited_player_id(ownId);
}

void action_trackInvitedPlayersButtonClicked(proto_vantor::invited_players::ButtonType button) {
    std::string ownId;
    if (!ownAccountId(ownId))
        return;
    auto* clicked = invitedPlayersActions()->mutable_track_invited_players_button_clicked();
    clicked->set_player_id(ownId);
    clicked->set_button_type(button);
}

uint32_t request_setName(const std::string& name, SetNameCallback callback) {
    proto_vantor::OwnerSetNameRequest request;
    request.set_name(name);
    return game::_request<proto_vantor::OwnerSetNameResponse>(
        std::move(callback), "/proto_gs_api/owner/set_name", request, game::InputPolicy::BlockInput, true);
}

} // namespace player_info::api::protocol
