// The localized names of the game's things: keys built from the model's
// configuration names (IDS_<DOMAIN>_<NAME>), tier display rules, resource
// classes with their parameters, equipment texts and language names. Main
// thread only (the key buffers are shared); texts are returned by value.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/Scientists/Scientist.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/Unit.h"

#include <functional>
#include <string>
#include <vector>

class UIElement;

namespace gameAPI {
enum class Country : int;
}

namespace localization_tool {

using Params = std::vector<UIPLocalizable::FormatParam>;
using Updater = std::function<void(UIElement*)>;

// The kind passed with faction and unit-type texts: a commander's text, or
// (unit-type hints only) the unit's role.
constexpr int kKindRole = 1;
constexpr int kKindCommander = 2;

std::string getLocalizedName(gameAPI::Unit::Name name);
std::string getLocalizedName(gameAPI::Unit::Attribute attribute);
std::string getLocalizedName(gameAPI::Unit::Tier tier);
std::string getLocalizedName(gameAPI::Unit::Faction faction, int kind);
std::string getLocalizedName(gameAPI::Unit::Type type, int kind);
// With `coloredTier` the tier shows through the "colorfull_tier" template,
// else as a colour span.
std::string getLocalizedName(gameAPI::resource::Type kind, bool coloredTier = false);
std::string getLocalizedName(gameAPI::Medal::Type type);
// "IDS_COMMANDER_NAME_<NAME>" and "IDS_SCIENTIST_NAME_<NAME>".
std::string getLocalizedName(gameAPI::Commander::Name name);
std::string getLocalizedName(gameAPI::Scientist::Name name);
// "IDS_CAMPAIGN_NAME_<COUNTRY>".
std::string getLocalizedName(gameAPI::Country country);
// A quest kind's text without its parameters.
std::string getLocalizedName(gameAPI::QuestEvent::Type type);
std::string getLocalizedName(gameAPI::Unit::EquipSlot slot, gameAPI::Unit::Type unitType);
std::string getLocalizedName(gameAPI::Equip::Tier tier);
// Alliance member rank 0 leader, 1 vice leader, 2 member; "ERROR" otherwise.
std::string getLocalizedName(int allianceMemberType);
std::string getLocalizedName(gameAPI::AbilityType type);

std::string getLocalizedHint(gameAPI::Unit::Attribute attribute);
std::string getLocalizedHint(gameAPI::Unit::Faction faction, int kind);
std::string getLocalizedHint(gameAPI::Unit::Type type, int kind);

std::string getLocalizedDesc(gameAPI::resource::Type kind, bool coloredTier = false);
std::string getLocalizedDesc(gameAPI::Medal::Type type);
std::string getLocalizedDesc(gameAPI::Unit::EquipSlot slot, gameAPI::Unit::Type unitType);

std::string getLocalizedTierName(unsigned tier);
// Shown as the equipment tier one above.
std::string getLocalizedMedalTierName(gameAPI::Medal::Tier tier);

// Keys, not localized.
std::string getNameKey(gameAPI::Unit::Attribute attribute);
std::string getNameKey(gameAPI::AbilityType type);
// "IDS_QUESTS_" and the kind's name, upper-cased.
std::string getNameKey(gameAPI::QuestEvent::Type type);
std::string getHintKey(gameAPI::Unit::Attribute attribute);
std::string getHintKey(gameAPI::AbilityType type, bool withParams);
std::string getHintKey(const gameAPI::Unit::AuraType& aura, bool withParams);

// The upper-cased unit type and slot names of the equipment keys.
void getEquipKeys(gameAPI::Unit::EquipSlot slot, gameAPI::Unit::Type unitType, std::string& typeName,
                  std::string& slotName);
// In the faction view a piece of a real faction names its faction and its
// bonus; elsewhere the slot and unit type texts.
std::string getLocalizedName(const gameAPI::Equip::Info& item, bool factionView);
std::string getLocalizedDesc(const gameAPI::Equip::Info& item, bool factionView);

std::string getLocalizedHintWithParams(gameAPI::AbilityType type, const Params& params, bool withParams);
std::string getLocalizedHintWithParams(gameAPI::AbilityType type);
std::string getLocalizedHintWithParams(const gameAPI::Unit::AuraType& aura, const Params& params,
                                       bool withParams);
std::string getLocalizedHintWithParams(const gameAPI::Unit::AuraType& aura);

// The key of a language's name (returned as a key, not localized).
const char* getLanguageNameKey(int language);

// Updaters that put the text into the element's text prop, run again by text
// builders when the language changes.
Updater getLocalizedNameCallback(gameAPI::Unit::EquipSlot slot, gameAPI::Unit::Type unitType);
Updater getLocalizedNameCallback(gameAPI::Unit::Attribute attribute);

// The localized description of a thing, as an updater of the kind above;
// taken for the kinds that have one.
template <class T> Updater getLocalizedDescCallback(T value);
// "IDS_HINT_" + the aura's upper-cased name.
template <> Updater getLocalizedDescCallback<gameAPI::Unit::AuraType>(gameAPI::Unit::AuraType aura);

// The tier text of a resource kind: a colour span, or with `coloredTier` the
// "colorfull_tier" template tag; empty for kinds without a tier.
std::string getResourceTierText(gameAPI::resource::Type kind, bool coloredTier, bool forDescription);

} // namespace localization_tool
