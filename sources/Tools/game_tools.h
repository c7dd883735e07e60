// The game's shared tools brought up and down in the order the game root
// needs: game sprites on their queue, UI affector wrappers, resource packs,
// then the sound effects manager; down in the reverse order. Main thread only,
// inside the engine's life (after its start, before its stop).
#pragma once

namespace game_tools {

inline constexpr int kGameEffectsQueue = 11;
inline constexpr int kUIEffectsQueue = 12;

// The two queues must exist.
void start();
void stop();

} // namespace game_tools
