// The commander logics' two hot paths, each beside a peer in the same run:
// - the auto-rise list over 100, 300 and 1000 commanders of the 40 kinds at
//   tiers 0 to 9 (every tenth locked, the academy at "heroic_plus"), against
//   a naive version that asks a commander's power at every comparison and
//   keeps the taken uids in a vector; the counter "powers" is the powers the
//   logic's sorts computed per collection;
// - the affordable levels of a commander at tier 114 and level 1, whose walk
//   reads 2319 "upgrade_info" entries, against the same walk over the prices
//   parsed once into a vector;
// - the level-up candidates over 100 and 300 commanders, recomputed on each
//   call against the list the inventory keeps.
//
// Measured on the shared development machine in the sanitized Debug build
// (-O1, address and undefined-behaviour checks), CPU time:
// - auto-rise: 0.79 against 1.10 ms at 100 commanders (1.4x), 2.0 against
//   3.9 ms at 300 (1.9x), 10.3 against 59 ms at 1000 (5.7x); 76, 188 and 840
//   powers per collection;
// - affordable levels: 12.7 ms against 2.6 ms over the parsed prices, so the
//   logic's walk costs 4.9 times a walk over a price table;
// - level-up candidates: 1.03 ms recomputed against 3.2 us kept at 100
//   commanders (63 candidates, 330x), 3.2 ms against 12.5 us at 300 (190
//   candidates, 250x).
#include "TolmarEngine/native/common/config.h"
#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace commanders_logic_bench {
namespace {

namespace api = commanders_logic::api;
namespace context = gameAPI::context;
using gameAPI::Commander;
using CommanderPtr = std::shared_ptr<Commander>;
using Tier = Commander::Tier;

constexpr int kNames = static_cast<int>(Commander::Name::Num);
constexpr uint32_t kLastLevel = 2320;
constexpr uint32_t kTopTierUid = 900000;

plist::Elem newRoot() {
    return plist::Elem(plist::createElement(plist::tDict, nullptr, nullptr, false));
}

// Stats for every kind, rising rules for tiers 0 to 9 (two donors of the
// target's tier, of its faction on even tiers, up to level 20 below tier 5
// and of its name above), an academy whose level 1 allows "heroic_plus" and
// level 2320, and a price for every level.
void installConfigs() {
    plist::Elem stats = newRoot();
    plist::Elem kinds = stats.addDict("stats");
    for (int name = 0; name < kNames; ++name)
        kinds.addDict(Commander::nameToString(Commander::Name(name))).addFloat("power", 10.0f + name);
    plist::Elem levelCoefs = stats.addDict("level_power_coefs");
    levelCoefs.addFloat("common", 1.01f);
    levelCoefs.addFloat("common_after_320_lvl", 1.0f);
    config::set(16, stats.get(), nullptr);

    plist::Elem summon = newRoot();
    plist::Elem fuse = summon.addDict("commanders_fuse_settings");
    for (int tier = 0; tier < 10; ++tier) {
        plist::Elem rule = fuse.addDict(Commander::tierToString(Tier(tier)));
        rule.addString("tier", Commander::tierToString(Tier(tier)));
        rule.addInt("count", 2);
        rule.addBool("is_same_faction", tier % 2 == 0);
        rule.addInt("auto_fuse_max_level", tier < 5 ? 20 : 0);
    }
    config::set(17, summon.get(), nullptr);

    plist::Elem commanders = newRoot();
    plist::Elem prices = commanders.addArray("upgrade_info");
    prices.addDict(nullptr);
    for (uint32_t level = 1; level <= kLastLevel; ++level) {
        plist::Elem price = prices.addDict(nullptr);
        price.addInt("money", static_cast<int>(level));
        price.addInt("commander_exp", 1);
    }
    config::set(14, commanders.get(), nullptr);

    plist::Elem buildings = newRoot();
    plist::Elem academy = buildings.addArray("military_academy");
    plist::Elem none = academy.addDict(nullptr);
    none.addInt("commander_max_level", 0);
    none.addString("commander_max_tier", "common");
    plist::Elem built = academy.addDict(nullptr);
    built.addInt("commander_max_level", static_cast<int>(kLastLevel));
    built.addString("commander_max_tier", "heroic_plus");
    config::set(69, buildings.get(), nullptr);
}

// `count` commanders of the 40 kinds at tiers 0 to 9, every tenth locked.
proto_vantor::Commanders commandersOf(int count) {
    proto_vantor::Commanders commanders;
    for (int i = 0; i < count; ++i) {
        proto_vantor::Commander* entry = commanders.add_commanders();
        entry->set_commander_id(static_cast<uint32_t>(i + 1));
        entry->mutable_info()->set_type(static_cast<proto_vantor::CommanderType>(i % kNames + 1));
        entry->mutable_info()->set_tier(static_cast<proto_vantor::CommanderTier>((i / kNames) % 10 + 1));
        entry->mutable_info()->set_level(static_cast<uint32_t>(1 + (i * 7) % 30));
        entry->set_is_locked(i % 10 == 0);
    }
    return commanders;
}

// An owner rich in money and commander experience, with room for every
// commander the benchmarks hold.
std::string envelope() {
    proto_vantor::OwnerEnterResponse response;
    proto_vantor::Commanders* commanders = response.mutable_profile()->mutable_commanders();
    commanders->set_base_uid(kTopTierUid + 1);
    commanders->set_commander_slots(5000);
    for (auto type : {proto_vantor::MONEY, proto_vantor::COMMANDER_EXP}) {
        proto_vantor::Resource* resource = response.mutable_profile()->add_resources();
        resource->set_resource_type(type);
        resource->set_amount(uint64_t{1} << 40);
    }
    return bench_support::envelopeOf(response.SerializeAsString(), 1767744000);
}

// The feature takes slot 36 before the context is made.
struct Registered {
    Registered() { api::CommandersLogic::registerFeature(); }
};

struct Game : Registered, bench_support::GameContextWorld {
    Game() {
        installConfigs();
        context::start();
        mEntered = enterOwner(envelope()) && api::getCommandersLogic() && game_test::FakeWarBase::get();
        if (mEntered)
            game_test::FakeWarBase::get()->setMaxBuildingLevel(10, 1);
    }
    ~Game() { context::stop(); }

