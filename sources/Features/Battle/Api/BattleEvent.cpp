#include "sources/Features/Battle/Api/BattleEvent.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/MemoryBuffer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <span>

namespace battle {
namespace {

static_assert(offsetof(BattleEvent, payload) == BattleEvent::kHeadSize);

struct Field {
    uint16_t offset;
    uint16_t width;
};

// The payload fields of each type in their byte order.
constexpr Field kUnitLooks[] = {{16, 4}, {20, 4}};
constexpr Field kUnitCreated[] = {{16, 4}, {20, 4}, {24, 4}, {28, 4}, {32, 4}, {36, 4}, {40, 4}};
constexpr Field kUnitMove[] = {{16, 4}, {20, 4}, {24, 1}, {25, 1}, {28, 4}};
constexpr Field kUnitFire[] = {{16, 88}, {104, 4}};
constexpr Field kOneInt[] = {{16, 4}};
constexpr Field kTwoInts[] = {{16, 4}, {20, 4}};
constexpr Field kThreeInts[] = {{16, 4}, {20, 4}, {24, 4}};
constexpr Field kFourInts[] = {{16, 4}, {20, 4}, {24, 4}, {28, 4}};
constexpr Field kFiveInts[] = {{16, 4}, {20, 4}, {24, 4}, {28, 4}, {32, 4}};
constexpr Field kUnitHealth[] = {{16, 4}, {20, 1}, {21, 1}, {22, 1}};
constexpr Field kUnitHealthChange[] = {{16, 4}, {20, 1}, {24, 4}};
constexpr Field kUnitDamage[] = {{16, 4}, {20, 1}, {24, 4}, {28, 4}, {32, 1}, {36, 4}};
constexpr Field kUnitRotate[] = {{16, 4}, {20, 4}, {24, 1}, {25, 1}};
constexpr Field kUnitStart[] = {{16, 4}, {20, 1}};
constexpr Field kOneByte[] = {{16, 1}};
constexpr Field kTwoBytes[] = {{16, 1}, {17, 1}};
constexpr Field kRicochet[] = {{104, 88}, {16, 88}};
constexpr Field kDogRun[] = {{16, 8}, {24, 8}, {32, 4}};
constexpr Field kBulletHitWithTime[] = {{16, 88}, {104, 4}, {108, 4}};
constexpr Field kBulletHit[] = {{16, 88}};
constexpr Field kBulletSpecial[] = {{16, 88}, {104, 4}, {108, 4}, {112, 8}};
constexpr Field kOrderStart[] = {{16, 1}, {20, 4}, {24, 4}};
constexpr Field kSeveralTargets[] = {{16, 68}, {84, 4}, {88, 4}, {92, 1}};
constexpr Field kSingleTarget[] = {{16, 4}, {20, 4}, {24, 1}, {28, 4}};
constexpr Field kMines[] = {{16, 388}, {404, 4}, {408, 4}};
constexpr Field kUnitAura[] = {{16, 16}, {32, 4}};
constexpr Field kPausedByOrder[] = {{16, 1}, {20, 4}, {24, 132}};

constexpr std::span<const Field> kNone;

// Types 13 and 41 have no entry here: they take their own paths.
constexpr std::span<const Field> kFields[BattleEvent::Num] = {
    kUnitLooks,
    kUnitCreated,
    kNone,
    kUnitMove,
    kNone,
    kUnitFire,
    kNone,
    kOneInt,
    kUnitHealth,
    kUnitHealthChange,
    kUnitDamage,
    kOneInt,
    kUnitRotate,
    kNone,
    kUnitStart,
    kOneByte,
    kOneInt,
    kOneInt,
    kTwoBytes,
    kFourInts,
    kTwoInts,
    kTwoInts,
    kThreeInts,
    kOneInt,
    kOneInt,
    kTwoInts,
    kRicochet,
    kFiveInts,
    kDogRun,
    kOneInt,
    kOneInt,
    kOneInt,
    kBulletHitWithTime,
    kBulletHitWithTime,
    kBulletHit,
    kBulletSpecial,
    kOneInt,
    kTwoInts,
    kOrderStart,
    kSeveralTargets,
    kSingleTarget,
    kNone,
    kMines,
    kOneInt,
    kUnitAura,
    kFourInts,
    kPausedByOrder,
    kTwoInts,
    kThreeInts,
    kNone,
    kNone,
    kNone,
};

// Fields that lie next to each other in the record also do so in the byte
// form, so each run of them is copied at once.
struct Runs {
    Field runs[8] = {};
    unsigned count = 0;
    unsigned bytes = 0;
};

constexpr Field kHead{0, BattleEvent::kHeadSize};

constexpr Runs merged(std::span<const Field> fields, bool withHead) {
    Runs all;
    if (withHead) {
        all.runs[all.count++] = kHead;
        all.bytes = kHead.width;
    }
    for (const Field& field : fields) {
        all.bytes += field.width;
        Field* last = all.count ? &all.runs[all.count - 1] : nullptr;
        if (last && last->offset + last->width == field.offset)
            last->width = uint16_t(last->width + field.width);
        else
            all.runs[all.count++] = field;
    }
    return all;
}

// A read takes the head first to learn the type; a write knows the type, so
// its head joins the first run.
template <bool kWithHead> constexpr std::array<Runs, BattleEvent::Num> runsOfEveryType() {
    std::array<Runs, BattleEvent::Num> all{};
    for (unsigned type = 0; type < BattleEvent::Num; ++type)
        all[type] = merged(kFields[type], kWithHead);
    return all;
}
// Where each type's byte form ends in the record.
constexpr std::array<uint16_t, BattleEvent::Num> byteFormEnds() {
    std::array<uint16_t, BattleEvent::Num> ends{};
    for (unsigned type = 0; type < BattleEvent::Num; ++type) {
        ends[type] = BattleEvent::kSize;
        if (kFields[type].empty())
            continue;
        ends[type] = BattleEvent::kHeadSize;
        for (const Field& field : kFields[type])
            ends[type] = std::max(ends[type], uint16_t(field.offset + field.width));
    }
    ends[BattleEvent::UnitModifiers] = BattleEvent::kModifierCountOffset + 4;
    return ends;
}
constexpr auto kByteFormEnds = byteFormEnds();

constexpr auto kPayloadRuns = runsOfEveryType<false>();
constexpr auto kRecordRuns = runsOfEveryType<true>();
constexpr Runs kHeadRun = merged({}, true);

// One field in one direction: reading checks the width is there first.
bool step(void* field, unsigned width, MemoryBuffer* isptr, MemoryBuffer* osptr) {
    if (isptr)
        return isptr->canRead(width) && isptr->read(field, width);
    if (osptr)
        return osptr->write(field, width);
    TOLMAR_SOFT_ASSERT(isptr || osptr);
    return false;
}

bool modifierGroups(BattleEvent& event, MemoryBuffer* in, MemoryBuffer* out) {
    if (!in) {
        int32_t count = event.getModifierGroupCount();
        if (!step(&count, 4, in, out))
            return false;
        for (int32_t i = 0; i < count; ++i) {
            ModifierGroup group = event.getModifierGroup(i);
            if (!step(&group, sizeof(group), in, out))
                return false;
        }
        return true;
    }
    int32_t count = 0;
    if (!step(&count, 4, in, out))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        ModifierGroup group;
        if (!step(&group, sizeof(group), in, out))
            return false;
        event.addModifierGroup(group);
    }
    return true;
}

bool copyRuns(BattleEvent& event, const Runs& runs, MemoryBuffer* in, MemoryBuffer* out) {
    auto* record = reinterpret_cast<uint8_t*>(&event);
    for (unsigned i = 0; i < runs.count; ++i) {
        if (!step(record + runs.runs[i].offset, runs.runs[i].width, in, out))
            return false;
    }
    return true;
}

bool hasByteForm(int32_t type) {
    return type >= 0 && type < BattleEvent::Num && type != BattleEvent::VyxBarricade;
}

} // namespace

