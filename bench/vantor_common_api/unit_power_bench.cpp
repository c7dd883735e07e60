// Unit power over lists of 300, 1000 and 3000 units at levels uniform in
// 1..100 and in 1..2320: cold (the caches emptied, as after a units_stats
// update) and warm (every power cached). Beside them, in the same run, the
// level coefficient from the prefix-product table against the level-by-level
// product with a search of the special levels, and the power cache found by
// its key text against the same map keyed by the text's 64-bit hash alone.
//
// Measured on the shared development machine in the sanitized
// Debug build (-O1, address and undefined-behaviour checks), with an owner's
// set of 60 researches:
// - cold power: 18-19 us per unit at levels 1..100 and at 1..2320 alike (the
//   table makes the level no longer matter);
// - warm power: 4.7-5.6 us per unit: formatting the key with the kind's
//   researches dominates, the lookup itself is small;
// - level coefficient: the table 17 ns per call at any level; the
//   level-by-level product 0.65 us at 1..100 and 14 us at 1..2320, so at high
//   levels a cold power would cost about 56 us more per unit (4 calls), four
//   times the whole computation; 0 mismatches between the two;
// - lookup by key text and by the text's hash alone: equal within noise
//   (1.57 against 1.60 ms for 1000 keys), so keeping the text costs nothing.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "bench/support/sole_world.h"
#include "bench/support/unit_stats_config.h"
#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonApi/Units/power_calc.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace unit_power_bench {
namespace {

using gameAPI::Unit;
namespace power_calc = gameAPI::power_calc;

constexpr int kSpecialLevels[] = {10, 20, 30, 40, 60, 100, 150, 200, 330, 500, 1000, 2000};

// The engine's configs with the unit configs the power reads.
struct Setup {
    Setup() {
        event::init();
        plist::init();
        config::init();
        bench_support::installUnitStatsConfig();

        plist::Elem units(plist::createElement(plist::tDict, nullptr, nullptr, false));
        plist::Elem special = units.addArray("special_levels");
        for (int level : kSpecialLevels)
            special.addInt(nullptr, level);
        config::set(56, units.get(), nullptr);

        Unit::initSystem(1);
        power_calc::init();
    }
    ~Setup() {
        power_calc::shutdown();
        config::shutdown();
        plist::shutdown();
        event::shutdown();
    }
};

Setup& setup() {
    return bench_support::soleWorld<Setup>();
}

struct UnitEntry {
    Unit::Name name;
    Unit::Tier tier;
    uint32_t level;
};

std::vector<UnitEntry> unitList(int count, uint32_t maxLevel) {
    setup();
    std::mt19937 random(7);
    std::vector<UnitEntry> list;
    for (int i = 0; i < count; ++i)
        list.push_back({static_cast<Unit::Name>(random() % bench_support::kFightingUnitKinds),
                        static_cast<Unit::Tier>(random() % 15),
                        1 + static_cast<uint32_t>(random() % maxLevel)});
    return list;
}

const gameAPI::ParameterResearches& ownerResearches() {
    static const gameAPI::ParameterResearches researches = [] {
        gameAPI::ParameterResearches built;
        gameAPI::ParameterResearches::Messages listed;
        for (int faction = 1; faction <= 4; ++faction)
            for (int type = 1; type <= 3; ++type)
                for (int parameter : {1, 2, 4, 8, 9}) {
                    auto* message = listed.Add();
                    message->mutable_key()->set_parameter(static_cast<proto_vantor::Parameter>(parameter));
                    message->mutable_key()->set_unit_class(static_cast<proto_vantor::UnitClass>(type));
                    message->mutable_key()->set_faction(static_cast<proto_vantor::Faction>(faction));
                    message->set_level(static_cast<uint32_t>(faction + type + parameter));
                }
        built.load(listed, true);
        return built;
    }();
    return researches;
}

uint32_t powersOf(const std::vector<UnitEntry>& list) {
    uint32_t total = 0;
    for (const UnitEntry& unit : list)
        total += power_calc::getUnitPower(unit.name, unit.tier, unit.level, ownerResearches(), {}, 5, 0);
    return total;
}

void BM_UnitPowerCold(benchmark::State& state) {
    const auto list = unitList(static_cast<int>(state.range(0)), static_cast<uint32_t>(state.range(1)));
    for (auto _ : state) {
        power_calc::clearCaches();
        benchmark::DoNotOptimize(powersOf(list));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["cache_size"] = static_cast<double>(power_calc::getUnitCacheSize());
}

void BM_UnitPowerWarm(benchmark::State& state) {
    const auto list = unitList(static_cast<int>(state.range(0)), static_cast<uint32_t>(state.range(1)));
    power_calc::clearCaches();
    powersOf(list);
    for (auto _ : state)
        benchmark::DoNotOptimize(powersOf(list));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["cache_size"] = static_cast<double>(power_calc::getUnitCacheSize());
}

// The coefficient as first defined: the product over every level from 2,
// each level looked up among the special levels.
double levelCoefByLoop(uint32_t level) {
    const double common = 1.0 + static_cast<double>(5.0f) / 100.0;
    const double after320 = 1.0 + static_cast<double>(1.5f) / 100.0;
    const double special = 1.0 + static_cast<double>(10.0f) / 100.0;
    double product = 1;
    for (uint32_t l = 2; l <= level; ++l) {
        bool isSpecial = false;
        for (int s : kSpecialLevels)
            isSpecial = isSpecial || static_cast<uint32_t>(s) == l;
        product *= isSpecial ? special : l > 320 ? after320 : common;
    }
    return product;
}

void levelCoefs(benchmark::State& state, const std::function<double(uint32_t)>& coef) {
    const auto list = unitList(1000, static_cast<uint32_t>(state.range(0)));
    uint64_t mismatches = 0;
    for (const UnitEntry& unit : list)
        mismatches += Unit::getLevelCoef(unit.level) != levelCoefByLoop(unit.level);
    for (auto _ : state) {
        double sum = 0;
        for (const UnitEntry& unit : list)
            sum += coef(unit.level);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["mismatches"] = static_cast<double>(mismatches);
}

void BM_LevelCoefTable(benchmark::State& state) {
    levelCoefs(state, [](uint32_t level) { return Unit::getLevelCoef(level); });
}

void BM_LevelCoefLevelByLevel(benchmark::State& state) {
    levelCoefs(state, levelCoefByLoop);
}

std::string keyText(const UnitEntry& unit) {
    char key[64];
    std::snprintf(key, sizeof(key), "-%d-%d-%u-%d-%d-{0:%u,1:%u,3:%u}", static_cast<int>(unit.name),
                  static_cast<int>(unit.tier), unit.level, 50, 0, unit.level % 7, unit.level % 5,
                  unit.level % 3);
    return key;
}

void BM_CacheLookupByKeyText(benchmark::State& state) {
    const auto list = unitList(static_cast<int>(state.range(0)), 2320);
    std::unordered_map<std::string, uint32_t> cache;
    for (const UnitEntry& unit : list)
        cache.emplace(keyText(unit), unit.level);
    for (auto _ : state) {
        uint32_t total = 0;
        for (const UnitEntry& unit : list)
            total += cache.find(keyText(unit))->second;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CacheLookupByHashOnly(benchmark::State& state) {
    const auto list = unitList(static_cast<int>(state.range(0)), 2320);
    std::unordered_map<uint64_t, uint32_t> cache;
    const std::hash<std::string> hash;
    for (const UnitEntry& unit : list)
        cache.emplace(hash(keyText(unit)), unit.level);
    for (auto _ : state) {
        uint32_t total = 0;
        for (const UnitEntry& unit : list)
            total += cache.find(hash(keyText(unit)))->second;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void unitSizes(benchmark::internal::Benchmark* bench) {
    for (int64_t count : {300, 1000, 3000})
        for (int64_t maxLevel : {100, 2320})
            bench->Args({count, maxLevel});
    bench->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_UnitPowerCold)->Apply(unitSizes);
BENCHMARK(BM_UnitPowerWarm)->Apply(unitSizes);
BENCHMARK(BM_LevelCoefTable)->Arg(100)->Arg(2320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelCoefLevelByLevel)->Arg(100)->Arg(2320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CacheLookupByKeyText)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CacheLookupByHashOnly)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace unit_power_bench
