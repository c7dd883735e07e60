// The equipment UI library: the view record of a piece, the tier colours,
// backgrounds and badges, the equipment card with its grade stars, the
// face-down cards and the promotion item; the attribute views (value texts,
// the attribute list with the faction row, the power row, the modification
// comparison); and the lists (selection, upgrade materials, inventory cell).
// Main thread only. Builders return a new element without a parent, which the
// caller attaches and owns; texts are returned by value.
//
// Index: view record and tier functions; cards; attribute views; lists.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Resources/resource.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIElement;

namespace equip_logic::ui::lib {

// ---- View record and tier functions

// What a card shows of a piece. The model's record keeps the tier before the
// faction; the conversions swap them back.
struct EquipInfo {
    gameAPI::Unit::Type type = gameAPI::Unit::Type::Infantry;
    gameAPI::Unit::EquipSlot slot = gameAPI::Unit::EquipSlot::Head;
    gameAPI::Unit::Faction faction = gameAPI::Unit::Faction::Num;
    gameAPI::Equip::Tier tier = gameAPI::Equip::Tier::Common;
    bool modifiedWithEmblem = false;
    uint32_t grade = 0;

    // A common infantry head without faction, as for a null piece.
    EquipInfo() = default;
    EquipInfo(const gameAPI::Equip::Info& info);
    explicit EquipInfo(const gameAPI::Equip* equip);
    explicit EquipInfo(const std::shared_ptr<gameAPI::Equip>& equip);
    gameAPI::Equip::Info toInfo() const;
};

// The units' tier index of the tier's colours: tier − 1; crude 115 (none).
unsigned getUnitTier(gameAPI::Equip::Tier tier);
uint32_t getTierColor(gameAPI::Equip::Tier tier);
uint32_t getTierBackColor(gameAPI::Equip::Tier tier);
// "#rrggbb" of getTierColor, for colour tags.
std::string getTierColorHex(gameAPI::Equip::Tier tier);
// The tint of card backs and glows; white above heroic_plus.
uint32_t getTierTint(gameAPI::Equip::Tier tier);
// "icon_equip_card_bkg_<tier>": plus tiers show the tier below, tiers above
// ascended show ascended, no tier crude.
std::string getCardBackground(gameAPI::Equip::Tier tier);
// "badge_<base tier>_plus" and isPlus for the plus tiers; "badge_rare_plus"
// with isPlus false for the others.
std::string getPlusBadge(gameAPI::Equip::Tier tier, bool& isPlus);
// 12: the first tier whose grade is one numbered star.
gameAPI::Equip::Tier getNumberedStarTier();
// Tiers above ascended_plus show as ascended_plus with their ascended star
// count as the grade; others unchanged.
void getDisplayGrade(gameAPI::Equip::Tier tier, uint32_t grade, unsigned& shownTier, unsigned& shownGrade);
// The grade steps climbed since ascended_plus began (0 below tier 12),
// memoised per (tier, grade) until the equipment config changes.
uint32_t getAscendedStars(gameAPI::Equip::Tier tier, uint32_t grade);

// ---- Cards

constexpr float kCardSide = 256.0f;

// "EquipCard" of the piece's art at `pos`, built at full size and scaled by
// `scale`: "Bkg" with "PlusTop"/"PlusBottom", "Faction" (its "FireAnim" when
// modified), "Type", the grade stars when there is a grade, a tier above 11
// or `showGrade`, and "Count" for a count of 2 or more. Hints from 0.75 up.
UIElement* card(const EquipInfo& info, bool showGrade, float scale, const glm::vec2& pos, int count);
UIElement* card(const gameAPI::Equip* equip, bool showGrade, float scale, const glm::vec2& pos, int count);
// Rebuilds the card's numbered "Star" and the grade row "Stars"; `preview`
// builds all five places with hidden green "Add" overlays.
void setStars(UIElement* card, const EquipInfo& info, bool preview);
// "Image": one "card_equip_shirt" tinted in the tier's tint.
UIElement* cardShirtImage(gameAPI::Equip::Tier tier, const glm::vec2& pos, float scale, float rotation);
// "EquipCardShirt": the back with the tier's background and, for factions up
// to 5, its badge.
UIElement* cardShirt(gameAPI::Equip::Tier tier, const glm::vec2& pos, gameAPI::Unit::Faction faction,
                     float scale);
// A wreath holding a header that names the piece and its tier, and the card.
UIElement* promoteCardItem(EquipInfo info, const glm::vec2& pos);

// ---- Attribute views

// The attributes whose base value is above 0, in ascending order.
std::vector<gameAPI::Unit::Attribute> getAttributes(const EquipInfo& info);
// crit_chance "%.1f%", crit_coef × 100 "%.1f%", fire_rate "%.1f"; others
// whole (clamped to the int range, NaN as 0), short with `shortNumbers`.
std::string formatAttributeValue(gameAPI::Unit::Attribute attribute, bool shortNumbers, float value);
// The base value at `grade` without faction; hp, dps and dps_secondary of a
// modified piece raised by the emblem bonus.
std::string getAttributeValueText(const EquipInfo& info, gameAPI::Unit::Attribute attribute, unsigned grade,
                                  bool shortNumbers);
// The value with the faction's bonus (alone with `factionOnly`).
std::string getAttributeValueText(const EquipInfo& info, gameAPI::Unit::Attribute attribute, unsigned grade,
                                  gameAPI::Unit::Faction faction, bool factionOnly, bool shortNumbers);
// "AttributesList": a row per attribute (at most `maxRows`, 0 for all), then
// the nation's bonus row, half transparent unless modified; a scroller
// "AttributesListScroller" when taller than a `maxHeight` above 0. The flag
// has no effect.
UIElement* attributes(EquipInfo info, bool, unsigned maxRows, const glm::vec2& pos, float width,
                      float maxHeight, bool shortNumbers);
UIElement* attributes(const gameAPI::Equip* equip, bool, unsigned maxRows, const glm::vec2& pos, float width,
                      float maxHeight, bool shortNumbers);
// "OverallPower" with the power in short form.
UIElement* overallPower(unsigned power, const glm::vec2& pos, bool highlighted, bool withAddValue);
// Power and attributes before and after toggling the emblem's modification;
// a scroller "Scroller" when taller than `maxHeight`.
UIElement* modifyAttributes(EquipInfo info, const glm::vec2& pos, float maxHeight);
// "Empty": the promotion item above the comparison.
UIElement* modifyPreview(const EquipInfo& info, const glm::vec2& pos);

// ---- Lists

// The selection popup's parameter: the unit, the slot, and the piece in it
// (0 for an empty slot).
struct EquipFilterInfo {
    uint32_t unitUid = 0;
    gameAPI::Unit::EquipSlot slot = gameAPI::Unit::EquipSlot::Head;
    uint32_t equipUid = 0;
};

// Called with the chosen piece's uid; its answer is not used by the list.
using SelectCallback = std::function<bool(unsigned int)>;
// (is a piece, piece uid or resource type, chosen out, total out): whether
// the choice changed.
using UpgradeCallback = std::function<bool(bool, unsigned int, unsigned int&, unsigned int&)>;

// "Scroller": the pieces that fit the unit's slot, strongest first, or the
// row that leads to the summon; empty, with a report, for a unit the player
// does not have. A piece's row is filled the first time it reaches the
// screen, from the inventory's piece of that uid at that moment.
UIElement* listByUnitAndSlot(const EquipFilterInfo& filter, SelectCallback onSelect, const glm::vec2& size,
                             const glm::vec2& pos);
UIElement* _itemForListForSelect(gameAPI::Equip* equip, SelectCallback onSelect, float width);
UIElement* _emptyItemForListForSelect(gameAPI::Unit::Type type, gameAPI::Unit::Faction faction,
                                      gameAPI::Unit::EquipSlot slot, float width);
// "ItemsList": cells of the upgrade tokens held, then of the free pieces of
// the item's kind, weakest first, in a grid of three; `emptyText` and a
// button to the summon without any.
UIElement* listForUpgrade(const gameAPI::Equip& equip, const glm::vec2& size, UpgradeCallback onAdd,
                          UpgradeCallback onSub, const glm::vec2& pos, const char* emptyText);
UIElement* _itemForUpgradeList(bool isEquip, unsigned int id, UpgradeCallback onAdd, UpgradeCallback onSub);
UIElement* _equipItemForUpgradeList(const gameAPI::Equip* equip, UpgradeCallback onAdd,
                                    UpgradeCallback onSub);
UIElement* _resourceItemForUpgradeList(gameAPI::resource::Type type, UpgradeCallback onAdd,
                                       UpgradeCallback onSub);
// "Empty" holding the piece's card; a click opens its info popup.
UIElement* itemForInventory(std::shared_ptr<gameAPI::Equip> equip);

// The reward cards of the toolkit draw this library's cards (and, with
// false, the toolkit's own again).
void installRewardCards(bool installed = true);

} // namespace equip_logic::ui::lib
