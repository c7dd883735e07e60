// How every screen draws a player: the profile record another player's
// profile opens with, the avatar with its frame and level, badges, the
// language flag code, the on/off switch and the separator line. Main thread
// only; every element returned is new and without a parent.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Resources/resource.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIElement;

namespace alliances::api {
class Alliance;
} // namespace alliances::api

namespace player_info::ui::lib {

// The atlases of the avatars, badges and profile art: screens that draw
// them load both.
inline const std::vector<std::string> kAtlases = {"player_profile", "rating_arena"};

// Everything a profile shows, copied by value into popup parameters.
struct ProfileInfo {
    bool isOwn = false;
    // Cleared by alliance screens, so the profile does not offer the alliance again.
    bool canVisitAlliance = true;
    std::string accountId;
    std::string displayName;
    // Empty when the profile names none: the header then leaves the row out.
    std::string server;
    std::string languageCode;
    uint32_t avatar = 0;
    uint32_t level = 0;
    uint64_t experience = 0;
    uint32_t vipLevel = 0;
    uint64_t overallPower = 0;
    uint64_t basePower = 0;
    // Without a campaign place the stage and mission mean nothing, and the
    // header leaves the stage out.
    bool hasCampaignPlace = false;
    // Zero-based.
    uint32_t stageIndex = 0;
    uint32_t mission = 0;
    gameAPI::Resources badges;
    std::vector<gameAPI::Commander> commanders;
    std::vector<gameAPI::EquippedUnit> units;
    // An optional second squad on a tab of its own; the makers leave it empty.
    std::string featureTabName;
    std::string featureTitle;
    std::vector<gameAPI::EquippedUnit> featureUnits;
    std::vector<std::shared_ptr<gameAPI::Commander>> featureCommanders;
    std::shared_ptr<alliances::api::Alliance> alliance;
};

ProfileInfo makeOwnProfileInfo();
ProfileInfo makeProfileInfo(const gameAPI::AlienProfile& profile);

// ---- Tables
// "EN" for language 0 to "TR" for 17; "ZZ" from 18 on.
const char* languageCode(int language);
// "badge_unit_faction_random" for anything but a listed badge.
const char* badgeIconName(gameAPI::resource::Type type);
// The badges that show their amount: 63, 216, 217 and 218.
bool isCountedBadge(gameAPI::resource::Type type);
// Avatars 1 to 28; any other number draws "icon_avatar_empty_tops".
std::string avatarIconName(uint32_t number);
// 225 (gold) from the zero-based stage index 48 on, else 227 (none).
gameAPI::resource::Type avatarFrameByStage(uint32_t stageIndex);
const char* avatarFrameIconName(gameAPI::resource::Type frame);

// ---- Builders
// "_white_4x4_" of 757 × 2 at (0, y).
UIElement* separator(float y);
// "On" and "Off" buttons over "switch_rect_bg_406x111": each tap flips the
// value and calls back with the new one.
UIElement* switcher(const glm::vec2& pos, const char* titleKey, std::function<void(bool)> callback,
                    bool initialValue);
// A normal button of `color` with the icon at its left and the localized
// label of `labelArea` in white bold at its right.
UIElement* iconButton(const char* name, int color, const char* icon, const char* key,
                      const glm::vec2& labelArea, uint32_t labelSize, std::function<void()> onClick,
                      const glm::vec2& pos);
// A 100 × 100 holder with the resource's hint: "Icon" and, for a counted
// badge above 1, the amount on "badge_numbers_bkg".
UIElement* badge(gameAPI::resource::Type type, uint64_t amount, bool withBackground, float scale);
// "Avatar" (a button a screen can give a tap) with its "Frame" and
// "LevelBg" holding the level "Value", scaled by scale × 0.8.
UIElement* avatar(uint32_t number, gameAPI::resource::Type frame, uint32_t level, const glm::vec2& pos,
                  float scale);
// The profile's avatar number, the frame of its stage and its level.
UIElement* avatar(const gameAPI::AlienProfile& profile, const glm::vec2& pos, float scale);

} // namespace player_info::ui::lib
