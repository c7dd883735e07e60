// The equipment's inventory item element and the tier helpers of the
// equipment cards (colours, tint, background and plus badge), which the medal
// cards forward to. Main thread only; the caller owns the element it returns
// and the strings, which are returned by value.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class UIElement;

namespace equip_logic::ui::lib {

constexpr float kInventoryItemSide = 100.0f;

// "EquipItem" tagged with the piece's uid; null for no piece.
UIElement* itemForInventory(std::shared_ptr<gameAPI::Equip> equip);

// ---- Tier helpers, by equipment tier (0 crude .. 110; 111 none)
// ARGB text colour of the tier.
uint32_t getTierColor(gameAPI::Equip::Tier tier);
// ARGB dark colour of the tier, for outlines and backs.
uint32_t getTierBackColor(gameAPI::Equip::Tier tier);
// The text colour as "#rrggbb", for colour tags of texts.
std::string getTierColorHex(gameAPI::Equip::Tier tier);
// ARGB tint of card backs and glows.
uint32_t getTierTint(gameAPI::Equip::Tier tier);
// "icon_equip_card_bkg_<tier>": plus tiers use the tier below, tiers above
// ascended use ascended, no tier uses crude.
std::string getCardBackground(gameAPI::Equip::Tier tier);
// "badge_<tier>_plus" for the plus tiers; `isPlus` tells whether the tier
// has a badge at all (the name is then not to be drawn).
std::string getPlusBadge(gameAPI::Equip::Tier tier, bool& isPlus);
// The names other screens use for the same colours: the tier's name text,
// its outline and its glow.
inline uint32_t getTierTextColor(gameAPI::Equip::Tier tier) {
    return getTierColor(tier);
}
inline uint32_t getTierOutlineColor(gameAPI::Equip::Tier tier) {
    return getTierBackColor(tier);
}
inline uint32_t getTierGlowColor(gameAPI::Equip::Tier tier) {
    return getTierTint(tier);
}
inline uint32_t getTierDarkColor(gameAPI::Equip::Tier tier) {
    return getTierBackColor(tier);
}
inline std::string getCardBackgroundImage(gameAPI::Equip::Tier tier) {
    return getCardBackground(tier);
}
inline std::string getPlusBadgeImage(gameAPI::Equip::Tier tier, bool& hasBadge) {
    return getPlusBadge(tier, hasBadge);
}
// The first tier drawn with the single numbered star.
gameAPI::Equip::Tier getAscendedStarsTier();
// The pair as the stars show it: from getAscendedStarsTier() on, the tier
// below it and every grade collected since.
void toStarsTierAndGrade(gameAPI::Equip::Tier tier, uint32_t grade, gameAPI::Equip::Tier& outTier,
                         uint32_t& outGrade);

// ---- Cards and the modification's views
constexpr float kCardSide = 256.0f;

// The view record of a piece: unit type, slot, faction, tier, whether it is
// modified with an emblem, and grade.
struct EquipInfo : gameAPI::Equip::Info {
    EquipInfo() = default;
    // A null piece gives the empty record.
    explicit EquipInfo(const gameAPI::Equip* equip);
};

// The select list's filter: the unit, the slot and the piece it wears there
// (0 for none).
struct EquipFilterInfo {
    uint32_t unitUid = 0;
    gameAPI::Unit::EquipSlot slot = gameAPI::Unit::EquipSlot::Head;
    uint32_t currentEquipUid = 0;
};

// "EquipCard", a button kCardSide × scale at `pos` on the tier's background
// "Bkg" (holding "PlusTop" and "PlusBottom", hidden without a plus badge),
// with "Emblem" and its flame "FireAnim" when modified, "Selected" when
// selected and "Count" for a count of 2 or more.
UIElement* card(const EquipInfo& info, bool selected, float scale, const glm::vec2& pos, int count);
// "CardItem": the card with its name under it.
UIElement* promoteCardItem(EquipInfo info, const glm::vec2& pos);
// "Comparison": a row of power ("icon_power", "IDS_COMMON_EQUIP_POWER") and
// one per attribute the piece has ("icon_att_%s"), each with the value before
// and after modification ("Before", "After"), 27 apart. This least version
// lists every row whatever `maxHeight`.
UIElement* modifyComparison(const EquipInfo& info, const glm::vec2& pos, float maxHeight);
// "Empty": the card item (z 0) and the comparison at (0, 188) (z 100).
UIElement* modifyResultItem(const EquipInfo& info, const glm::vec2& pos);

// Rebuilds the card's "Star" (with "NumStars") and "Stars" ("0" to "4");
// `showAdd` builds all five grade places and a hidden "Add" on each star.
void stars(UIElement* card, const EquipInfo& info, bool showAdd);

// ---- Attributes, power and the upgrade list
// An attribute's value as the cards show it: crit_chance "%.1f%", crit_coef
// × 100 "%.1f%", fire_rate "%.1f", others whole (truncated, saturating at the
// int range, NaN as 0).
std::string formatAttributeValue(gameAPI::Unit::Attribute attribute, float value);
// The value of an attribute of the piece at a grade (the emblem's bonus
// counted when modified), formatted as above.
std::string attributeValueToString(const EquipInfo& info, gameAPI::Unit::Attribute attribute, uint32_t grade,
                                   bool withFactionBonuses);
// The value of the faction's bonus attribute at a grade, formatted alike.
std::string bonusAttributeValueToString(const EquipInfo& info, gameAPI::Unit::Attribute attribute,
                                        uint32_t grade, gameAPI::Unit::Faction faction,
                                        bool withFactionBonuses, bool shortened);
// "AttributesList": a row per attribute above 0 (at most `maxRows`, 0 for
// all), then the faction's bonus row, half transparent unless modified. Each
// row has "TextName", "TextValue", hidden "ArrowAddValue" and
// "TextAddValue", and custom data of kind 2: the attribute, 100 + it for the
// bonus row.
UIElement* attributes(const EquipInfo& info, bool compact, unsigned maxRows, const glm::vec2& position,
                      float width, float height, bool withAdd);
// "OverallPower": "TextName", "TextValue" and, with `withAdd`, a hidden
// "TextAddValue".
UIElement* powerPanel(uint32_t power, const glm::vec2& position, bool modified, bool withAdd);

// (is an item, item uid or resource type, selected in out, total in out):
// true when the caller's selection changed.
using UpgradeCallback = std::function<bool(bool isItem, uint32_t id, uint32_t& selected, uint32_t& total)>;
// "ItemsList": cells of the upgrade tokens held (custom data kind 1), then of
// the unworn pieces of the item's unit type, slot and faction (kind 0), each
// with "Selected", "Sub" and "Count"; `emptyTextKey` without any.
UIElement* listForUpgrade(const gameAPI::Equip& item, const glm::vec2& size, UpgradeCallback onAdd,
                          UpgradeCallback onSub, const glm::vec2& position, const char* emptyTextKey);

} // namespace equip_logic::ui::lib
