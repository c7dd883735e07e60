// The units UI library: the unit view record, unit cards and card backs, the
// rarity colours and the names of badge, icon and slot images, the texts of
// attribute values, the abilities with their hints, and the squad preview,
// with which every page shows a unit.
// Main thread only. Builders return a new element without a parent, which the
// caller attaches and owns; name functions return a text that stays valid
// until the same function is called again.
#pragma once

#include "TolmarEngine/native/tools/simple_array.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "sources/CommonApi/Gains/Gain.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/Unit.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace gameAPI {
class Formation;
class Squad;
} // namespace gameAPI

class UIElement;

namespace units_logic::ui::lib {

// The base size of a unit card; cards are built at it and then scaled.
extern const glm::vec2 CARD_SIZE;

// What a card shows of a unit: a plain copyable value. Copies share one
// private copy of the owned unit, which later changes of the real unit never reach.
struct UnitInfo {
    // The empty record: no kind, no tier.
    UnitInfo() = default;
    explicit UnitInfo(const gameAPI::Unit* _unit);
    explicit UnitInfo(const gameAPI::RewardItem::UnitInfo& reward);
    // Out-of-range kinds and tiers read as 0; the level stops at the tier's maximum.
    UnitInfo(gameAPI::Unit::Name name, gameAPI::Unit::Tier tier, unsigned int level);
    // With `highestTier` the kind's highest tier at its maximum level, else tier 0 at level 1.
    UnitInfo(gameAPI::Unit::Name name, bool highestTier);
    // A tier in place of the flag is a mistake the compiler catches.
    template <typename T>
    requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)UnitInfo(gameAPI::Unit::Name name, T) = delete;

    bool isClosed() const { return (flags & 0xFFu) != 0; }

    gameAPI::Unit::Name name = gameAPI::Unit::Name::Num;
    gameAPI::Unit::Tier tier = gameAPI::Unit::Tier::Num;
    uint32_t level = 0;
    std::shared_ptr<gameAPI::Unit> unit;
    // Low byte: the card shows its back.
    uint16_t flags = 0;
};

// ---- Cards: "UnitCard" of CARD_SIZE × scale at `pos`.
UIElement* card(const UnitInfo& info, bool showLevel, float scale, const glm::vec2& pos);
UIElement* card(const gameAPI::Unit* unit, bool showLevel, float scale, const glm::vec2& pos);
// The card image is a button that runs `onClick` on each click.
UIElement* card(const UnitInfo& info, bool showLevel, float scale, const glm::vec2& pos,
                std::function<void()> onClick);
UIElement* _card(UnitInfo info, bool showLevel, float scale, const glm::vec2& pos, bool clickable,
                 std::function<void()> onClick);

// "UnitCardShirt": the back of a card with the tier's background and, for
// factions up to 5, the faction badge.
UIElement* cardShirt(gameAPI::Unit::Tier tier, const glm::vec2& pos, gameAPI::Unit::Faction faction,
                     float scale);
// One "card_shirt" image tinted in the tier's rarity colour.
UIElement* cardShirtImage(gameAPI::Unit::Tier tier, const glm::vec2& pos, float scale, float rotation);

// "PointsBar" at `pos`: the units summon's points of points per summon, with
// "IconPanel" ("Cards", and "Circle" and "Glow" invisible until the summon
// page animates them) as the bar's content.
UIElement* summonPointsBar(const glm::vec2& pos);
// The same bar for any summon: its cards image and its points.
UIElement* summonPointsBar(const glm::vec2& pos, const char* cardsImage, uint32_t points, uint32_t required);

// ---- Rarity colours of tiers 0..8 (0xAARRGGBB; getRarityRGB without alpha);
// 1-2, 3-4, 5-6 and 7-8 share one; any other tier the last column.
uint32_t getRarityColor(unsigned int tier, bool lightPalette);
uint32_t getRarityBrightColor(unsigned int tier);
uint32_t getRarityDarkColor(unsigned int tier);
uint32_t getRarityRGB(unsigned int tier);
// "#rrggbb" of the bright colour, for rich-text colour tags.
const char* getRarityColorTag(unsigned int tier);

