// The notifications logic's once-a-second pass over every one of the 154
// possibilities watched on the typical base, against its peer, the same pass
// suppressed, which costs the walk over the pairs and the event alone.
//
// Measured on the shared development machine in the sanitized Debug build:
// a pass over the 154 pairs takes 295 us CPU, about 2 us a possibility and
// 66 times the suppressed pass (4.5 us), well under the 2 ms a pass may take
// once a second.
#include "sources/Features/Mail/Api/MailLogic.h"
#include "sources/Features/NotificationsLogic/Api/NotificationsLogic.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Supply/Api/Supply.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Features/WarBase/Api/WarBase.h"

#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"

#include <benchmark/benchmark.h>

namespace check_pass_bench {
namespace {

using notifications_logic::api::NotificationsLogic;

constexpr int64_t kNow = 1767744000;

// The typical base entered with the features the possibilities read and
// every possibility watched once; null logic when the enter failed.
struct CheckPassWorld {
    CheckPassWorld() {
        NotificationsLogic::registerFeature();
        war_base::api::WarBase::registerFeature();
        supply::api::Supply::registerFeature();
        vip::api::Vip::registerFeature();
        quests::api::QuestsLogic::registerFeature();
        mail::api::MailLogic::registerFeature();
        gameAPI::context::start();
        if (!world.isContextReady() || !world.enterOwner(bench_support::typicalBaseEnvelope(kNow)))
            return;
        // The session ends before the statics its features made go.
        bench_support::stopSoleWorldAtExit();
        logic = NotificationsLogic::get();
        for (uint32_t possibility = 0; logic && possibility < gameAPI::notifications::kPossibilitiesCount;
             ++possibility)
            logic->subscribe(
                possibility, [](unsigned, bool) {}, 0);
    }
    ~CheckPassWorld() {
        gameAPI::context::stop();
        mail::api::MailLogic::registerFeature(false);
        quests::api::QuestsLogic::registerFeature(false);
        vip::api::Vip::registerFeature(false);
        supply::api::Supply::registerFeature(false);
        war_base::api::WarBase::registerFeature(false);
        NotificationsLogic::registerFeature(false);
    }

    bench_support::GameContextWorld world;
    NotificationsLogic* logic = nullptr;
};

void runPasses(benchmark::State& state, bool suppressed) {
    NotificationsLogic* logic = bench_support::soleWorld<CheckPassWorld>().logic;
    if (!logic) {
        state.SkipWithError("no entered context");
        return;
    }
    logic->setSuppressed(suppressed);
    for (auto _ : state)
        logic->_check();
    state.counters["pairs"] = static_cast<double>(logic->getEntriesCount());
    logic->setSuppressed(false);
}

void BM_CheckPass(benchmark::State& state) {
    runPasses(state, false);
}

void BM_CheckPassSuppressed(benchmark::State& state) {
    runPasses(state, true);
}

BENCHMARK(BM_CheckPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckPassSuppressed)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace check_pass_bench
