// The invite-friends feature as the mode map asks it. Least neighbour: the
// game holds no such feature, so get() answers null. Main thread only.
#pragma once

namespace player_info::api {

class InviteFriendsLogic {
public:
    static InviteFriendsLogic* get() { return nullptr; }
    // Re-evaluates whether the invite programme is open to the player.
    void refreshAvailability() {}
};

} // namespace player_info::api