// ---- Image and element names.
const char* getCardBkgImage(unsigned int tier);
// Null for tiers without a plus badge.
const char* getPlusBadgeImage(unsigned int tier);
const char* getFactionBadgeImage(gameAPI::Unit::Faction faction);
const char* getTypeBadgeImage(gameAPI::Unit::Type type);
const char* getAttributeIcon(gameAPI::Unit::Attribute attribute);
// Half-size icons: `scale` is set to 2 so that they fill the full icon size.
const char* getAuraIcon(const gameAPI::Unit::AuraType& aura, float& scale);
const char* getAbilityIcon(gameAPI::AbilityType ability, float& scale);
const char* getAbilityIcon(gameAPI::AbilityType ability);
const char* getEquipSlotElemName(int slot);
const char* getMedalSlotElemName(int slot);

// ---- Keys.
// "unit_<config key>"; empty for a kind without one.
std::string getUnitKey(gameAPI::Unit::Name name);
// The type the historical reference files a kind under.
gameAPI::Unit::Type getIRIType(gameAPI::Unit::Name name);
std::string getIRIKey(gameAPI::Unit::Name name);
std::string getIRIMedalKey();
std::string getIRICommanderKey();
std::string getIRIScientistsKey();

// ---- Attribute values (level 0: the record's own level).
float getAttributeValue(const UnitInfo& info, gameAPI::Unit::Attribute attribute, unsigned int level);
const char* getAttributeText(const UnitInfo& info, gameAPI::Unit::Attribute attribute, unsigned int level);
// The gain of the kind's attribute from `oldLevel` (0: the record's) to
// `newLevel`; empty below 0.01.
const char* getAttributeDiffText(const UnitInfo& info, unsigned int newLevel,
                                 gameAPI::Unit::Attribute attribute, unsigned int oldLevel);
// The display texts of a value and of a gain of an attribute.
std::string attributeValueText(gameAPI::Unit::Attribute attribute, double value);
std::string attributeGainText(gameAPI::Unit::Attribute attribute, double gain);

// ---- Tabs, filters and arrows.
enum class UCTabTypes : int { Units = 0, Commanders = 1 };
// All units, the four factions, then the three types.
enum class UnitsFilterType : int {
    All = 0,
    Ussr = 1,
    America = 2,
    UnitedKingdom = 3,
    Germany = 4,
    Infantry = 5,
    Tank = 6,
    Artillery = 7,
    Num = 8,
};
enum class DirectionType : int { Left = 0, Right = 1 };

// "UnitsTab", "CommandersTab", or "Tab" for any other value.
const char* getUCTabElemName(UCTabTypes tab);
// The faction and type a filter selects; faction 6 and type 3 mean any. An
// invalid filter is reported and selects all units.
std::pair<gameAPI::Unit::Faction, gameAPI::Unit::Type> getFilterParams(UnitsFilterType filter);
// The radio group `group` of filter tabs, placed in the current parent: "All",
// selected, then the four factions' icons; a tab's click runs what
// `clickFor` gives for its filter.
void placeFactionFilterTabs(const char* group,
                            const std::function<std::function<void()>(UnitsFilterType)>& clickFor);
// "UCTabs": the units and commanders tabs of a radio group; a click on the
// unselected tab selects it and calls `onSwitch` with its value.
UIElement* _createUCTabs(const char* groupName, std::function<void(UCTabTypes)> onSwitch,
                         const glm::vec2& pos, UCTabTypes selected);
UIElement* _createUCTab(UCTabTypes tab, const glm::vec2& pos, const char* groupName,
                        const std::function<void(UCTabTypes)>& onSwitch, UCTabTypes selected);
// "Left" or "Right"; a click calls `onClick` with the direction, when set. In
// the owner's own game it carries a hidden "Notification" marker.
UIElement* arrowButton(DirectionType direction, std::function<void(DirectionType)> onClick);

// ---- Attribute rows, each marked with a UIPCustomData of type 2 holding
// its attribute (28 for the level row), and the overall power (level 0: the
// record's level).
UIElement* attributesList(const UnitInfo& info, unsigned int level, bool full, const glm::vec2& pos);
// A list taller than `maxSize` becomes "AttributesScroller" of that size.
UIElement* attributesList(const UnitInfo& info, unsigned int level, bool full, const glm::vec2& pos,
                          const glm::vec2& maxSize);
