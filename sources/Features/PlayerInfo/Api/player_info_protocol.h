// How the player's profile screens tell the server about the settings, the
// avatar and invited friends (owner actions into the pending batch) and rename
// the player (a typed request). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace proto_vantor::invited_players {
enum ButtonType : int;
} // namespace proto_vantor::invited_players

namespace proto_vantor {
class OwnerSetNameResponse;
} // namespace proto_vantor

namespace player_info::api::protocol {

// The settings and the invitation actions read the loaded profile; without
// one they record nothing and report "PlayerProfile is not ready!".
void action_setSettings();
void action_chooseAvatar(uint32_t avatarNumber);
// The own account id invited `invitedPlayerId`.
void action_collectInvitedPlayerReward(const std::string& invitedPlayerId);
// `invitingPlayerId` invited the own account.
void action_trackInvitedPlayerJoined(const std::string& invitingPlayerId);
void action_trackInvitedPlayersButtonClicked(proto_vantor::invited_players::ButtonType button);

// The input is blocked while it runs and a failure restarts the game, so the
// callback only ever sees the parsed (empty) answer. The request's id, 0 when
// nothing was sent.
using SetNameCallback = std::function<void(const proto_vantor::OwnerSetNameResponse*)>;
uint32_t request_setName(const std::string& name, SetNameCallback callback);

} // namespace player_info::api::protocol
