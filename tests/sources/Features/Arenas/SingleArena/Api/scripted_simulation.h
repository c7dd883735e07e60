// Round simulations whose battles the test scripts: each run hands back one
// result per battle a frame after it started, and nothing once cancelled.
// Installs itself as the tournament's factory while it lives. Main thread of
// a game test only.
#pragma once

#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace single_arena_test {

using single_arena::api::SingleArenaSimulation;
using single_arena::api::SingleArenaTournament;

class ScriptedSimulations {
public:
    ScriptedSimulations() {
        SingleArenaTournament::testing::setSimulationFactory(
            [this](SingleArenaSimulation::Battles battles) -> std::unique_ptr<SingleArenaSimulation> {
                ++mStarted;
                mBattles = std::move(battles);
                return std::make_unique<Run>(*this, mBattles.size());
            });
    }
    ~ScriptedSimulations() { SingleArenaTournament::testing::setSimulationFactory(nullptr); }
    ScriptedSimulations(const ScriptedSimulations&) = delete;
    ScriptedSimulations& operator=(const ScriptedSimulations&) = delete;

    // Every battle of later runs ends so, `delay` server seconds after the
    // run started (0: the next frame).
    void script(bool attackerWins, uint32_t seconds, int64_t delay = 0) {
        mResult = {attackerWins ? 1 : 0, seconds};
        mDelay = delay;
    }
    int started() const { return mStarted; }
    int delivered() const { return mDelivered; }
    int cancelled() const { return mCancelled; }
    // The battles of the run made last.
    const SingleArenaSimulation::Battles& battles() const { return mBattles; }

private:
    class Run : public SingleArenaSimulation {
    public:
        Run(ScriptedSimulations& owner, size_t count) : mOwner(owner), mCount(count) {}
        void start(FinishCallback callback) override {
            // The handler may destroy this run: nothing of it is read after.
            auto deliver = [this, callback = std::move(callback)] {
                const FinishCallback given = callback;
                const std::vector<BattleResult> results(mCount, mOwner.mResult);
                mDone = true;
                ++mOwner.mDelivered;
                given(results);
            };
            if (mOwner.mDelay > 0)
                mTimer = VantorTimer::createTimestamp(api_tools::getServerTime() + mOwner.mDelay, std::move(deliver),
                                                      "");
            else
                mTimer = VantorTimer::create(std::move(deliver), false, "", 0);
        }
        void cancel() override {
            if (!mDone && mTimer.isActive())
                ++mOwner.mCancelled;
            mDone = true;
            mTimer.reset();
        }
        ~Run() override { cancel(); }

    private:
        ScriptedSimulations& mOwner;
        size_t mCount;
        bool mDone = false;
        Timer::Owner mTimer;
    };

    SingleArenaSimulation::BattleResult mResult{1, 40};
    int64_t mDelay = 0;
    SingleArenaSimulation::Battles mBattles;
    int mStarted = 0;
    int mDelivered = 0;
    int mCancelled = 0;
};

} // namespace single_arena_test
