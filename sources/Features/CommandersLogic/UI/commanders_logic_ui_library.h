// The commander card library: the view record of a commander and the builders
// every screen draws commanders with (the full card, the face-down card and
// shirt, order cards, the empty slot, the tier chevron) and the tier colours.
// Main thread only; every builder returns a new element without a parent,
// which the caller owns.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/CommonApi/Units/AbilityCommon.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class UIElement;

namespace commanders_logic::ui::lib {

// Which tier a commander kind is shown at: its base (tier 0, level 1) or its
// highest tier at that tier's highest level.
enum class KindTier { Base, Highest };

// What a card shows of one commander. Names of 40 or more read as 0 and
// tiers of 115 or more as 0.
struct CommanderInfo {
    // The level is kept below the tier's highest level.
    CommanderInfo(gameAPI::Commander::Name name, gameAPI::Commander::Tier tier, uint32_t level);
    CommanderInfo(gameAPI::Commander::Name name, KindTier kindTier);
    // At level 1.
    explicit CommanderInfo(const gameAPI::RewardItem::CommanderInfo& reward);
    // A private copy of an owned commander; null is a programming error.
    explicit CommanderInfo(const gameAPI::Commander* _commander);

    gameAPI::Commander::Name name = gameAPI::Commander::Name(0);
    gameAPI::Commander::Tier tier = gameAPI::Commander::Tier::Common;
    uint32_t level = 1;
    std::shared_ptr<gameAPI::Commander> commander;
    bool isBack = false;
};

// A full card before scaling.
extern const glm::vec2 CARD_SIZE;

// "CommanderCard": portrait (or the blue back), rarity background, plus,
// faction, type and special badges, the order card, stars and, with
// showLevel, the level plate; hints from scale 0.75 up.
UIElement* card(const std::shared_ptr<gameAPI::Commander>& commander, bool showLevel, const glm::vec2& pos,
                float scale);
UIElement* card(const gameAPI::Commander* commander, bool showLevel, const glm::vec2& pos, float scale);
UIElement* _card(const CommanderInfo& info, bool showLevel, const glm::vec2& pos, float scale);
// "commander_card_shirt" tinted with the tier's rarity colour.
UIElement* cardShirt(gameAPI::Commander::Tier tier, const glm::vec2& pos, float scale, float rotation);
// "UnitCardShirt": the blue back with the rarity background and, for a real
// faction, its badge.
UIElement* cardBack(gameAPI::Commander::Tier tier, const glm::vec2& pos, gameAPI::Unit::Faction faction,
                    float scale);
// The placeholder of an empty commander slot, showing the slot's number.
UIElement* emptySlotCard(unsigned slot, const glm::vec2& pos, float scale);
// "OrderCard", small (on the commander card) and large (order blocks); the
// back is green for an ability on the caster's own team, red otherwise.
UIElement* orderCard(gameAPI::AbilityType ability, const glm::vec2& pos, float scale);
UIElement* orderCardLarge(gameAPI::AbilityType ability, const glm::vec2& pos, float scale);
// "icon_order_<ability>_05x".
std::string getOrderIcon(gameAPI::AbilityType ability);
// The tier's chevron image, tinted with its rarity's colour.
UIElement* tierChevron(gameAPI::Commander::Tier tier);

// "Order" of the info popup: the large order card with the order hint, the
// ability's name, its short description and the title.
UIElement* orderBlock(const CommanderInfo& info, const glm::vec2& pos);
// Builds the order hint each time it opens: the order's name and level, its
// description with the ability's values, and up to four coming order levels
// with the commander levels that open them. Empty, after a report, for an
// invalid ability or name.
std::function<UIElement*()> orderHintFactory(gameAPI::AbilityType ability, gameAPI::Commander::Name name,
                                             unsigned int level);
// "SkillsList": a row per attribute (hp, dps and, but for infantry,
// dps_secondary) whose value is not 0, each 94 + rowGap below the last,
// carrying custom data 2 with the attribute; "TextNextValue" and "Arrow"
// (hidden) show the value levelsGained higher.
UIElement* skillsList(const CommanderInfo& info, unsigned levelsGained, const glm::vec2& pos, bool withTitle,
                      float rowGap);
UIElement* skillsList(const gameAPI::Commander* commander, unsigned levelsGained, const glm::vec2& pos,
                      bool withTitle, float rowGap);
// "Order" of the level-up popup: the large order card, the ability's name and
// the order level on a paper, with an arrow to the new order level when
// levelsGained raise it.
UIElement* orderLevelUpBlock(const CommanderInfo& info, unsigned levelsGained, const glm::vec2& pos);
UIElement* orderLevelUpBlock(const gameAPI::Commander* commander, unsigned levelsGained,
                             const glm::vec2& pos);
// The toolkit's power row with the commander's power.
UIElement* powerRow(const CommanderInfo& info, const glm::vec2& pos);

// The units library's rarity colours of the same tier: text, dark, "#rrggbb"
// text and the first palette's colour.
uint32_t getTierTextColor(gameAPI::Commander::Tier tier);
uint32_t getTierDarkColor(gameAPI::Commander::Tier tier);
std::string getTierColorHex(gameAPI::Commander::Tier tier);
uint32_t getTierColor(gameAPI::Commander::Tier tier);

// The reward cards of the toolkit draw this library's cards (and, with
// false, the toolkit's own again).
void installRewardCards(bool installed = true);

} // namespace commanders_logic::ui::lib