UIElement* attributesList(const UnitInfo& info, unsigned int level, bool full, const glm::vec2& pos,
                          float spacing);
UIElement* _attributesList(const UnitInfo& info, unsigned int level, bool full, const glm::vec2& pos,
                           const glm::vec2& maxSize, float spacing);
UIElement* overallPower(unsigned int power, const glm::vec2& pos);
// The unit's power, or the kind's; times `scale` unless it is within 0.001 of 1.
UIElement* overallPower(const UnitInfo& info, const glm::vec2& pos, float scale);

// ---- A unit before and after promotion, and the hint of a unit kind. The
// unit is looked up by uid and shown as its kind at its name, tier and level.
enum class PromoteItemType : int {
    // The unit's tier, values in black.
    Current = 0,
    // One tier higher, values in dark green.
    Promoted = 1,
    // The unit's tier, each value with an arrow to the promoted one.
    Comparison = 2,
};
// A wreath holding the name and tier header and the card.
UIElement* promoteCardItem(unsigned int uid, PromoteItemType type, const glm::vec2& pos);
// "Empty": the power, highest level and attribute rows of the unit.
UIElement* promoteParamsItem(unsigned int uid, PromoteItemType type, const glm::vec2& pos);
// "Empty" holding both, the card item first.
UIElement* promoteItem(unsigned int uid, PromoteItemType type, const glm::vec2& pos);
// One row of the parameter table: the icon with its title, values and hint.
struct PromoteParamRow {
    std::string icon;
    std::string titleKey;
    std::string first;
    std::string second;
    // A Font::Size index.
    unsigned int valueSize = 7;
    glm::vec2 pos{0.0f};
    std::string hintTitle;
    std::string hintText;
    unsigned int hintPlacement = 0;
};
UIElement* _promoteParamRow(const PromoteParamRow& row, PromoteItemType type);
// The content of a unit kind's hint: its name, faction and type.
std::function<UIElement*()> hintFactory(gameAPI::Unit::Name name);
// The type badge's hint: the type's name and role in a title block, a
// separator and the type's description.
std::function<UIElement*()> typeHintFactory(gameAPI::Unit::Type type);
// In the VYX gameplay type: a black "Shadow" 1.1 times the type badge under
// it, and one shadowed "Add" badge 30 apart per further type icon of the kind
// (a configured count outside 1..5 reads 1, with a report).
void addVyxTypeBadges(UIElement* badge, gameAPI::Unit::Name name);

// ---- The gain card of the periodic events: "GainCard" of one bonus, in the
// colour of the gain's tier. `unitInfo` gives the player's record of a unit
// kind, or a record whose name is out of range when the player has none.
UIElement* gainCard(const gameAPI::Gain& gain, const glm::vec2& pos,
                    const std::function<UnitInfo(gameAPI::Unit::Name)>& unitInfo);

// ---- Abilities: icons with their level badges and hints, and the slots a
// level-up improves. "preview" counts every ability at level 0 and draws no
// badges or padlocks.
struct GradeAbilityInfo {
    bool isAura = false;
    // The slot's ability, or its aura when isAura.
    gameAPI::AbilityType ability{};
    gameAPI::Unit::AuraType aura;
    // 1..3.
    uint32_t slot = 0;
    uint32_t fromLevel = 0;
    uint32_t toLevel = 0;
};

UIElement* abilityIcon(const UnitInfo& info, unsigned slot, bool preview);
// "Abilities": the icons of the slots holding something, `step` apart and
// centred on x = 0.
UIElement* abilitiesList(const UnitInfo& info, const glm::vec2& pos, bool preview, float step);
// A hint that explains the slot's ability level by level.
void setHintForAbility(UIElement* elem, const UnitInfo& info, unsigned slot, UIPHint::Align align,
                       bool preview);
