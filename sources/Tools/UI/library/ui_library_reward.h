// The reward cards of the UI library: everything a reward holds laid out as a
// grid of cards (commanders, units, medals, equipment, resources, slides),
// with optional lock and collected marks. Main thread only; every builder
// returns a new element without a parent, which the caller attaches.
#pragma once

#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <glm/vec2.hpp>

#include <functional>

class UIElement;

namespace ui_lib::reward {

// 0 no lock; 1 a small lock bottom right; 2 a large faded lock in the middle;
// 3 neither lock nor collected mark.
enum class LockedType : int { None = 0, Small = 1, Large = 2, NoMarks = 3 };
// 1 dims the card and ticks it; any other value puts the donor marker.
enum class CollectedType : int { Marker = 0, Tick = 1 };

// The cards of the item kinds whose looks belong to their own features
// (commanders, units, medals, equipment): a card of one item at scale 1, and
// a back of the compact pile (colour tag, scale, angle). Each feature's UI
// library installs its kind's at start-up; without them a plain 256 × 256
// card carrying "Faction" and "Type" children stands in.
struct CardBuilders {
    std::function<UIElement*(const gameAPI::RewardItem& item)> card;
    std::function<UIElement*(int colorTag, float scale, float angle)> back;
};
// Empty builders remove the kind's.
void setCardBuilders(gameAPI::RewardItem::Type kind, CardBuilders builders);
// Whether the kind's cards are its feature's rather than the plain ones.
bool hasCardBuilders(gameAPI::RewardItem::Type kind);
// The card of one commander, unit, medal or equipment item: the installed
// builder's, else the plain stand-in, whose unit and commander cards carry
// "Card.Faction" and "Card.Type", the others "Faction" and "Type".
UIElement* itemCard(const gameAPI::RewardItem& item);

// The card of a military operation's slides, `amount` of them at `scale`,
// with its hint, and which resource kinds a reward's cards leave out unless
// the hidden ones are asked for. The faction campaign's and the rewards'
// UIs install them at start-up; without them a reward shows no slide card
// and leaves out no kind. Empty removes the hook.
void setSlideCardBuilder(std::function<UIElement*(unsigned amount, float scale)> builder);
void setResourceSkipped(std::function<bool(gameAPI::resource::Type)> skipped);

// Null (reported) for a locked type above 3.
UIElement* available(const gameAPI::Reward& reward, bool expanded, bool showCounts, float scale,
                     const glm::vec2& pos, int perRow, LockedType locked, float columnExtra, float rowExtra,
                     bool includeHidden, CollectedType collected);
UIElement* availableMini(const gameAPI::Reward& reward, const glm::vec2& pos, int perRow, LockedType locked,
                         float rowExtra);
UIElement* availableAt(const gameAPI::Reward& reward, const glm::vec2& pos, int perRow, LockedType locked,
                       bool showCounts, bool includeHidden, float scale);

// Null for kinds that are no badge or avatar frame.
UIElement* createBadgeCard(gameAPI::resource::Type type, const glm::vec2& pos, float scale);
UIElement* createAvatarFrameCard(gameAPI::resource::Type type, const glm::vec2& pos, float scale);

} // namespace ui_lib::reward
