// Fights a list of squad battles unseen, one after the other, each simulated
// to its end on a worker thread at fixed 1/60 s steps, and hands their
// outcomes to one callback. Each battle runs on a copy, taken on the main
// thread as it is queued, of what it reads there (the configs, the squads
// and their bonuses, the type factors, the road length), so the worker
// touches only its battlefield, context, manager and copy. Main thread only;
// the owner creates the mode with new and ends it with cancel, after which
// the mode deletes itself once no battle runs.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/Features/Battle/Api/BattleContext.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace task {
struct Job;
struct JobEvent;
} // namespace task

namespace battle::api {

struct AsyncBattleRun;

class AsyncMode : public event::SmartListener {
public:
    struct BattleResult {
        // 1 when no unit of the right team is alive at the end.
        int32_t victory = 0;
        uint32_t seconds = 0;

        bool operator==(const BattleResult&) const = default;
    };
    using FinishCallback = std::function<void(const std::vector<BattleResult>&)>;

    static constexpr float kStep = 1.0f / 60.0f;
    // Steps a battle may run past its duration before it is given up.
    static constexpr float kOvertime = 60;

    // An empty list is reported.
    explicit AsyncMode(std::vector<AsyncBattleInfo> battleInfos);
    ~AsyncMode() override;
    AsyncMode(const AsyncMode&) = delete;
    AsyncMode& operator=(const AsyncMode&) = delete;

    // Runs the battles; the callback gets their results in order, once, on
    // the main thread (at once with none when no battle could start).
    // Refused while a battle runs.
    void start(FinishCallback callback);
    // Deletes the mode now, or once its running battle has stopped; the
    // callback is then never called.
    void cancel();
    bool isActive() const { return mTask != nullptr; }

private:
    bool _startNewAsyncBattle();
    void _onTaskFinished(const task::JobEvent& finished);

    task::Job* mTask = nullptr;
    std::unique_ptr<AsyncBattleRun> mRun;
    std::vector<BattleResult> mResults;
    FinishCallback mFinishCallback;
    std::atomic<bool> mCancelled{false};
    std::deque<AsyncBattleInfo> mBattleInfos;
};

} // namespace battle::api
