// The pieces the single arena's screens share: the translucent strips behind
// headers and captions, the common or gold arena badge, the start-of-season
// dialog and the lateness warning. Main thread only; every element returned
// is new and without a parent, the caller owns it.
#pragma once

#include "sources/CommonApi/Resources/resource.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <vector>

class UIElement;

namespace gameAPI {
class Feature;
} // namespace gameAPI

namespace single_arena::api {
class SingleArena;
class SingleArenaTournament;
} // namespace single_arena::api

namespace single_arena::ui::lib {

// "ScaledPanel" of (width, 32) and of (width, 49).
UIElement* createScaledPanel(float width, const glm::vec2& pos, uint32_t color, float alpha);
UIElement* createTallScaledPanel(float width, const glm::vec2& pos, uint32_t color, float alpha);
// "PremiumPanel": the arena's name on a tinted strip as wide as the name.
UIElement* createArenaTypeMarker(bool premium, const glm::vec2& pos);

// The gold arena's look of an effects layer: its "Glow" and "Glow2" tinted
// and brought to z order 0. Answers the layer's "Rays", where the caller
// starts the rays, or null (changing nothing) when one of the three is
// missing.
UIElement* applyGoldGlows(UIElement* fx);

// Collects the season reward as it opens (nothing when the feature is not
// there); its confirm shows the whole reward in "RewardPopup".
void showStartSeasonPopup();
void showLatenessWarningPopup();

// ---- Building blocks of the arena's screens

ui_lib::text::Info textStyle(Font::Name font, Font::Size size, uint32_t color);
// The image `sprite` named after it, tinted `argb`, added to `parent`.
UIElement* addImage(UIElement* parent, const char* sprite, const glm::vec2& pos, uint32_t argb = 0xFFFFFFFFu);
// An empty element following the parent's size, added to `parent`.
UIElement* addScreen(UIElement* parent, const char* name);
// "CloseBtn" at (34, 32) from the top right, running `onClose`.
UIElement* addCloseButton(UIElement* parent, std::function<void()> onClose);
// "HaveResourcesPanel" with the player's amounts of `types` at `pos` from the top right.
UIElement* addHaveResources(UIElement* parent, const std::vector<gameAPI::resource::Type>& types,
                            const glm::vec2& pos);
// The feature while the context holds it, else null.
api::SingleArena* feature();

// The mode map's campaign requirement hint, which this group cannot link;
// the game root installs it.
using RequirementHint = void (*)(gameAPI::Feature& feature);
void setCampaignRequirementHint(RequirementHint hint);
// Nothing until a hint is installed.
void showCampaignRequirementHint(gameAPI::Feature& feature);

// The row `name` at `pos`: the arena point icon, and "+amount" in `font`
// beside it, centred together on `pos`.
UIElement* createPointsRow(const char* name, uint32_t amount, const glm::vec2& pos, Font::Name font);

// ---- Participants

// The look of a participant's place, by rank = min(index, 3).
struct RankLook {
    uint32_t glow;
    uint32_t number;
    const char* cup;
};
const RankLook& rankLook(uint32_t index);
// The points a participant shows: his arena points, with this round's once
// known (the player's own at once, an enemy's when his battle has ended).
int64_t shownPoints(const api::SingleArenaTournament& tournament, uint32_t index);
// What beating participant `index` is worth at most this round.
int rewardFor(const api::SingleArenaTournament& tournament, uint32_t index);
// The choice's countdown, never above the round's own time for it.
int64_t selectCountdown(const api::SingleArenaTournament& tournament);

} // namespace single_arena::ui::lib