    // The entered owner holding `count` commanders, the academy built; false
    // when the enter failed.
    bool hold(int count) {
        if (!mEntered)
            return false;
        const auto inventory = PlayerProfile::getCommandersInventory();
        if (static_cast<int>(inventory->getCommanders().size()) != count) {
            while (!inventory->getCommanders().empty())
                inventory->removeCommander(inventory->getCommanders().back()->getUID());
            inventory->loadCommanders(commandersOf(count).commanders());
        }
        return true;
    }

private:
    bool mEntered = false;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

void BM_AutoRise(benchmark::State& state) {
    if (!game().hold(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the commanders did not enter");
        return;
    }
    api::CommanderRisingLogic& rising = *api::getCommanderRisingLogic();
    const uint64_t before = api::CommanderRisingLogic::testing::powerComputations();
    for (auto _ : state) {
        rising.collectCommandersForAutoRise();
        benchmark::DoNotOptimize(rising.getAutoRiseList().data());
    }
    state.counters["rises"] = static_cast<double>(rising.getAutoRiseList().size());
    state.counters["powers"] =
        static_cast<double>(api::CommanderRisingLogic::testing::powerComputations() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutoRise)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The peer: the same list built the plain way.
std::vector<api::CommanderRisingLogic::RiseInfo> naiveAutoRise() {
    using Logic = api::CommanderRisingLogic;
    std::vector<Logic::RiseInfo> list;
    const auto inventory = PlayerProfile::getCommandersInventory();
    std::vector<uint32_t> used;
    auto isUsed = [&used](uint32_t uid) { return std::find(used.begin(), used.end(), uid) != used.end(); };
    auto power = [](const CommanderPtr& c) { return c->getPower(0, Tier::Num); };
    uint32_t academyLevel = war_base::api::WarBaseFacts::get()->getMaxBuildingLevel(10);
    const int start = academyLevel > 0 ? 7 : 0;
    for (int n = start; n >= 0; --n) {
        std::vector<CommanderPtr> candidates = inventory->getCommandersIf(
            [&](const CommanderPtr& c) { return c->getTier() == Tier(n) && !isUsed(c->getUID()); });
        std::sort(candidates.begin(), candidates.end(), [&](const CommanderPtr& a, const CommanderPtr& b) {
            if (a->getLevel() != b->getLevel())
                return a->getLevel() > b->getLevel();
            return power(a) != power(b) ? power(a) > power(b) : a->getUID() > b->getUID();
        });
        if (n == 4) {
            std::vector<Commander::Name> seen;
            std::erase_if(candidates, [&](const CommanderPtr& c) {
                const bool repeated = std::find(seen.begin(), seen.end(), c->getName()) != seen.end();
                seen.push_back(c->getName());
                return repeated ||
                       !inventory
                            ->getCommandersIf([&](const CommanderPtr& other) {
                                return other->getName() == c->getName() && other->getTier() > Tier(4);
                            })
                            .empty();
            });
        }
        for (const CommanderPtr& c : candidates) {
            if (isUsed(c->getUID()))
                continue;
            const Logic::RisingParams params = Logic::getRisingParams(c->getName(), Tier(n));
            if (params.empty())
                continue;
            const auto& r = params.requirements[0];
            std::vector<CommanderPtr> donors;
            for (const CommanderPtr& d : inventory->getCommanders()) {
                if (d->getUID() == c->getUID() || isUsed(d->getUID()) || d->isLocked() ||
                    d->getTier() != r.tier ||
                    (r.faction != gameAPI::Unit::Faction::Num &&
                     Commander::getFactionByName(d->getName()) != r.faction))
                    continue;
                const bool passes = r.autoFuseMaxLevel == 0
                                        ? d->getName() == c->getName()
                                        : d->getLevel() <= r.autoFuseMaxLevel &&
                                              (r.name == Commander::Name::Num || d->getName() == r.name);
                if (passes)
                    donors.push_back(d);
            }
            if (donors.size() < static_cast<size_t>(params.totalCount))
                continue;
            std::sort(donors.begin(), donors.end(), [&](const CommanderPtr& a, const CommanderPtr& b) {
                return power(a) != power(b) ? power(a) < power(b) : a->getUID() < b->getUID();
            });
            Logic::RiseInfo info{c->getUID(), {}};
            for (int i = 0; i < r.count; ++i)
                info.donorUIDs.push_back(donors[static_cast<size_t>(i)]->getUID());
            used.push_back(c->getUID());
            used.insert(used.end(), info.donorUIDs.begin(), info.donorUIDs.end());
            list.push_back(std::move(info));
        }
    }
    return list;
}

void BM_AutoRiseNaive(benchmark::State& state) {
    if (!game().hold(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the commanders did not enter");
        return;
    }
    size_t rises = 0;
    for (auto _ : state) {
        const auto list = naiveAutoRise();
        rises = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rises"] = static_cast<double>(rises);
}
BENCHMARK(BM_AutoRiseNaive)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A commander at tier 114 and level 1 while the benchmark runs.
struct TopTierCommander {
    TopTierCommander() {
        proto_vantor::Commanders message;
        proto_vantor::Commander* entry = message.add_commanders();
        entry->set_commander_id(kTopTierUid);
        entry->mutable_info()->set_type(proto_vantor::G_ZHUKOV);
        entry->mutable_info()->set_tier(static_cast<proto_vantor::CommanderTier>(115));
        entry->mutable_info()->set_level(1);
        PlayerProfile::getCommandersInventory()->loadCommanders(message.commanders());
    }
    ~TopTierCommander() { PlayerProfile::getCommandersInventory()->removeCommander(kTopTierUid); }
};

void BM_AffordableLevels(benchmark::State& state) {
    if (!game().hold(100)) {
        state.SkipWithError("the commanders did not enter");
        return;
    }
    TopTierCommander commander;
    api::CommanderLevelUpLogic& levelUp = *api::getCommanderLevelUpLogic();
    uint32_t levels = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(levels = levelUp.getAffordableLevelsCount(kTopTierUid));
    state.counters["levels"] = levels;
}
BENCHMARK(BM_AffordableLevels)->Unit(benchmark::kMicrosecond);

// The peer: the walk over prices parsed once.
void BM_AffordableLevelsParsed(benchmark::State& state) {
    if (!game().hold(100)) {
        state.SkipWithError("the commanders did not enter");
        return;
    }
    std::vector<gameAPI::Resources> prices;
    for (uint32_t level = 0; level <= kLastLevel; ++level)
        prices.push_back(api::CommanderLevelUpLogic::getLevelUpgradeCost(level));
    const gameAPI::Resources& owned = PlayerProfile::getResources();
    uint32_t levels = 0;
    for (auto _ : state) {
        gameAPI::Resources price;
        uint32_t count = 0;
        for (; count < kLastLevel - 1; ++count) {
            const gameAPI::Resources& step = prices[2 + count];
            if (step.isEmpty())
                break;
            price.addResources(step);
            if (!owned.hasEnough(price, false))
                break;
        }
        benchmark::DoNotOptimize(levels = count);
    }
    state.counters["levels"] = levels;
}
BENCHMARK(BM_AffordableLevelsParsed)->Unit(benchmark::kMicrosecond);

// The level-up candidates the info popup's notification asks for, over 100
// and 300 commanders: recomputed on every call (second argument 0) against
// the kept list (1).
void BM_CommandersToLevelUp(benchmark::State& state) {
    if (!game().hold(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the commanders did not enter");
        return;
    }
    const bool useCache = state.range(1) != 0;
    const auto inventory = PlayerProfile::getCommandersInventory();
    inventory->resetCaches();
    size_t candidates = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(candidates = inventory->getCommandersToLevelUp(useCache).size());
    inventory->resetCaches();
    state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(BM_CommandersToLevelUp)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace commanders_logic_bench
