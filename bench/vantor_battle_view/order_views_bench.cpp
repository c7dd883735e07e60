// One frame that stages a suppressive fire and a bomber (the time in their
// handlers and the effects they make), then the next 3 s of frames (the view
// queues' updates and the raster), beside the same frames with no order.
#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/core/Vary.h"
#include "bench/vantor_battle_view/battle_view_engine.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Tools/VantorTimer.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace order_views_bench {
namespace {

using battle::BattleEvent;
using battle::view::AbilityView;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kFrames = 90;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

BattleEvent plainOrder() {
    BattleEvent event(BattleEvent::OrderStart, 0, 0, 0.0f);
    event.set<uint8_t>(16, 1);
    event.set<float>(20, 3.0f);
    event.set<float>(24, 0.0f);
    return event;
}

// Arg 1 stages the two orders in the first frame; arg 0 is the peer.
void BM_OrderFrames(benchmark::State& state) {
    const bool withOrders = state.range(0) != 0;
    battle_view_bench::Engine engine(16384, 64, 32, [] {
        vary::createQueue(VantorTimer::kBattleQueue, {4096, 0.01f, 0.05f, "VARY_BATTLE_QUEUE"});
    });
    const std::unique_ptr<AbilityView> fire = AbilityView::create(gameAPI::AbilityType::SupressiveFire, 1);
    const std::unique_ptr<AbilityView> bomber = AbilityView::create(gameAPI::AbilityType::Bomber, 2);
    const BattleEvent order = plainOrder();
    double handlerSeconds = 0.0, updateSeconds = 0.0, rasterSeconds = 0.0;
    size_t effects = 0;
    for (auto _ : state) {
        if (withOrders) {
            const auto start = Clock::now();
            fire->onBattleEvent(order);
            bomber->onBattleEvent(order);
            handlerSeconds += secondsSince(start);
            effects += battle::view::effects_testing::runList(false).size() +
                       battle::view::effects_testing::runList(true).size();
        }
        for (int i = 0; i < kFrames; ++i) {
            const auto update = Clock::now();
            vary::update(kFrame);
            updateSeconds += secondsSince(update);
            const auto raster = Clock::now();
            engine.view().frame([] { app::draw(); });
            rasterSeconds += secondsSince(raster);
        }
        state.PauseTiming();
        battle_view_bench::Engine::clear();
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    state.counters["us_handlers"] = handlerSeconds * 1e6 / runs;
    state.counters["effects_made"] = double(effects) / runs;
    state.counters["ms_updates"] = updateSeconds * 1e3 / runs;
    state.counters["ms_raster"] = rasterSeconds * 1e3 / runs;
}

BENCHMARK(BM_OrderFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace order_views_bench
