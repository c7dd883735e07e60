// Plays a replay: owns the reader of its body and the replay's battle
// information, keeps the replay clock as an item of the battle logic queue
// (18) and hands each recorded event whose time has come to its listeners,
// in log order and never twice. Main thread only; listeners are not owned.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/Replay/LogReplayReader.h"
#include "sources/Features/Battle/Api/Replay/ReplayBattleInfo.h"

#include <cstddef>

namespace battle::api {

class ReplayExecutor : public Vary {
public:
    static constexpr int kBattleQueue = 18;
    static constexpr unsigned kMaxListeners = 4;
    static constexpr float kDefaultBattleLength = 3600;

    class Listener : public battle::BattleEventListener {
    public:
        // The clock has passed the last event; once.
        virtual void onReplayFinished() = 0;
        virtual void onReplaySpeedChanged(float speed) = 0;
        // Never called by the executor.
        virtual void onReplayNotice() {}
    };

    // Reads "battle_time" of the battle config (3600 without it). Speeds go to
    // queue 18 of `manager`, the default manager when null.
    // Destroying it leaves its queue and abandons a read still running.
    explicit ReplayExecutor(VaryManager* manager = nullptr);

    // At most four; a fifth stops the program.
    void addListener(Listener* listener);
    LogReplayReader& getReader() { return mReader; }
    const ReplayBattleInfo& getBattleInfo() const { return mBattleInfo; }

    // Queue 18 runs `speed` times as fast; every listener is told.
    void setSpeed(float speed);
    float getTimeLeft() const { return mBattleLength - mClock; }
    float getClock() const { return mClock; }
    bool isFinished() const { return mFinished; }

    // Advances the clock by the step, which already carries queue 18's speed,
    // and delivers the window [previous clock, clock); stands still while an
    // order's pause plays. Always stays in the queue.
    bool update(float step) override;

private:
    // Delivers the window's events not delivered yet; stops at a pause.
    void _deliverWindow();

    VaryManager* mManager;
    float mBattleLength = kDefaultBattleLength;
    float mPreviousClock = 0;
    float mClock = 0;
    ReplayBattleInfo mBattleInfo;
    SimpleArray<Listener*, kMaxListeners> mListeners;
    bool mFinished = false;
    LogReplayReader mReader;
    float mPauseLeft = 0;
    // The index of the first event not delivered yet: the reader searches a
    // window from its first event again, which must not replay anything.
    size_t mNextEvent = 0;
};

} // namespace battle::api