BattleEvent::BattleEvent(int32_t type, int32_t firstId, int32_t secondId, float time, ByteFormOnly)
    : type(type), firstId(firstId), secondId(secondId), time(time) {
    const unsigned end = type >= 0 && type < Num ? kByteFormEnds[size_t(type)] : kSize;
    // The frequent forms are short: a block of fixed size is cleared in line
    // and only a longer form's rest by a call.
    std::memset(payload, 0, kClearedPayload);
    if (end > kHeadSize + kClearedPayload)
        std::memset(payload + kClearedPayload, 0, end - kHeadSize - kClearedPayload);
}

void BattleEvent::_checkInPayload(unsigned offset, unsigned width) {
    TOLMAR_ASSERT(offset >= kHeadSize && offset + width <= kSize);
}

int32_t BattleEvent::getModifierGroupCount() const {
    return std::clamp(get<int32_t>(kModifierCountOffset), 0, kMaxModifierGroups);
}

ModifierGroup BattleEvent::getModifierGroup(int32_t index) const {
    TOLMAR_ASSERT(index >= 0 && index < kMaxModifierGroups);
    return get<ModifierGroup>(kModifierGroupsOffset + unsigned(index) * sizeof(ModifierGroup));
}

bool BattleEvent::addModifierGroup(const ModifierGroup& group) {
    const int32_t count = getModifierGroupCount();
    if (count >= kMaxModifierGroups)
        return false;
    set(kModifierGroupsOffset + unsigned(count) * sizeof(ModifierGroup), group);
    set<int32_t>(kModifierCountOffset, count + 1);
    return true;
}

