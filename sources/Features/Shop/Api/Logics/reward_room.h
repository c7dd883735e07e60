// Whether the player's units and commanders inventories have room for what
// a shop reward gives, each item counted by its count. Main thread only;
// plain answers.
#pragma once

namespace gameAPI {
class Reward;
}

namespace shop::api::reward_room {

bool unitsFit(const gameAPI::Reward& reward);
// False without a commanders inventory when the reward gives commanders.
bool commandersFit(const gameAPI::Reward& reward);

} // namespace shop::api::reward_room
