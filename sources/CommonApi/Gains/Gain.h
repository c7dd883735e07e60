// A gain: a temporary boost the periodic event grants its battles (a unit
// parameter, an aura or an ability, of a tier, aimed at all units or at one
// faction, class or kind), with its strength from the "modes_gains" config.
// Main thread only; a plain value.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/Unit.h"

#include <cstdint>

namespace proto_vantor::event {
class Gain;
}

namespace gameAPI {

class Gain {
public:
    // Protocol numbers are one higher.
    enum class BonusType : int { Parameters = 0, Auras = 1, Abilities = 2, Num = 3 };
    enum class Tier : int { Rare = 0, Epic = 1, Legendary = 2, Num = 3 };
    enum class Purpose : int { All = 0, Faction = 1, UnitClass = 2, UnitType = 3, Num = 4 };

    // Reads the server's gain and its config entry; false, after a report,
    // for a kind, tier, purpose or target out of range.
    bool load(const proto_vantor::event::Gain& message);

    // The "hp" parameter value of this gain's tier and purpose, whatever the
    // gain's own kind: what a battle unit's hp rises by, in percent.
    float getHpPercent() const;

    static const char* tierToString(Tier tier);

    BonusType getBonusType() const { return mBonusType; }
    Tier getTier() const { return mTier; }
    Purpose getPurpose() const { return mPurpose; }
    // A parameter gain's boost; 0 for the other kinds.
    float getValue() const { return mValue; }
    // An aura or ability gain's config text.
    const String& getTextValue() const { return mTextValue; }
    Unit::Attribute getParameter() const { return mParameter; }
    AbilityType getAbility() const { return mAbility; }
    const Unit::AuraType& getAura() const { return mAura; }
    // A Unit::Faction, Unit::Type or Unit::Name by purpose.
    uint32_t getTarget() const { return mTarget; }

private:
    // The config dictionary of this kind and tier; `attribute` stands for the
    // parameter of a parameter gain.
    plist::Elem _configDict(Unit::Attribute attribute) const;
    plist::Elem _configEntry(Unit::Attribute attribute) const;

    BonusType mBonusType = BonusType::Num;
    Tier mTier = Tier::Num;
    Purpose mPurpose = Purpose::Num;
    float mValue = 0;
    String mTextValue;
    Unit::Attribute mParameter = Unit::Attribute::Num;
    AbilityType mAbility = AbilityType::Num;
    Unit::AuraType mAura;
    uint32_t mTarget = 0;
};

} // namespace gameAPI
