#include "sources/Features/Battle/Api/AsyncMode.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "sources/CommonApi/Units/UnitBonuses.h"
#include "sources/Features/Battle/Api/KRU/KRUBattlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"

#include <algorithm>
#include <utility>

namespace battle::api {

// One simulated battle: what the worker touches, made on the main thread.
struct AsyncBattleRun {
    explicit AsyncBattleRun(const std::atomic<bool>& cancelled) : cancelled(cancelled) {
        manager.createQueue(Battlefield::kBattleQueue, {4096, 0.01f, 0.05f, "VARY_BATTLE_QUEUE"});
    }

    const std::atomic<bool>& cancelled;
    BattleContext context;
    VaryManager manager;
    config::Snapshot configs;
    std::vector<std::shared_ptr<gameAPI::UnitBonuses>> bonuses;
    std::optional<uint64_t> seed;
    float duration = 0;
    AsyncMode::BattleResult result;
};

namespace {

constexpr char kTaskName[] = "async_battle";
constexpr unsigned kBattleConfig = 10;
constexpr float kDefaultDuration = 3600;

// The squads' units read their own bonuses from here on, wear their own
// copies of their pieces and medals, the squads lead their own copies of
// their commanders and their powers are cached, so the worker reads nothing
// the main thread may change: not the owner's researches, inventories or
// commanders, nor the league.
void freezeSquads(AsyncBattleRun& run) {
    for (Team team : {Team::Left, Team::Right}) {
        gameAPI::Squad& squad = run.context.getSquad(team);
        squad.detachShared();
        for (gameAPI::EquippedUnitWithState& record : squad.equippedUnits())
            run.bonuses.push_back(record.getUnit().freezeBonuses());
        squad.getPower();
    }
}

void* runBattle(void* data) {
    auto* run = static_cast<AsyncBattleRun*>(data);
    const config::Snapshot::Scope configs(run->configs);
    auto field = std::make_unique<KRUBattlefield>();
    if (run->seed)
        field->getRandom().seed(*run->seed);
    if (field->init(&run->context, &run->manager, run->duration)) {
        field->start();
        // The clock ends a battle after its duration; the bound holds should
        // the finish never come.
        const auto limit = int64_t((run->duration + AsyncMode::kOvertime) / AsyncMode::kStep);
        for (int64_t step = 0; step < limit && !run->cancelled.load() && !field->isFinished(); ++step)
            run->manager.update(AsyncMode::kStep);
        const std::vector<BattleUnit*> right = field->getUnits(Team::Right, -1, false);
        const bool rightStands = std::any_of(right.begin(), right.end(),
                                             [](const BattleUnit* unit) { return unit->getHealth() > 0; });
        run->result = {rightStands ? 0 : 1, field->getBattleSeconds()};
    }
    field.reset();
    run->manager.clearQueue(Battlefield::kBattleQueue);
    return run;
}

} // namespace

AsyncMode::AsyncMode(std::vector<AsyncBattleInfo> battleInfos)
    : mBattleInfos(std::make_move_iterator(battleInfos.begin()), std::make_move_iterator(battleInfos.end())) {
    TOLMAR_SOFT_ASSERT(!mBattleInfos.empty());
    regEvent<event::Id::JobFinished>([this](task::JobEvent* finished) {
        if (finished && mTask && finished->job == mTask)
            _onTaskFinished(*finished);
    });
}

AsyncMode::~AsyncMode() = default;

void AsyncMode::start(FinishCallback callback) {
    if (!TOLMAR_SOFT_ASSERT(!isActive()))
        return;
    mCancelled.store(false);
    mResults.clear();
    mFinishCallback = std::move(callback);
    TOLMAR_SOFT_ASSERT(mFinishCallback != nullptr);
    if (_startNewAsyncBattle())
        return;
    const FinishCallback given = std::exchange(mFinishCallback, nullptr);
    if (given)
        given({});
}

void AsyncMode::cancel() {
    if (!isActive()) {
        delete this;
        return;
    }
    mCancelled.store(true);
}

bool AsyncMode::_startNewAsyncBattle() {
    if (mBattleInfos.empty())
        return false;
    LOG_INFO("Start new async battle '%u/%u'...\n", unsigned(mResults.size() + 1),
             unsigned(mResults.size() + mBattleInfos.size()));
    auto run = std::make_unique<AsyncBattleRun>(mCancelled);
    const AsyncBattleInfo info = std::move(mBattleInfos.front());
    mBattleInfos.pop_front();
    run->context.loadAsync(info);
    run->seed = info.seed;
    run->duration = remoteConfig(kBattleConfig).getElem("battle_time").getFloat(kDefaultDuration);
    freezeSquads(*run);
    mTask = task::run(&runBattle, run.get(), kTaskName);
    if (!mTask) {
        TOLMAR_SOFT_ASSERT(!"Fail to create thread for new battle!");
        return false;
    }
    mRun = std::move(run);
    return true;
}

void AsyncMode::_onTaskFinished(const task::JobEvent& finished) {
    mTask = nullptr;
    // The task has ended: its run is the mode's alone again.
    const std::unique_ptr<AsyncBattleRun> run = std::move(mRun);
    if (mCancelled.load()) {
        delete this;
        return;
    }
    if (TOLMAR_SOFT_ASSERT(finished.result == run.get()))
        mResults.push_back(run->result);
    if (_startNewAsyncBattle())
        return;
    LOG_INFO("All async battles are finished\n");
    const FinishCallback savedCallback = std::exchange(mFinishCallback, nullptr);
    const std::vector<BattleResult> results = std::exchange(mResults, {});
    if (TOLMAR_SOFT_ASSERT(savedCallback != nullptr))
        savedCallback(results);
}

} // namespace battle::api
