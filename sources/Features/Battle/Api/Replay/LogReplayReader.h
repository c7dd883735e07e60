// Reads a replay body from another player: inflates, checks and parses it on
// a worker task ("log_replay_reader") and hands the events over on the main
// thread through engine event 50; every field of the body is treated as
// hostile. Main thread, except parseReplayLog, which any thread may call on
// memory it owns; the reader owns the events it hands out.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/Features/Battle/Api/BattleEvent.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace task {
struct Job;
struct JobEvent;
} // namespace task

namespace battle::api {

// Checks an inflated replay log (header size, version, event count, MD5) and
// appends its events to `events` as they are parsed, each with a bounded
// read, list counts within their capacity and finite, non-decreasing times.
// False, after its report, on the first fault or when `cancel` is set.
bool parseReplayLog(const uint8_t* data, unsigned size, std::vector<battle::BattleEvent>& events,
                    const std::atomic<bool>* cancel = nullptr);

struct ReplayLogContext;

class LogReplayReader : public event::SmartListener {
public:
    enum class State : int { Empty = 0, Loading = 1, Ready = 2, Failed = 3 };

    class Listener {
    public:
        // Once per load, on the main thread.
        virtual void onReplayLoaded(bool success) = 0;

    protected:
        ~Listener() = default;
    };

    LogReplayReader();
    // A read still running is abandoned: its task frees what it shares and
    // the listener hears nothing.
    ~LogReplayReader() override;
    LogReplayReader(const LogReplayReader&) = delete;
    LogReplayReader& operator=(const LogReplayReader&) = delete;

    void setListener(Listener* listener) { mListener = listener; }
    // Starts reading a copy of the body; false when it could not start, the
    // listener having been told false already. A reader loads once.
    bool load(const void* data, unsigned length);

    // Ready only: the first event at or after `from` (searched from the
    // cursor, else from the first event) and how many events from it lie
    // before `to`; the cursor moves past them. `finished` is set when `from`
    // lies after the last event. Null with count 0 when nothing was found.
    const battle::BattleEvent* getEvents(unsigned& count, bool& finished, float from, float to);
    // The next search starts at `event`, one of the reader's events or the
    // end of them.
    void setCursor(const battle::BattleEvent* event);

    State getState() const { return mState; }
    const std::vector<battle::BattleEvent>& getParsedEvents() const { return mEvents; }

private:
    void _onLoadFinished(const task::JobEvent* taskResult);
    void _setState(State state);

    State mState = State::Empty;
    Listener* mListener = nullptr;
    task::Job* mTaskId = nullptr;
    ReplayLogContext* mAsyncContext = nullptr;
    std::vector<battle::BattleEvent> mEvents;
    size_t mCursor = 0;
};

} // namespace battle::api
