// How a typed request treats the player's input while it runs. Constants
// only, any thread.
#pragma once

namespace gameAPI::protocol {

enum class InputPolicy : int {
    // Input blocked; the busy indicator fades in after 0.3 s.
    BlockInput = 0,
    // Input blocked; the indicator fades in after 2.5 s.
    BlockInputLateIndicator = 1,
    // Nothing blocked or shown.
    Background = 2,
};

} // namespace gameAPI::protocol
