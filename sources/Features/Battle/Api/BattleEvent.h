// The record of everything a battle shows or records, its byte form (the
// unit of replays) and the listener interface of the battle log. Any thread
// that owns the record and the buffers; nothing is allocated or kept.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

class MemoryBuffer;

namespace battle {

// The blocks are copied whole into the byte form, so their padding is
// spelled out and zeroed: no stale memory travels with them (the sizes
// below hold only without hidden padding).

// One bullet: who fired it at whom and the abilities riding on it.
struct ShotRecord {
    int32_t shooterId = 0;
    int32_t targetId = 0;
    uint8_t secondWeapon = 0;
    uint8_t padding1[3] = {};
    float flightDuration = 0;
    int32_t abilityIds[16] = {};
    int32_t abilityCount = 0;
    uint8_t dodged = 0;
    uint8_t padding2[3] = {};
};

struct ModifierGroup {
    int32_t modifierType = 38;
    int32_t abilityType = 61;
    int32_t count = 0;
};

struct TargetList {
    int32_t ids[16] = {};
    int32_t count = 0;
};

struct EventPoint {
    float x = 0;
    float y = 0;
};

struct PositionList {
    EventPoint points[16] = {};
    int32_t count = 0;
};

struct MineRecord {
    int32_t id = 0;
    float x = 0;
    float y = 0;
};

struct MineList {
    MineRecord mines[32] = {};
    int32_t count = 0;
};

struct AuraRecord {
    int32_t attribute = 0;
    uint8_t positive = 0;
    uint8_t padding[3] = {};
    int32_t level = 0;
    float value = 0;
};

static_assert(sizeof(ShotRecord) == 88 && sizeof(ModifierGroup) == 12 && sizeof(TargetList) == 68 &&
              sizeof(PositionList) == 132 && sizeof(MineList) == 388 && sizeof(AuraRecord) == 16);

// A head of four fields and a payload each type uses from offset 16. Fields
// are reached by their record offset (the table of event types gives them);
// a value-initialised record has every byte zero, padding included, so its
// byte form never carries stale memory.
class BattleEvent {
public:
    enum Type : int32_t {
        UnitLooks = 0,
        UnitCreated = 1,
        Reserved = 2,
        UnitMove = 3,
        UnitAim = 4,
        UnitFire = 5,
        UnitDodge = 6,
        UnitParams = 7,
        UnitHealth = 8,
        UnitHealthChange = 9,
        UnitDamage = 10,
        UnitTeam = 11,
        UnitRotate = 12,
        UnitModifiers = 13,
        UnitStart = 14,
        UnitUpdate = 15,
        UnitAbilityTriggered = 16,
        UnitForcedShot = 17,
        UnitFlags = 18,
        UnitHitTarget = 19,
        UnitHit = 20,
        UnitAbilityUsed = 21,
        UnitDeath = 22,
        UnitCommanderEnergy = 23,
        AbilityCreated = 24,
        AbilityStartWithDuration = 25,
        AbilityRicochet = 26,
        AbilityLastOrder = 27,
        AbilityDogRun = 28,
        AbilityDogHeal = 29,
        AbilityBarricade = 30,
        AbilityStart = 31,
        BulletHitLasting = 32,
        BulletHitPeriodic = 33,
        BulletHit = 34,
        BulletSpecial = 35,
        AbilityBattleRage = 36,
        AbilityAssist = 37,
        OrderStart = 38,
        OrderSeveralTargets = 39,
        OrderSingleTarget = 40,
        // Its position (two float32 at 16) stays in memory: it has no byte form.
        VyxBarricade = 41,
        OrderMinesDeployment = 42,
        MineExplosion = 43,
        UnitAura = 44,
        TeamPower = 45,
        PausedByOrder = 46,
        CommanderBonus = 47,
        OrderEvent = 48,
        OrderEnergyGain = 49,
        OrderApplied = 50,
        OrderKill = 51,
        Num = 52,
    };

    static constexpr unsigned kHeadSize = 16;
    static constexpr unsigned kSize = 412;
    // Type 13: groups from offset 16, their number at 208.
    static constexpr unsigned kModifierGroupsOffset = 16;
    static constexpr unsigned kModifierCountOffset = 208;
    static constexpr int32_t kMaxModifierGroups = 16;

    // Tells the constructor to zero the payload only through the type's last
    // field of the byte form (all of it for a type without one), and at least
    // its first kClearedPayload bytes: for an event nothing reads past that
    // form of, as a battle log's built events.
    struct ByteFormOnly {};
    static constexpr unsigned kClearedPayload = 32;

