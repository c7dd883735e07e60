// One item of a reward: a resource amount, units, equipment, medals,
// commanders, a builder, a headquarters level, a video or slides, read from
// the server's message or a config entry, with what merging and counting
// need. Main thread; a plain value, copied freely.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Units/Unit.h"

#include <cstdint>

namespace proto_vantor::rewards {
class RewardItem;
}

namespace gameAPI {

class RewardItem {
public:
    enum class Type : uint32_t {
        Resource = 0,
        Unit = 1,
        Equipment = 2,
        Medal = 3,
        WarBaseBuilder = 4,
        Commander = 5,
        HqLevel = 6,
        Video = 7,
        MilitaryOperationSlide = 8,
        Num = 9,
    };

    struct UnitInfo {
        Unit::Name name = Unit::Name::Num;
        Unit::Tier tier = Unit::Tier::Num;
        uint32_t count = 0;

        bool operator==(const UnitInfo&) const = default;
    };

    struct CommanderInfo {
        Commander::Name name = Commander::Name::Num;
        Commander::Tier tier = Commander::Tier::Num;
        uint32_t count = 0;

        bool operator==(const CommanderInfo&) const = default;
    };

    // The counts a resource item without a fixed amount falls between.
    struct PossibleRange {
        int32_t min = 0;
        int32_t max = 0;

        bool isValid() const { return max != 0 && max >= min; }
        bool operator==(const PossibleRange&) const = default;
    };

    // An invalid item.
    RewardItem() = default;
    RewardItem(resource::Type resourceType, uint64_t amount)
        : RewardItem(ResourceInfo{resourceType, amount}) {}
    explicit RewardItem(const ResourceInfo& resource) : mType(Type::Resource), mResource(resource) {}
    explicit RewardItem(const UnitInfo& unit) : mType(Type::Unit), mUnit(unit) {}
    RewardItem(const Equip::Info& equip, uint32_t count, bool isNew)
        : mType(Type::Equipment), mEquip(equip), mCount(count), mIsNew(isNew) {}
    RewardItem(const Medal::Info& medal, uint32_t count, bool isNew)
        : mType(Type::Medal), mMedal(medal), mCount(count), mIsNew(isNew) {}
    explicit RewardItem(const CommanderInfo& commander) : mType(Type::Commander), mCommander(commander) {}
    // Military-operation slides.
    explicit RewardItem(uint32_t slides) : mType(Type::MilitaryOperationSlide), mCount(slides) {}
    // Meant for a builder; any other type is reported but taken.
    explicit RewardItem(Type type);
    virtual ~RewardItem() = default;
    RewardItem(const RewardItem&) = default;
    RewardItem& operator=(const RewardItem&) = default;

    // Reads the server's item; false (after a report) for a kind it cannot
    // carry, else whether the item is valid.
    bool load(const proto_vantor::rewards::RewardItem& message);
    // A config entry ("reward_type" and the kind's info dictionary); an
    // invalid item when the entry is missing or names no kind it reads.
    static RewardItem fromPlist(const plist::Elem& elem);

    bool isValid() const;
    // Whether the two merge into one: resources of one kind, equal equipment
    // or medal descriptions; no other kind merges.
    bool isSameItem(const RewardItem& other) const;
    // The amount, count or level the item gives; 1 for a builder or a video.
    uint64_t getCount() const;
    // Resources, equipment and medals only, saturating; other kinds are
    // reported and unchanged.
    void addCount(uint64_t n);
    // A per-minute resource becomes its base kind worth what the war base
    // produces in that many minutes; nothing without a war base.
    void resolvePerMinuteResource();

    Type getType() const { return mType; }
    // Meaningful for the item's own kind only.
    const ResourceInfo& getResource() const { return mResource; }
    const UnitInfo& getUnit() const { return mUnit; }
    const Equip::Info& getEquip() const { return mEquip; }
    const Medal::Info& getMedal() const { return mMedal; }
    const CommanderInfo& getCommander() const { return mCommander; }
    uint32_t getHqLevel() const { return mHqLevel; }
    bool isRandomFaction() const { return mIsRandomFaction; }
    bool isNew() const { return mIsNew; }
    bool isPriority() const { return mIsPriority; }
    const PossibleRange& getPossibleRange() const { return mPossibleRange; }

    // Protocol numbers are one higher; videos and slides never travel.
    static Type typeFromProto(int value);
    static int typeToProto(Type type);
    static Type typeFromString(const char* text);

    bool operator==(const RewardItem& other) const;

private:
    friend class Reward;

    Type mType = Type::Num;
    ResourceInfo mResource;
    UnitInfo mUnit;
    Equip::Info mEquip;
    Medal::Info mMedal;
    CommanderInfo mCommander;
    // Equipment, medals and slides.
    uint32_t mCount = 0;
    uint32_t mHqLevel = 0;
    bool mIsRandomFaction = false;
    bool mIsNew = false;
    bool mIsPriority = false;
    PossibleRange mPossibleRange;
};

} // namespace gameAPI
