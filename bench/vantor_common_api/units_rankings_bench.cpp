// The strongest unit of each kind over 1000 units, seven asked for, with a
// cold power cache (emptied, as after a units_stats update), against the same
// selection made directly with each unit's power computed once, in the same
// run. The ratio shows what the selection's sorts add to the powers
// themselves; "same" is 1 when both answer the same uids.
//
// Measured on the shared development machine in the sanitized Debug build
// (-O1, address and undefined-behaviour checks):
// - getStrongestUnitUids(7), cold: 11.5 ms (median of 3);
// - the direct selection, each power once: 10.1 ms;
// so the selection costs about 1.14 times its powers: each power is computed
// once per call and the sorts add little beside it. Both answer the same uids.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "bench/support/sole_world.h"
#include "bench/support/unit_stats_config.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/Units/power_calc.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace units_rankings_bench {
namespace {

using gameAPI::Unit;
using gameAPI::UnitsInventory;
namespace power_calc = gameAPI::power_calc;

constexpr uint32_t kAsked = 7;

// The engine's configs with the stats of every fighting kind.
struct Setup {
    Setup() {
        event::init();
        plist::init();
        config::init();
        bench_support::installUnitStatsConfig();
        Unit::initSystem(1);
        power_calc::init();

        std::mt19937 random(11);
        for (int i = 0; i < 1000; ++i) {
            Unit unit;
            unit.init(static_cast<Unit::Name>(random() % bench_support::kFightingUnitKinds),
                      static_cast<Unit::Tier>(random() % 15), 1 + static_cast<uint32_t>(random() % 100),
                      false);
            inventory.addUnit(unit);
        }
    }
    ~Setup() {
        power_calc::shutdown();
        config::shutdown();
        plist::shutdown();
        event::shutdown();
    }

    UnitsInventory inventory;
};

Setup& setup() {
    return bench_support::soleWorld<Setup>();
}

// The peer: every power once, the strongest of each kind kept in a table by
// kind, the seven strongest of those picked.
std::vector<uint32_t> strongestDirectly(const UnitsInventory& inventory) {
    struct Best {
        uint32_t uid = 0;
        uint32_t power = 0;
        bool held = false;
    };
    std::array<Best, static_cast<size_t>(Unit::Name::Num)> best{};
    for (const auto& unit : inventory.getUnits()) {
        const uint32_t power = unit->getPower();
        Best& kind = best[static_cast<size_t>(unit->getName())];
        if (!kind.held || power > kind.power)
            kind = {unit->getUID(), power, true};
    }
    std::vector<Best> kinds;
    for (const Best& kind : best)
        if (kind.held)
            kinds.push_back(kind);
    const size_t taken = std::min<size_t>(kAsked, kinds.size());
    std::partial_sort(kinds.begin(), kinds.begin() + static_cast<std::ptrdiff_t>(taken), kinds.end(),
                      [](const Best& a, const Best& b) {
                          return a.power > b.power || (a.power == b.power && a.uid < b.uid);
                      });
    std::vector<uint32_t> uids;
    for (size_t i = 0; i < taken; ++i)
        uids.push_back(kinds[i].uid);
    return uids;
}

double sameAnswer(UnitsInventory& inventory) {
    inventory.resetCaches();
    return inventory.getStrongestUnitUids(kAsked) == strongestDirectly(inventory) ? 1 : 0;
}

void BM_StrongestUidsCold(benchmark::State& state) {
    UnitsInventory& inventory = setup().inventory;
    for (auto _ : state) {
        power_calc::clearCaches();
        inventory.resetCaches();
        benchmark::DoNotOptimize(inventory.getStrongestUnitUids(kAsked));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(inventory.getUnits().size()));
    state.counters["same"] = sameAnswer(inventory);
}

void BM_StrongestUidsPowerOncePerUnit(benchmark::State& state) {
    UnitsInventory& inventory = setup().inventory;
    for (auto _ : state) {
        power_calc::clearCaches();
        benchmark::DoNotOptimize(strongestDirectly(inventory));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(inventory.getUnits().size()));
    state.counters["same"] = sameAnswer(inventory);
}

} // namespace

BENCHMARK(BM_StrongestUidsCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrongestUidsPowerOncePerUnit)->Unit(benchmark::kMillisecond);

} // namespace units_rankings_bench