bool serialize(BattleEvent& event, MemoryBuffer* in, MemoryBuffer* out) {
    const unsigned start = in ? in->getPosition() : 0;
    if (in)
        event = BattleEvent();
    const bool whole = !in && hasByteForm(event.type) && event.type != BattleEvent::UnitModifiers;
    bool ok = copyRuns(event, whole ? kRecordRuns[size_t(event.type)] : kHeadRun, in, out);
    if (ok && !whole) {
        if (!hasByteForm(event.type)) {
            TOLMAR_SOFT_ASSERT(false);
            return true;
        }
        ok = event.type == BattleEvent::UnitModifiers
                 ? modifierGroups(event, in, out)
                 : copyRuns(event, kPayloadRuns[size_t(event.type)], in, out);
    }
    if (!ok && in)
        in->setPosition(start);
    return ok;
}

unsigned write(const BattleEvent& event, MemoryBuffer& out) {
    const unsigned before = out.getPosition();
    // With the room there, the runs are copied straight into the buffer: a
    // recorded battle writes every few microseconds.
    if (hasByteForm(event.type) && event.type != BattleEvent::UnitModifiers) {
        const Runs& runs = kRecordRuns[size_t(event.type)];
        if (!out.hasFlag(MemoryBuffer::fReadOnly) && uint64_t(before) + runs.bytes <= out.getSize()) {
            const auto* record = reinterpret_cast<const uint8_t*>(&event);
            uint8_t* to = out.getData() + before;
            for (unsigned i = 0; i < runs.count; ++i) {
                std::memcpy(to, record + runs.runs[i].offset, runs.runs[i].width);
                to += runs.runs[i].width;
            }
            out.setPosition(before + runs.bytes);
            return runs.bytes;
        }
    }
    // Writing only reads the record.
    serialize(const_cast<BattleEvent&>(event), nullptr, &out);
    return out.getPosition() - before;
}

bool read(BattleEvent& event, MemoryBuffer& in) {
    if (in.getRemainedSize() == 0)
        return false;
    return serialize(event, &in, nullptr);
}

} // namespace battle
