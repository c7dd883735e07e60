// Medals: one medal (or a stack of identical medals) with its type, tier,
// grade, grade points and uid, the 24 types with their fixed classification,
// the protocol forms and every reading of the medal configs. Main thread
// only; medals are shared through shared pointers, plist elements returned
// belong to the remote configs.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonApi/Units/power_revision.h"

#include <cstdint>
#include <memory>

namespace proto_vantor {
class Medal;
class MedalInfo;
enum MedalTier : int;
enum MedalType : int;
} // namespace proto_vantor

namespace gameAPI {

class Medal {
public:
    static constexpr uint32_t UID_INVALID = Unit::UID_INVALID;
    static constexpr uint32_t UID_MIN = Unit::UID_MIN;
    static constexpr uint32_t UID_MAX = Unit::UID_MAX;

    // Named after the protocol's medal types (value + 1), lower-cased.
    enum class Type : int {
        Num = 24,
    };

    // 0 "common" .. 10 "ascended_plus", 11..109 "ascended_plus_1".."99".
    enum class Tier : int {
        Common = 0,
        Rare = 1,
        RarePlus = 2,
        Epic = 3,
        EpicPlus = 4,
        Legendary = 5,
        LegendaryPlus = 6,
        Heroic = 7,
        HeroicPlus = 8,
        Ascended = 9,
        AscendedPlus = 10,
        Num = 110,
    };

    struct Info {
        Type type = Type::Num;
        Tier tier = Tier::Num;
        uint32_t grade = 0;
        uint32_t gradePoints = 0;

        Info() = default;
        // Reports an invalid type or tier but keeps them.
        Info(Type type, Tier tier, uint32_t grade, uint32_t gradePoints);

        bool load(const proto_vantor::MedalInfo& message);
        // False only for a null message.
        bool save(proto_vantor::MedalInfo* message) const;
        // Type and tier only.
        bool operator==(const Info& other) const { return type == other.type && tier == other.tier; }
        bool isValid() const { return type < Type::Num && tier < Tier::Num; }
        // Power at a league bonus in percent.
        uint32_t getPower(float leagueBonus) const;
    };

    Medal() = default;

    // A new medal with the next uid of the counter.
    bool init(const Info& info);
    bool init(const Info& info, uint32_t onUnitUID, uint32_t uid);
    bool load(const proto_vantor::Medal& message);
    // False only for a null message.
    bool save(proto_vantor::Medal* message) const;

    const Info& getInfo() const { return mInfo; }
    uint32_t getUID() const { return mUID; }
    uint32_t getCount() const { return mCount; }
    Type getType() const { return mInfo.type; }
    Tier getTier() const { return mInfo.tier; }
    uint32_t getGrade() const { return mInfo.grade; }
    uint32_t getGradePoints() const { return mInfo.gradePoints; }
    // The wearer's uid; 0 when nobody wears the medal.
    uint32_t getOnUnitId() const { return mOnUnitUID; }

    void setCount(uint32_t count) {
        mCount = count;
        power_revision::advance();
    }
    void setGrade(uint32_t grade) {
        mInfo.grade = grade;
        power_revision::advance();
    }
    void setGradePoints(uint32_t points) { mInfo.gradePoints = points; }
    void setTier(Tier tier) {
        mInfo.tier = tier;
        power_revision::advance();
    }
    void setOnUnit(uint32_t unitUID) {
        mOnUnitUID = unitUID;
        power_revision::advance();
    }
    void removeFromUnit() { setOnUnit(0); }

    float getAttributeValue(Unit::Attribute attribute) const;
    // Power at a league bonus in percent.
    uint32_t getPower(float leagueBonus) const;
    Unit::Type getUnitType() const { return getUnitType(mInfo.type); }
    Unit::Faction getFaction() const { return getFaction(mInfo.type); }
    Unit::MedalSlot getSlot() const { return getSlot(mInfo.type); }
    AbilityType getAbility() const { return getAbilityType(mInfo.type); }

    bool isStackable() const;
    // Grade 0, not worn, same type and tier; grade points are not looked at.
    bool isStackOf(const Info& info) const;
    bool canStackWith(const std::shared_ptr<Medal>& other) const;

    // Sets the uid counter and recomputes the highest existing tier.
    static void initSystem(uint32_t baseUid);
    static uint32_t getNextUID();

    static const char* typeToString(Type type);
    static Type typeFromString(const char* text);
    static const char* tierToString(Tier tier);
    static Tier tierFromString(const char* text);
    static Type typeFromProto(int value);
    // The game value + 1; an invalid value is reported and gives 0.
    static proto_vantor::MedalType typeToProto(Type type);
    static Tier tierFromProto(int value);
    static proto_vantor::MedalTier tierToProto(Tier tier);

    static Unit::Type getUnitType(Type type);
    // Num without a report for an invalid type.
    static Unit::Faction getFaction(Type type);
    // Attack types go to slot 1; defence types and invalid values to slot 0.
    static Unit::MedalSlot getSlot(Type type);
    static AbilityType getAbilityType(Type type);
    static Type getType(bool isAttack, Unit::Type unitType, Unit::Faction faction);

    static uint32_t getMaxGrade(Tier tier);
    static Tier cfg_getMaxTier(Tier tier);
    static Tier getMaxExistingTier();
    static uint32_t cfg_getTierPoints(Tier tier);
    static uint32_t cfg_getTierMoney(Tier tier);
    static uint32_t cfg_getGradePoints(Tier tier, uint32_t grade);
    static uint32_t cfg_getGradeMoney(Tier tier, uint32_t grade);
    // A grade above the tier's highest reads the highest grade.
    static plist::Elem getLevelInfo(Type type, Tier tier, uint32_t grade);
    static float getAttributeValue(Type type, Tier tier, uint32_t grade, Unit::Attribute attribute);
    // The first tier at which the ability's medal value is not zero; Num when none.
    static Tier getAbilityStartTier(AbilityType ability);

private:
    Info mInfo;
    uint32_t mUID = 0;
    uint32_t mCount = 1;
    uint32_t mOnUnitUID = 0;
    [[no_unique_address]] power_revision::Advancing mAdvancing;
};

} // namespace gameAPI
