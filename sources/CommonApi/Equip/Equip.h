// Unit equipment: one piece (or a stack of identical pieces) with its tier,
// grade, faction and uid, its description, the protocol and plist forms, and
// every reading of the equipment configs (upgrade costs, highest grade and
// tier, attribute values). Main thread only; pieces are shared through shared
// pointers, plist elements returned belong to the remote configs.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonApi/Units/power_revision.h"

#include <cstdint>
#include <memory>

namespace proto_vantor {
enum EquipType : int;
class Equipment;
class EquipmentInfo;
} // namespace proto_vantor

namespace gameAPI {

class Equip {
public:
    static constexpr uint32_t UID_INVALID = Unit::UID_INVALID;
    static constexpr uint32_t UID_MIN = Unit::UID_MIN;
    static constexpr uint32_t UID_MAX = Unit::UID_MAX;

    // 0 "crude", 1 "common" .. 11 "ascended_plus", 12..110 "ascended_plus_1".."99".
    enum class Tier : int {
        Crude = 0,
        Common = 1,
        Rare = 2,
        RarePlus = 3,
        Epic = 4,
        EpicPlus = 5,
        Legendary = 6,
        LegendaryPlus = 7,
        Heroic = 8,
        HeroicPlus = 9,
        Ascended = 10,
        AscendedPlus = 11,
        Num = 111,
    };

    struct Info {
        Unit::Type type = Unit::Type::Num;
        Unit::EquipSlot slot = Unit::EquipSlot::Num;
        Tier tier = Tier::Num;
        // Num means no faction.
        Unit::Faction faction = Unit::Faction::Num;
        // Only then does the faction count.
        bool isModifiedWithEmblem = false;
        uint32_t grade = 0;

        Info() = default;
        Info(Unit::Type type, Unit::EquipSlot slot, Tier tier, Unit::Faction faction,
             bool isModifiedWithEmblem, uint32_t grade)
            : type(type), slot(slot), tier(tier), faction(faction),
              isModifiedWithEmblem(isModifiedWithEmblem), grade(grade) {}

        // False (keeping what was read) when a field is out of range.
        bool load(const proto_vantor::EquipmentInfo& message);
        // False only for a null message.
        bool save(proto_vantor::EquipmentInfo* message) const;
        bool loadFromPlist(const plist::Elem& dict);
        // The grade is not compared: equal goods merge whatever their grade.
        bool operator==(const Info& other) const;
        // Power at a league bonus in percent.
        uint32_t getPower(float leagueBonus) const;
    };

    Equip() = default;

    // A new piece with the next uid of the counter.
    bool init(const Info& info);
    // A piece read from a plist description with a given uid.
    bool init(const plist::Elem& dict, uint32_t onUnitUID, uint32_t uid);
    // A piece from values with a given uid.
    bool init(Unit::Type type, Unit::EquipSlot slot, Tier tier, uint32_t grade, Unit::Faction faction,
              uint32_t onUnitUID, uint32_t uid);
    bool load(const proto_vantor::Equipment& message);
    // False only for a null message.
    bool save(proto_vantor::Equipment* message) const;

    const Info& getInfo() const { return mInfo; }
    Tier getTier() const { return mInfo.tier; }
    uint32_t getUID() const { return mUID; }
    uint32_t getCount() const { return mCount; }
    uint32_t getGrade() const { return mInfo.grade; }
    uint32_t getGradePoints() const { return mGradePoints; }
    // The wearer's uid; 0 when nobody wears the piece.
    uint32_t getOnUnitId() const { return mOnUnitUID; }
    Unit::Faction getFaction() const { return mInfo.faction; }
    Unit::Type getType() const { return mInfo.type; }
    Unit::EquipSlot getSlot() const { return mInfo.slot; }
    bool isModifiedWithEmblem() const { return mInfo.isModifiedWithEmblem; }

    // The faction part counts only for a piece modified with an emblem.
    float getAttributeValue(Unit::Attribute attribute, bool withFactionBonuses) const;
    // Power at a league bonus in percent.
    uint32_t getPower(float leagueBonus) const;

    // Grade 0, no grade points and not worn.
    bool isStackable() const;
    bool isStackOf(const Info& info) const;
    bool canStackWith(const std::shared_ptr<Equip>& other) const;

    void setCount(uint32_t count) {
        mCount = count;
        power_revision::advance();
    }
    void setGrade(uint32_t grade) {
        mInfo.grade = grade;
        power_revision::advance();
    }
    void setGradePoints(uint32_t points) { mGradePoints = points; }
    void setTier(Tier tier) {
        mInfo.tier = tier;
        power_revision::advance();
    }
    void setOnUnit(uint32_t unitUID) {
        mOnUnitUID = unitUID;
        power_revision::advance();
    }
    void removeFromUnit() { setOnUnit(0); }
    void setModifiedWithEmblem() {
        mInfo.isModifiedWithEmblem = true;
        power_revision::advance();
    }
    void clearModifiedWithEmblem() {
        mInfo.isModifiedWithEmblem = false;
        power_revision::advance();
    }

    // Sets the uid counter; also drops the memo of highest tiers.
    static void initSystem(uint32_t baseUid);
    // The counter's value: the uid the next client-made piece gets.
    static uint32_t getNextUID();

    static const char* tierToString(Tier tier);
    static Tier tierFromString(const char* text);
    static Unit::Type typeFromProto(int value);
    static Unit::EquipSlot slotFromProto(int value);
    static proto_vantor::EquipType typeToProto(Unit::Type type, Unit::EquipSlot slot);
    static Tier tierFromProto(int value);
    // 0 means no faction (Num) without a report.
    static Unit::Faction factionFromProto(int value);
    // Splits a key such as "infantry_head".
    static bool parseTypeAndSlot(const char* text, Unit::Type& type, Unit::EquipSlot& slot);

    static uint32_t cfg_getMaxGrade(Tier tier);
    static Tier cfg_getMaxTier(Tier tier);
    static uint32_t cfg_getTierPoints(Tier tier);
    static uint32_t cfg_getTierMoney(Tier tier);
    static uint32_t cfg_getGradePoints(Tier tier, uint32_t grade);
    static uint32_t cfg_getGradeMoney(Tier tier, uint32_t grade);
    // "faction_bonus" as a fraction.
    static float getFactionBonus();
    static plist::Elem getLevelInfo(Unit::Type type, Unit::EquipSlot slot, Tier tier, uint32_t grade);
    static float getAttributeValue(Unit::Type type, Unit::EquipSlot slot, Tier tier, uint32_t grade,
                                   Unit::Attribute attribute, Unit::Faction faction, bool factionPartOnly,
                                   bool withFactionBonuses);
    // The one attribute a faction raises, with its value; 0 when none.
    static float getFactionBonusAttribute(const Info& info, uint32_t grade, Unit::Faction faction,
                                          Unit::Attribute& attribute);

private:
    bool hasNoUID() const;
    static bool checkGivenUID(uint32_t uid);

    Info mInfo;
    uint32_t mUID = 0;
    uint32_t mCount = 1;
    uint32_t mGradePoints = 0;
    uint32_t mOnUnitUID = 0;
    [[no_unique_address]] power_revision::Advancing mAdvancing;
};

} // namespace gameAPI
