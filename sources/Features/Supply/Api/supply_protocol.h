// How the supply feature tells the server that the player collected the
// supply reward (an owner action into the pending batch). Main thread only.
#pragma once

namespace supply::api::protocol {

void action_collectSupplyReward();

} // namespace supply::api::protocol