// The slots whose ability level rises when the unit gains `levels` levels.
std::vector<GradeAbilityInfo> getImprovedAbilities(const gameAPI::Unit* unit, int levels);
// The critical-hit coefficients (types 2 and 25) as whole percentages;
// others whole when their fraction is below 0.1, else with one decimal.
String formatAbilityValue(gameAPI::AbilityType type, float value);
// The aura's value at a level: percentages for attribute 6, two decimals for
// attributes 1 and 4, whole numbers otherwise.
String formatAuraValue(const gameAPI::Unit::AuraType& aura, int level);

// ---- Battle ratings and targeting.
// "UnitPentagram": the kind's five role ratings on the "pentagram_frame"
// image, as a flat green pentagon with its corners, edges and hinted labels.
UIElement* unitPentagram(gameAPI::Unit::Name name, const glm::vec2& pos, float scale, float labelAlpha);
UIElement* _pentagramLabel(float scale, float labelAlpha, const char* key, const glm::vec2& pos);
// "Targeting": what the kind attacks first in the VYX battles.
UIElement* targetingInfo(gameAPI::Unit::Type type, gameAPI::Unit::Name name, const glm::vec2& pos,
                         const glm::vec2& size);

// ---- Ability texts
// The main parameter at an ability level: for the critical-hit coefficients
// (types 2 and 25) a whole percentage; otherwise whole when its fraction is
// below 0.1, else with one decimal.
std::string getAbilityLevelValueText(gameAPI::AbilityType ability, unsigned level);
// The named value of the ability's "base_stats", truncated to a whole number.
std::string getAbilityStatText(gameAPI::AbilityType ability, const char* stat);
// The main value of the ability's "medal_levels" entry of a medal tier, by the
// rule of getAbilityLevelValueText; "0" when the entry lacks it.
std::string getAbilityTierValueText(gameAPI::AbilityType ability, const char* tierName);

// ---- Squads
// The slot positions of formation positions 1..7 (index i is position i + 1)
// in the normal and the compact layout, before the preview's scale.
struct SquadUnitPositions {
    SimpleArray<glm::vec2, 8> normal;
    SimpleArray<glm::vec2, 8> compact;
};
extern const SquadUnitPositions SQUAD_UNIT_POSITIONS;

// "UnitsSquad": seven unit slots and four commander slots in battle layout,
// times `scale`; `mirrored` negates every x and flips the figures. A tap on
// a unit or commander opens its enemy info popup, on an empty slot calls
// `onEmptySlot` when set. From a squad (null: all slots empty) its own unit
// data, copied now, so later changes of the squad never reach the popup.
UIElement* previewUnitsSquad(const gameAPI::Squad* squad, std::function<void()> onEmptySlot,
                             const glm::vec2& pos, float scale, bool mirrored, bool compact);
UIElement* previewUnitsSquad(const gameAPI::Squad* squad, const glm::vec2& pos, float scale, bool mirrored,
                             bool compact);
// From a formation: the player's own units and commanders of its uids; a uid
// the player no longer owns leaves its slot empty.
UIElement* previewUnitsSquad(const gameAPI::Formation& formation, std::function<void()> onEmptySlot,
                             const glm::vec2& pos, float scale, bool mirrored, bool compact);
UIElement* previewUnitsSquad(const gameAPI::Formation& formation, const glm::vec2& pos, float scale,
                             bool mirrored, bool compact);
// "Slot": one unit slot in the tier's light colour with the kind's figures
// and, for a levelled unit, its faction, level and lit stars; a missing unit
// gives the empty record.
UIElement* _squadSlot(const UnitInfo& info, const glm::vec2& pos, bool mirrored, float scale);
UIElement* _squadSlot(const gameAPI::Unit* unit, const glm::vec2& pos, bool mirrored, float scale);
UIElement* _squadSlot(const std::shared_ptr<gameAPI::Unit>& unit, const glm::vec2& pos, bool mirrored,
                      float scale);
// "preview_unit": the kind's soldier figures centred on their spread, moved by
// the kind's preview offset; a kind without positions shows one figure.
UIElement* previewUnit(gameAPI::Unit::Name name, const glm::vec2& pos, bool mirrored, float scale);

// The reward cards of the toolkit draw this library's cards (and, with
// false, the toolkit's own again).
void installRewardCards(bool installed = true);

} // namespace units_logic::ui::lib
