// The least of the player info library that the arenas' lists ask: another
// player's avatar as a tappable element, and the profile parameter of the
// other player's info popup. Main thread only; builders return elements
// without a parent.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/PlayerInfo/AlienProfile.h"

#include <glm/vec2.hpp>

#include <cstdint>

class UIElement;

namespace player_info::ui::lib {

// What "AnotherPlayerInfoPopup" shows of a profile.
struct ProfileInfo {
    String accountId;
    String name;
    uint32_t avatar = 0;
    uint32_t level = 0;
    uint32_t power = 0;
};

// "Avatar" with its "Frame" and "LevelBg" holding the level "Value".
UIElement* createAvatar(const gameAPI::AlienProfile& profile, const glm::vec2& pos, float scale);
ProfileInfo getProfileInfo(const gameAPI::AlienProfile& profile);

} // namespace player_info::ui::lib
