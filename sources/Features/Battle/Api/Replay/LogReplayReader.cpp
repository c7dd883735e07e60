#include "sources/Features/Battle/Api/Replay/LogReplayReader.h"

#include "TolmarEngine/native/core/awaited_job.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/core/work_in_flight.h"
#include "TolmarEngine/native/tools/MemoryBuffer.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/compression/compression.h"
#include "TolmarEngine/native/tools/tools.h"
#include "sources/Features/Battle/Api/Replay/ReplayInfo.h"
#include "sources/Features/Battle/Api/Replay/replay_log_format.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace battle::api {

// What the main thread and the read task share. The main thread touches it
// before the task starts, after event 50 and through `cancel`; whichever of
// the task's end and an abandoning reader comes second frees it.
struct ReplayLogContext {
    std::atomic<bool> cancel{false};
    std::atomic<bool> released{false};
    MemoryBuffer body{uint8_t(MemoryBuffer::fSafeMode)};
    std::vector<battle::BattleEvent> events;
    bool success = false;
};

namespace {

using battle::BattleEvent;

constexpr const char* kTaskName = "log_replay_reader";

// Where a list's count lies in the record, and how many entries it holds.
struct CountedList {
    unsigned countOffset;
    int32_t capacity;
};

constexpr int32_t kShotAbilities = int32_t(std::size(ShotRecord{}.abilityIds));
constexpr unsigned kShotCount = offsetof(ShotRecord, abilityCount);
constexpr CountedList kFirstShot{BattleEvent::kHeadSize + kShotCount, kShotAbilities};
constexpr CountedList kSecondShot{BattleEvent::kHeadSize + sizeof(ShotRecord) + kShotCount, kShotAbilities};
constexpr CountedList kTargets{BattleEvent::kHeadSize + offsetof(TargetList, count),
                               int32_t(std::size(TargetList{}.ids))};
constexpr CountedList kPausePositions{24 + offsetof(PositionList, count),
                                      int32_t(std::size(PositionList{}.points))};
constexpr CountedList kMines{BattleEvent::kHeadSize + offsetof(MineList, count),
                             int32_t(std::size(MineList{}.mines))};

bool withinCapacity(const BattleEvent& event, const CountedList& list) {
    const auto count = event.get<int32_t>(list.countOffset);
    return count >= 0 && count <= list.capacity;
}

// The lists of an event from another player must fit what views index.
bool listsFit(const BattleEvent& event) {
    switch (event.type) {
    case BattleEvent::UnitFire:
    case BattleEvent::BulletHitLasting:
    case BattleEvent::BulletHitPeriodic:
    case BattleEvent::BulletHit:
    case BattleEvent::BulletSpecial:
        return withinCapacity(event, kFirstShot);
    case BattleEvent::AbilityRicochet:
        return withinCapacity(event, kFirstShot) && withinCapacity(event, kSecondShot);
    case BattleEvent::OrderSeveralTargets:
        return withinCapacity(event, kTargets);
    case BattleEvent::OrderMinesDeployment:
        return withinCapacity(event, kMines);
    case BattleEvent::PausedByOrder:
        return withinCapacity(event, kPausePositions);
    default:
        return true;
    }
}

template <class T> bool readValue(MemoryBuffer& buffer, T& value) {
    return buffer.read(&value, sizeof(value));
}

bool parseEvents(MemoryBuffer& dataBuffer, uint32_t eventsTotalCount, std::vector<BattleEvent>& events,
                 const std::atomic<bool>* cancel) {
    float lastTime = 0;
    for (uint32_t i = 0; i < eventsTotalCount; ++i) {
        BattleEvent event;
        const bool parsed = battle::read(event, dataBuffer) && std::isfinite(event.time) &&
                            event.time >= lastTime && listsFit(event);
        if (!parsed) {
            TOLMAR_SOFT_ASSERT_MSG(!"Fail to parse event!", "Number: %u", i);
            return false;
        }
        lastTime = event.time;
        events.push_back(event);
        if (cancel && cancel->load())
            return false;
    }
    return true;
}

void* readReplayLog(void* userData) {
    auto* ac = static_cast<ReplayLogContext*>(userData);
    unsigned size = 0;
    void* log = zip_decompress(ac->body.getData(), ac->body.getSize(), &size, false);
    if (log) {
        ac->success = parseReplayLog(static_cast<const uint8_t*>(log), size, ac->events, &ac->cancel);
        tolmar_free(log);
    }
    if (!ac->success)
        ac->events = {};
    if (ac->released.exchange(true)) {
        delete ac;
        return nullptr;
    }
    return ac;
}

} // namespace