    BattleEvent() : payload{} {}
    BattleEvent(int32_t type, int32_t firstId, int32_t secondId, float time)
        : type(type), firstId(firstId), secondId(secondId), time(time), payload{} {}
    BattleEvent(int32_t type, int32_t firstId, int32_t secondId, float time, ByteFormOnly);

    int32_t type = 0;
    int32_t firstId = 0;
    int32_t secondId = 0;
    float time = 0;

    template <class T> T get(unsigned offset) const {
        static_assert(std::is_trivially_copyable_v<T>);
        T value;
        std::memcpy(&value, at(offset, sizeof(T)), sizeof(T));
        return value;
    }
    template <class T> void set(unsigned offset, const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(at(offset, sizeof(T)), &value, sizeof(T));
    }

    // Type 13's groups: appending beyond 16 is refused.
    int32_t getModifierGroupCount() const;
    ModifierGroup getModifierGroup(int32_t index) const;
    bool addModifierGroup(const ModifierGroup& group);

    bool isAbilityEvent() const { return type >= AbilityCreated && type <= MineExplosion; }
    bool isPausedByOrderEvent() const { return type == PausedByOrder; }

    // The bytes of a payload field; a field outside the payload is a hard check.
    const uint8_t* at(unsigned offset, unsigned width) const {
        if (offset < kHeadSize || offset + width > kSize)
            _checkInPayload(offset, width);
        return payload + (offset - kHeadSize);
    }
    uint8_t* at(unsigned offset, unsigned width) {
        return const_cast<uint8_t*>(static_cast<const BattleEvent*>(this)->at(offset, width));
    }

    // Offsets 16 to 412, reached through at, get and set. Public so the
    // record is one plain block of bytes, head first, as its byte form reads.
    uint8_t payload[kSize - kHeadSize];

private:
    static void _checkInPayload(unsigned offset, unsigned width);
};

static_assert(sizeof(BattleEvent) == BattleEvent::kSize && std::is_standard_layout_v<BattleEvent>);

// Reads the event from `in` when given, else appends it to `out`. A read
// that fails leaves `in` where it was; types 41 and above 51 keep only their
// head (after a report) and still succeed.
bool serialize(BattleEvent& event, MemoryBuffer* in, MemoryBuffer* out);
// The number of bytes appended.
unsigned write(const BattleEvent& event, MemoryBuffer& out);
// False at once when `in` has nothing left.
bool read(BattleEvent& event, MemoryBuffer& in);

// An event's four head fields and its payload's first two words: what a
// listener is asked about before the payload is built.
struct BattleEventHead {
    int32_t type = 0;
    int32_t firstId = 0;
    int32_t secondId = 0;
    float time = 0;
    // The payload's first two 32-bit words (offsets 16 and 20): the values,
    // a health, a flag, a health change's amount and kind, that decide
    // whether an event of its kind is kept.
    int32_t lead = 0;
    int32_t second = 0;

    static BattleEventHead of(const BattleEvent& event) {
        const int32_t lead = event.get<int32_t>(BattleEvent::kHeadSize);
        const int32_t second = event.get<int32_t>(BattleEvent::kHeadSize + 4);
        return {event.type, event.firstId, event.secondId, event.time, lead, second};
    }
};

// A set of event types, a bit each; types outside 0 to 51 share the top bit.
using BattleEventTypes = uint64_t;
constexpr BattleEventTypes kEveryEventType = ~BattleEventTypes(0);
constexpr BattleEventTypes eventTypeBit(int32_t type) {
    return BattleEventTypes(1) << (type >= 0 && type < BattleEvent::Num ? type : 63);
}
constexpr BattleEventTypes eventTypeRange(int32_t first, int32_t last) {
    BattleEventTypes types = 0;
    for (int32_t type = first; type <= last; ++type)
        types |= eventTypeBit(type);
    return types;
}

class BattleEventListener;

// A listener's test of an event of a type it thins, asked by a battle log
// once per event and before the event is built: false and the listener is
// not told of it. The listener counts the event here.
using BattleEventAdmitter = bool (*)(BattleEventListener& listener, const BattleEventHead& head);

// What follows a battle's events.
class BattleEventListener {
public:
    // The types a battle log tells it, and, for each of them it thins by the
    // head alone, its test of a type 0 to 51 (null: told of every event of
    // the type); read once as it joins the log. A test of its own per type
    // keeps each of the log's call sites on one target.
    virtual BattleEventTypes getHeardTypes() const { return kEveryEventType; }
    virtual BattleEventAdmitter getAdmitter(int32_t /*type*/) const { return nullptr; }
    virtual void onBattleEvent(const BattleEvent& event) = 0;
    virtual ~BattleEventListener() = default;
};

} // namespace battle
