// How every screen draws a medal: the medal card with its badges, stars and
// the flare of high tiers, the face-down card and the tinted shirt, the tier
// helpers, and the inventory item that opens the medal's info popup. Main
// thread only; every builder returns a new element without a parent, which
// the caller owns; strings are returned by value.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/Units/Unit.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class UIElement;

namespace medal_logic::ui::lib {

// The card's view of one medal; 24, 110 and 6 stand for "any" in filters.
struct MedalInfo {
    gameAPI::Medal::Type type = gameAPI::Medal::Type::Num;
    gameAPI::Medal::Tier tier = gameAPI::Medal::Tier::Num;
    gameAPI::Unit::Faction faction = gameAPI::Unit::Faction::Num;
    uint32_t grade = 0;

    MedalInfo() = default;
    MedalInfo(gameAPI::Medal::Type type, gameAPI::Medal::Tier tier, gameAPI::Unit::Faction faction,
              uint32_t grade);
    // The faction is the type's.
    explicit MedalInfo(const gameAPI::Medal::Info& info);
    explicit MedalInfo(const gameAPI::Medal& medal);
};

// ---- Tier helpers, by medal tier (forwarded to the equipment tier + 1)
gameAPI::Equip::Tier toEquipTier(gameAPI::Medal::Tier tier);
uint32_t getTierTextColor(gameAPI::Medal::Tier tier);
uint32_t getTierDarkColor(gameAPI::Medal::Tier tier);
// "#rrggbb".
std::string getTierColorHex(gameAPI::Medal::Tier tier);
uint32_t getTierGlowColor(gameAPI::Medal::Tier tier);
std::string getCardBackgroundImage(gameAPI::Medal::Tier tier);
// `hasBadge` tells whether the tier has a plus badge.
std::string getPlusBadgeImage(gameAPI::Medal::Tier tier, bool& hasBadge);
// The first tier drawn with the single numbered star.
gameAPI::Medal::Tier getAscendedStarsTier();
// Every grade collected since ascended_plus; 0 below getAscendedStarsTier().
// Memoised until the medals config changes.
uint32_t getAscendedStarCount(gameAPI::Medal::Tier tier, uint32_t grade);
// The pair as the stars show it: from getAscendedStarsTier() on, ascended_plus
// and the star count.
void toStarsTierAndGrade(gameAPI::Medal::Tier tier, uint32_t grade, gameAPI::Medal::Tier& outTier,
                         uint32_t& outGrade);

// ---- Cards
constexpr float kCardSide = 256.0f;

// "MedalCard" at `position`, sized kCardSide × scale. Stars show for a grade
// above 0, a numbered tier or `alwaysShowStars`; "Count" for a count of 2 or
// more; `animated` adds the flare and glow of ascended tiers.
UIElement* card(const MedalInfo& info, bool alwaysShowStars, bool animated, const glm::vec2& position,
                int count, float scale);
UIElement* card(const gameAPI::Medal::Info& info, bool alwaysShowStars, bool animated,
                const glm::vec2& position, int count, float scale);
// A null medal draws a rare medal of type 0 at grade 0, count 1.
UIElement* card(const gameAPI::Medal* medal, bool alwaysShowStars, bool animated, const glm::vec2& position,
                float scale);
// Rebuilds the card's "Star" and "Stars"; `showAdd` builds all five grade
// places and the hidden green "Add" overlays an upgrade preview reveals.
void stars(UIElement* card, const MedalInfo& info, bool showAdd);
// The face-down "MedalCardShirt"; "Count" "have/need" unless need is 0.
UIElement* cardBack(gameAPI::Medal::Tier tier, gameAPI::Unit::Faction faction, int have, int need,
                    float scale);
UIElement* cardBack(gameAPI::Medal::Tier tier, gameAPI::Unit::Faction faction, float scale);
// "Image" of the card shirt tinted with the tier's glow colour.
UIElement* cardShirt(gameAPI::Medal::Tier tier, const glm::vec2& position, float scale, float rotation);

// ---- Attributes, ability and power
// The value of an attribute at a grade: crit_chance "%.1f%", crit_coef × 100
// rounded half away from zero "%.1f%", fire_rate "%.1f", others truncated.
std::string attributeValueToString(const MedalInfo& info, gameAPI::Unit::Attribute attribute, uint32_t grade);
// "AttributesList" of the attributes above 0 in enum order, at most maxRows
// (none for 0 or less); inside "AttributesListScroller" when taller than a
// positive maxHeight.
UIElement* attributes(const MedalInfo& info, int maxRows, const glm::vec2& position, float width,
                      float maxHeight);
UIElement* attributes(const gameAPI::Medal::Info& info, int maxRows, const glm::vec2& position, float width,
                      float maxHeight);
// A null medal lists a rare medal of type 0 at grade 0.
UIElement* attributes(const gameAPI::Medal* medal, int maxRows, const glm::vec2& position, float width,
                      float maxHeight);
// "Ability": the ability's icon, locked below its first tier, in the frame
// of the tier and with its tier badge from then on.
UIElement* ability(const MedalInfo& info, const glm::vec2& position);
UIElement* ability(const gameAPI::Medal::Info& info, const glm::vec2& position);
// The ability's hint on `elem`: its name, tier and what it does at the tier.
void setHintForAbility(UIElement* elem, const MedalInfo& info, uint32_t placement);
// "OverallPower"; `withAdd` keeps a hidden "TextAddValue" for previews.
UIElement* overallPower(uint32_t power, bool withAdd, int lineWidth, const glm::vec2& position);
UIElement* overallPower(uint32_t power, int lineWidth, const glm::vec2& position);

// ---- Lists
constexpr float kInventoryItemSide = 95.0f;

// A kInventoryItemSide button holding the medal's card that opens
// "MedalInfoPopup" with the medal; null for no medal.
UIElement* itemForInventory(std::shared_ptr<gameAPI::Medal> medal);

// The select list's filter: the unit, the medal it wears in the slot (0 for
// none) and the slot.
struct MedalFilterInfo {
    uint32_t unitUid = 0;
    uint32_t currentMedalUid = 0;
    gameAPI::Unit::MedalSlot slot = gameAPI::Unit::MedalSlot::Defence;
};

using SelectCallback = std::function<bool(uint32_t medalUid)>;
// (isMedal, medal uid or resource type, selected in out, total in out): true
// when the caller's selection changed.
using UpgradeCallback = std::function<bool(bool isMedal, uint32_t id, uint32_t& selected, uint32_t& total)>;

// "Scroller" of the owner's medals that fit the unit's slot, unworn first,
// then by power and tier; without any, a row that opens the summon popup.
UIElement* listForSelect(const MedalFilterInfo& filter, SelectCallback onSelect, const glm::vec2& size,
                         const glm::vec2& position);
// "ItemsList": a grid of three columns of medal tokens, then the unworn
// medals matching the filter (24, 110 and 6 match any), by power and tier
// ascending; an empty state with `emptyTextKey` when there is nothing.
UIElement* listForUpgrade(const MedalInfo& filter, const glm::vec2& size, UpgradeCallback onAdd,
                          UpgradeCallback onSub, const glm::vec2& position, const char* emptyTextKey);

// The reward cards of the toolkit draw this library's cards (and, with
// false, the toolkit's own again).
void installRewardCards(bool installed = true);

} // namespace medal_logic::ui::lib
