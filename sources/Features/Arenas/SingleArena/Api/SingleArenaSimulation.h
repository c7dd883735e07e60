// The background battles of a single arena round: one run over a list of
// battles hands back one result per battle, in order, once, on the main
// thread, and never after it was cancelled. The tournament makes its runs
// through a factory, so that its battles can be scripted; by default the
// battle core fights them. Main thread only; the tournament owns its run.
#pragma once

#include "sources/Features/Battle/Api/AsyncMode.h"
#include "sources/Features/Battle/Api/BattleContext.h"

#include <functional>
#include <memory>
#include <vector>

namespace single_arena::api {

class SingleArenaSimulation {
public:
    using BattleResult = battle::api::AsyncMode::BattleResult;
    using FinishCallback = battle::api::AsyncMode::FinishCallback;
    using Battles = std::vector<battle::api::AsyncBattleInfo>;
    using Factory = std::function<std::unique_ptr<SingleArenaSimulation>(Battles)>;

    // The battle core's run; the run is cancelled when it is destroyed.
    static std::unique_ptr<SingleArenaSimulation> fight(Battles battles);

    virtual ~SingleArenaSimulation() = default;
    virtual void start(FinishCallback callback) = 0;
    // The callback is never called afterwards.
    virtual void cancel() = 0;
};

} // namespace single_arena::api
