// What the leaderboard popups share: a kind's icon and texts, a ranking
// value as the list shows it, and a player's avatar with its level and an
// optional wreath. Main thread only; the name functions answer a buffer of
// their own that their next call overwrites, and every element returned is
// new and without a parent.
#pragma once

#include "sources/Features/Tops/Api/Tops.h"

#include "TolmarEngine/native/tools/TolmarString.h"

#include <glm/vec2.hpp>

#include <cstdint>

class UIElement;

namespace tops::ui::lib {

using TopType = api::Tops::TopType;

struct AvatarInfo {
    // From 1.
    uint32_t avatar = 0;
    // The player info library's frame kind.
    uint32_t frameKind = 0;
    uint32_t level = 0;
    // Of the whole avatar, wreath included.
    float scale = 1.0f;
    glm::vec2 position{0.0f};
};

struct WreathInfo {
    uint32_t backgroundColor = 0;
    uint32_t wreathColor = 0;
    float scale = 1.0f;
};

// The podium's colours of the first place, the second and any other.
struct PlaceColors {
    uint32_t wreathBackground;
    uint32_t wreath;
    uint32_t name;
};
PlaceColors placeColors(uint32_t place);

// "icon_top_<kind>".
const char* getIconName(TopType type);
// "IDS_TOPS_NAME_<KIND>" and "IDS_TOPS_REWARD_DESC_<KIND>".
const char* getNameKey(TopType type);
const char* getRewardDescKey(TopType type);
// The value; for the campaign progress "<stage>-<mission>", both from 1.
String getValueText(uint32_t value, TopType type);
// The zero-based stage index and the missions left into it, over the
// config's "campaign_missions_count" from its fourth entry on; stage 2 and
// mission 0 when the value lies past the listed stages.
void splitCampaignProgress(uint32_t value, uint32_t& stage, uint32_t& mission);
// The avatar at `info.position`; the wreath only when given.
UIElement* createAvatar(const AvatarInfo& info, const WreathInfo* wreath);

} // namespace tops::ui::lib
