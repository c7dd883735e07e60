// The player's gameplay type as the game model reads it (1 QOR, 2 ZUL, 3 VYX;
// 0 without a player profile). The player profile installs its source at
// start-up. Main thread only.
#pragma once

namespace gameAPI::player_gameplay {

constexpr int kQOR = 1;
constexpr int kZUL = 2;
constexpr int kVYX = 3;

using Source = int (*)();
// Null uninstalls.
void setSource(Source source);
// The installed source's answer; 0 without one.
int getType();

} // namespace gameAPI::player_gameplay
