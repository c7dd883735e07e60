#include "sources/Features/Battle/Api/Replay/LogReplayWriter.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/compression/compression.h"
#include "TolmarEngine/native/tools/tools.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Log/BattleLog.h"
#include "sources/Features/Battle/Api/Replay/ReplayInfo.h"
#include "sources/Features/Battle/Api/Replay/replay_log_format.h"

#include <algorithm>
#include <bit>

namespace battle::api {
namespace {

using battle::BattleEvent;

constexpr unsigned kInitialCapacity = 16 * 1024;
// Within these seconds of the unit's last recorded one, an event of the kind
// is thinned out.
constexpr float kHealthWindow = 0.5f;
constexpr float kModifiersWindow = 1.0f;
// Health changes up to this amount are recorded as they come.
constexpr float kSmallHealthChange = 0.001f;

// Payload offsets of the fields the thinning reads.
constexpr unsigned kSlotIndexOffset = 20;
constexpr unsigned kHealthChangeOffset = 16;

constexpr int32_t kNoSlot = -1;

// False within `window` seconds of `last` (0: nothing recorded yet); else
// `now` becomes the last recorded time.
bool outsideWindow(float& last, float now, float window) {
    if (last > 0 && now - last < window)
        return false;
    last = now;
    return true;
}

template <class T> void put(MemoryBuffer& out, const T& value) {
    out.write(&value, sizeof(value));
}

} // namespace

LogReplayWriter::LogReplayWriter(const Battlefield& battlefield, battle::BattleLog& battleLog)
    : mBattleLog(battleLog), mLog(kInitialCapacity, MemoryBuffer::fAutoGrow) {
    TOLMAR_SOFT_ASSERT(!battlefield.isStarted());
    mBattleLog.addListener(this);
    put(mLog, replay_log::kHeaderSize);
    put(mLog, int32_t(ReplayInfo::REPLAY_WRITE_VERSION));
    mMD5Pos = mLog.getPosition();
    const uint8_t noDigest[replay_log::kMD5FieldSize] = {};
    mLog.write(noDigest, sizeof(noDigest));
    mEventsCountPos = mLog.getPosition();
    put(mLog, uint32_t(0));
}

LogReplayWriter::~LogReplayWriter() {
    mBattleLog.removeListener(this);
}

battle::BattleEventTypes LogReplayWriter::getHeardTypes() const {
    return battle::kEveryEventType & ~(battle::eventTypeBit(BattleEvent::UnitLooks) |
                                       battle::eventTypeBit(BattleEvent::UnitForcedShot) |
                                       battle::eventTypeBit(BattleEvent::UnitFlags));
}

battle::BattleEventAdmitter LogReplayWriter::getAdmitter(int32_t type) const {
    switch (type) {
    case BattleEvent::UnitMove:
        return _admits<&LogReplayWriter::_keepsMove>;
    case BattleEvent::UnitRotate:
        return _admits<&LogReplayWriter::_keepsRotation>;
    case BattleEvent::UnitModifiers:
        return _admits<&LogReplayWriter::_keepsModifiers>;
    case BattleEvent::UnitHealth:
        return _admits<&LogReplayWriter::_keepsHealth>;
    case BattleEvent::UnitHealthChange:
        return _admits<&LogReplayWriter::_keepsHealthChange>;
    case BattleEvent::UnitTeam:
        return _admits<&LogReplayWriter::_keepsTeam>;
    case BattleEvent::UnitUpdate:
        return _admits<&LogReplayWriter::_keepsUpdate>;
    default:
        return nullptr;
    }
}

template <bool (LogReplayWriter::*Thins)(const battle::BattleEventHead&)>
bool LogReplayWriter::_admits(battle::BattleEventListener& listener, const battle::BattleEventHead& head) {
    auto& writer = static_cast<LogReplayWriter&>(listener);
    if (writer.mFinished)
        return false;
    return !writer.mRecording || (writer.*Thins)(head);
}

bool LogReplayWriter::_keepsMove(const battle::BattleEventHead& head) {
    return mThrottles.get(head.secondId).moveCount++ % 2 == 0;
}

bool LogReplayWriter::_keepsRotation(const battle::BattleEventHead& head) {
    return mThrottles.get(head.secondId).rotateCount++ % 4 == 0;
}

bool LogReplayWriter::_keepsModifiers(const battle::BattleEventHead& head) {
    return outsideWindow(mThrottles.get(head.secondId).lastModifiersTime, head.time, kModifiersWindow);
}

// A health of 0 (a death, a removal) is always kept.
bool LogReplayWriter::_keepsHealth(const battle::BattleEventHead& head) {
    if (head.lead == 0)
        return true;
    return outsideWindow(mThrottles.get(head.secondId).lastHealthTime, head.time, kHealthWindow);
}

bool LogReplayWriter::_keepsHealthChange(const battle::BattleEventHead& head) {
    if ((head.second & 0xff) != 0)
        return false;
    const auto amount = std::bit_cast<float>(head.lead);
    if (amount <= kSmallHealthChange)
        return true;
    UnitThrottle& unit = mThrottles.get(head.secondId);
    if (outsideWindow(unit.lastHealthChangeTime, head.time, kHealthWindow))
        return true;
    unit.pendingHealthChange += amount;
    return false;
}

bool LogReplayWriter::_keepsTeam(const battle::BattleEventHead& head) {
    const bool isNew = mThrottles.find(head.secondId) == nullptr;
    UnitThrottle& unit = mThrottles.get(head.secondId);
    const bool changed = isNew || head.lead != unit.lastTeam;
    unit.lastTeam = head.lead;
    return changed;
}

// The stunned flag, the lead's first byte.
bool LogReplayWriter::_keepsUpdate(const battle::BattleEventHead& head) {
    UnitThrottle& unit = mThrottles.get(head.secondId);
    const auto value = uint8_t(head.lead & 0xff);
    if (value == unit.lastUpdateByte)
        return false;
    unit.lastUpdateByte = value;
    return true;
}

void LogReplayWriter::onBattleEvent(const BattleEvent& event) {
    if (mFinished)
        return;
    if (!mRecording) {
        mBuffered.push_back(event);
        return;
    }
    if (event.type == BattleEvent::UnitHealthChange)
        _recordHealthChange(event);
    else if (_shouldRecord(event))
        _record(event);
}

void LogReplayWriter::start() {
    mRecording = true;
    for (const BattleEvent& event : mBuffered) {
        const battle::BattleEventAdmitter admits = getAdmitter(event.type);
        if (!admits || admits(*this, battle::BattleEventHead::of(event)))
            onBattleEvent(event);
    }
}

void LogReplayWriter::forgetUnit(int32_t unitUid) {
    if (mRecording)
        return;
    std::erase_if(mBuffered, [unitUid](const BattleEvent& event) { return event.secondId == unitUid; });
}

bool LogReplayWriter::_shouldRecord(const BattleEvent& event) {
    switch (event.type) {
    case BattleEvent::UnitLooks:
    case BattleEvent::UnitForcedShot:
    case BattleEvent::UnitFlags:
        return false;
    case BattleEvent::UnitCreated:
        // Units of the slots come back from the replay's information.
        return event.get<int32_t>(kSlotIndexOffset) == kNoSlot;
    default:
        return true;
    }
}

void LogReplayWriter::_recordHealthChange(const BattleEvent& event) {
    const float amount = event.get<float>(kHealthChangeOffset);
    UnitThrottle* unit = amount > kSmallHealthChange ? mThrottles.find(event.secondId) : nullptr;
    if (!unit || unit->pendingHealthChange == 0)
        return _record(event);
    // Events are large: only one that carries the thinned-out amounts is copied.
    BattleEvent merged = event;
    merged.set(kHealthChangeOffset, amount + unit->pendingHealthChange);
    unit->pendingHealthChange = 0;
    _record(merged);
}

void LogReplayWriter::_record(const BattleEvent& event) {
    if (battle::write(event, mLog) > 0)
        ++mEventsCount;
}

void LogReplayWriter::finish() {
    mFinished = true;
    const unsigned eventsStartPos = mEventsCountPos + 4;
    const unsigned eventsEndPos = mLog.getPosition();
    if (!TOLMAR_SOFT_ASSERT(mMD5Pos > 0 && mEventsCountPos > 0 && eventsStartPos <= eventsEndPos))
        return;
    String digest;
    tools::md5Hex(mLog.getData() + eventsStartPos, eventsEndPos - eventsStartPos, digest);
    mLog.setPosition(mMD5Pos);
    mLog.write(digest.data(), replay_log::kMD5TextLength);
    put(mLog, uint8_t(0));
    mLog.setPosition(mEventsCountPos);
    put(mLog, mEventsCount);
    mLog.setPosition(eventsEndPos);
}

MemoryBuffer LogReplayWriter::getCompressedData() const {
    unsigned size = 0;
    void* zipData = zip_compress(mLog.getData(), mLog.getPosition(), &size, false);
    if (!TOLMAR_SOFT_ASSERT(zipData != nullptr))
        return MemoryBuffer();
    return MemoryBuffer(zipData, size, MemoryBuffer::fOwnsBuffer);
}

} // namespace battle::api
