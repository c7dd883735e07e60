// The player info pieces other screens place: a player's avatar with his
// level, and the profile his info popup opens with. Main thread only; every
// element returned is new and without a parent.
#pragma once

#include "sources/CommonApi/PlayerInfo/AlienProfile.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

class UIElement;

namespace player_info::ui::lib {

// What "AnotherPlayerInfoPopup" shows: the player himself, or another player
// as he was when the screen took the copy.
struct ProfileInfo {
    std::string accountId;
    std::string name;
    uint32_t avatar = 0;
    uint32_t level = 1;
    uint32_t power = 0;
    bool own = false;
};

// "Avatar" with its "Frame" (gold from a campaign progress of 48) and
// "LevelBg" holding the level "Value"; a button a screen can give a tap.
// Avatars are numbered from 1; 0 is a player who never chose one.
UIElement* createAvatar(uint32_t avatarNumber, uint32_t level, uint32_t campaignProgress, const glm::vec2& pos,
                        float scale);
UIElement* createAvatar(const gameAPI::AlienProfile& profile, const glm::vec2& pos, float scale);
ProfileInfo getOwnProfileInfo();
ProfileInfo getProfileInfo(const gameAPI::AlienProfile& profile);

} // namespace player_info::ui::lib