bool parseReplayLog(const uint8_t* data, unsigned size, std::vector<BattleEvent>& events,
                    const std::atomic<bool>* cancel) {
    if (cancel && cancel->load())
        return false;
    MemoryBuffer dataBuffer(const_cast<uint8_t*>(data), size,
                            MemoryBuffer::fReadOnly | MemoryBuffer::fSafeMode);
    int32_t headerSizeField = 0;
    if (!TOLMAR_SOFT_ASSERT_MSG(readValue(dataBuffer, headerSizeField) &&
                                    headerSizeField == replay_log::kHeaderSize,
                                "value '%d'", headerSizeField))
        return false;
    const auto headerSize = unsigned(headerSizeField);
    if (!TOLMAR_SOFT_ASSERT(dataBuffer.getRemainedSize() >= headerSize))
        return false;

    int32_t replayVersion = 0;
    readValue(dataBuffer, replayVersion);
    if (!TOLMAR_SOFT_ASSERT_MSG(replayVersion >= int32_t(ReplayInfo::REPLAY_MIN_VERSION_FOR_PLAY),
                                "value '%d'", replayVersion) ||
        !TOLMAR_SOFT_ASSERT_MSG(replayVersion <= int32_t(ReplayInfo::REPLAY_WRITE_VERSION), "value '%d'",
                                replayVersion))
        return false;

    char storedDigest[replay_log::kMD5FieldSize] = {};
    dataBuffer.read(storedDigest, replay_log::kMD5FieldSize);
    const std::string_view replayMD5(storedDigest, strnlen(storedDigest, replay_log::kMD5TextLength));
    uint32_t eventsTotalCount = 0;
    readValue(dataBuffer, eventsTotalCount);
    if (!TOLMAR_SOFT_ASSERT_MSG(eventsTotalCount <= replay_log::kMaxEvents, "value '%d'",
                                int(eventsTotalCount)))
        return false;
    // The count comes from the sender: it buys no memory the bytes cannot fill.
    const unsigned eventsBytes = dataBuffer.getRemainedSize();
    if (!TOLMAR_SOFT_ASSERT_MSG(eventsTotalCount <= eventsBytes / replay_log::kMinEventSize,
                                "Number: %u, bytes: %u", eventsTotalCount, eventsBytes))
        return false;

    String actual;
    tools::md5Hex(data + dataBuffer.getPosition(), eventsBytes, actual);
    const std::string_view actualMD5(actual.data(), actual.length());
    if (!TOLMAR_SOFT_ASSERT(replayMD5 == actualMD5))
        return false;

    if (cancel && cancel->load())
        return false;
    const size_t before = events.size();
    const bool complete = parseEvents(dataBuffer, eventsTotalCount, events, cancel);
    LOG_INFO("Events parsed %u of %u", unsigned(events.size() - before), eventsTotalCount);
    return complete;
}

LogReplayReader::LogReplayReader() {
    regEvent<event::Id::JobFinished>([this](task::JobEvent* finished) {
        if (finished && mTaskId && finished->job == mTaskId)
            _onLoadFinished(finished);
    });
}

LogReplayReader::~LogReplayReader() {
    if (!mAsyncContext)
        return;
    mAsyncContext->cancel.store(true);
    if (mAsyncContext->released.exchange(true))
        delete mAsyncContext;
}

bool LogReplayReader::load(const void* data, unsigned length) {
    if (!TOLMAR_SOFT_ASSERT(mState == State::Empty) || !TOLMAR_SOFT_ASSERT(mTaskId == nullptr))
        return false;
    _setState(State::Loading);
    auto context = std::make_unique<ReplayLogContext>();
    bool started = context->body.copyFrom(data, length);
    if (started) {
        mAsyncContext = context.release();
        mTaskId =
            task::runAwaited(&readReplayLog, mAsyncContext, kTaskName, work_in_flight::kUntimedLimitSeconds);
        started = TOLMAR_SOFT_ASSERT_MSG(mTaskId != nullptr, "Fail to create thread for log reader!");
        if (!started) {
            delete mAsyncContext;
            mAsyncContext = nullptr;
        }
    }
    if (!started)
        _setState(State::Failed);
    return started;
}

void LogReplayReader::_onLoadFinished(const task::JobEvent* taskResult) {
    const bool ours = TOLMAR_SOFT_ASSERT(taskResult->result == mAsyncContext);
    mTaskId = nullptr;
    // The task has ended, so what it shared is the reader's alone.
    std::unique_ptr<ReplayLogContext> context(std::exchange(mAsyncContext, nullptr));
    if (ours && context->success)
        mEvents = std::move(context->events);
    _setState(mEvents.empty() ? State::Failed : State::Ready);
}

void LogReplayReader::_setState(State state) {
    if (state == mState)
        return;
    mState = state;
    if (mListener && (state == State::Ready || state == State::Failed))
        mListener->onReplayLoaded(state == State::Ready);
}

const BattleEvent* LogReplayReader::getEvents(unsigned& count, bool& finished, float from, float to) {
    count = 0;
    if (mState != State::Ready)
        return nullptr;
    const size_t total = mEvents.size();
    finished = from > mEvents.back().time;
    auto search = [&](size_t begin) {
        size_t i = begin;
        while (i < total && mEvents[i].time < from)
            ++i;
        return i;
    };
    size_t found = mCursor < total ? search(mCursor) : total;
    if (found == total)
        found = search(0);
    if (found == total)
        return nullptr;
    size_t end = found;
    while (end < total && mEvents[end].time < to)
        ++end;
    count = unsigned(end - found);
    mCursor = end;
    return &mEvents[found];
}

void LogReplayReader::setCursor(const BattleEvent* event) {
    if (mEvents.empty() || event < mEvents.data() || event > mEvents.data() + mEvents.size())
        return;
    mCursor = size_t(event - mEvents.data());
}

} // namespace battle::api
