// The units feature's two scans over the owner's whole army, on the entered
// game context, each beside a peer in the same run that gives the same
// answers (checked before timing):
// - the auto-rise collection over 200, 1000 and 3000 units of the 73 fighting
//   kinds at tiers 0 to 9 (every seventh locked) with fuse settings for tiers
//   1 to 9, against a bucketed collection that groups the units by name and
//   tier once and keeps each unit's power across the sorts;
// - isBestEquipped for each of 300 units over 500 and 3000 pieces (a third
//   of them worn), against a best index per (unit type, faction, slot) built
//   once per pass with the same tie rules.
//
// Measured on the shared development machine (load about 20 on 8 cores), CPU
// time, in the RelWithDebInfo build without sanitizers:
// - auto-rise: 0.90 against 0.37 ms at 200 units (2.4x), 8.3 against 1.3 ms
//   at 1000 (6.4x), 39 against 7.9 ms at 3000 (5.0x); 23, 181 and 599 rises.
//   The collection runs on every lock tap; at 1000 units it takes more than
//   four times 2 ms;
// - isBestEquipped of 300 units: 0.90 against 0.14 ms over 500 pieces
//   (6.6x), 19.5 against 0.75 ms over 3000 (26x); 153 and 100 units best
//   equipped.
// With the best free piece per cell kept until an item or the inventory
// changes (Release, one core, medians of 3): isBestEquipped 0.24 against
// 0.22 ms over 500 pieces, 0.67 against 1.25 ms over 3000.
// In the sanitized Debug build (-O1, address and undefined-behaviour
// checks): auto-rise 12.2/5.2, 65/14.6 and 261/47 ms; isBestEquipped 5.9/0.23
// and 53/1.1 ms.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"
#include "bench/support/unit_stats_config.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <set>
#include <unordered_map>
#include <vector>

namespace units_logic_bench {
namespace {

namespace api = units_logic::api;
namespace context = gameAPI::context;
using gameAPI::Equip;
using gameAPI::Unit;
using Tier = Unit::Tier;
using UnitPtr = std::shared_ptr<Unit>;
using Infos = std::vector<api::UnitRisingLogic::AutoRiseInfo>;

constexpr int kKinds = bench_support::kFightingUnitKinds;
constexpr int kTopTier = 9;
constexpr uint32_t kFirstPieceUid = 1000000;
constexpr int32_t kServerTime = 1767744000;

plist::Elem newRoot() {
    return plist::Elem(plist::createElement(plist::tDict, nullptr, nullptr, false));
}

// Tiers 1 to 9 rise on 1 to 3 donors of their own or the tier below, every
// third tier of the same name, every fourth of any faction, levels limited
// on odd tiers.
void installFuseSettings() {
    plist::Elem summon = newRoot();
    plist::Elem fuse = summon.addDict("units_fuse_settings");
    for (int tier = 1; tier <= kTopTier; ++tier) {
        plist::Elem entry = fuse.addDict(Unit::tierToString(Tier(tier)));
        entry.addString("tier", Unit::tierToString(Tier(tier - tier % 2)));
        entry.addInt("count", 1 + tier % 3);
        entry.addBool("is_same_units", tier % 3 == 0);
        entry.addBool("is_same_faction", tier % 4 != 0);
        entry.addInt("auto_fuse_max_level", tier % 2 == 1 ? 40 : 0);
    }
    config::set(66, summon.get(), nullptr);
}

// One grade per tier for every kind of piece; pieces of one kind and tier
// are equal, so the tie rules choose among them.
void installEquipmentStats() {
    plist::Elem stats = newRoot();
    stats.addInt("faction_bonus", 10);
    plist::Elem kinds = stats.addDict("equipment");
    for (int type = 0; type < static_cast<int>(Unit::Type::Num); ++type)
        for (int slot = 0; slot < static_cast<int>(Unit::EquipSlot::Num); ++slot) {
            const std::string key = std::string(Unit::typeToString(Unit::Type(type))) + "_" +
                                    Unit::equipSlotToString(Unit::EquipSlot(slot));
            plist::Elem tiers = kinds.addDict(key.c_str());
            for (int tier = 0; tier <= 5; ++tier) {
                plist::Elem grade = tiers.addArray(Equip::tierToString(Equip::Tier(tier))).addDict(nullptr);
                grade.addFloat("hp", 10.0f + 10.0f * static_cast<float>(tier) + static_cast<float>(slot));
                grade.addFloat("dps", 2.0f + static_cast<float>(tier));
            }
        }
    config::set(58, stats.get(), nullptr);
}

// `count` units of every fighting kind at tiers 0 to 9 within their kind's
// reach, levels 1 to 60, every seventh locked.
proto_vantor::Units unitsOf(int count) {
    std::mt19937 random(7);
    proto_vantor::Units units;
    units.set_unit_slots(static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto name = static_cast<Unit::Name>(i % kKinds);
        const int tier =
            std::min(static_cast<int>(random() % (kTopTier + 1)), static_cast<int>(Unit::getMaxTier(name)));
        proto_vantor::Unit* unit = units.add_units();
        unit->set_unit_id(static_cast<uint32_t>(i + 1));
        unit->mutable_unit_info()->set_unit_type(Unit::nameToProto(name));
        unit->mutable_unit_info()->set_unit_tier(Unit::tierToProto(Tier(tier)));
        unit->mutable_unit_info()->set_level(1 + static_cast<uint32_t>(random() % 60));
        unit->set_is_locked(i % 7 == 0);
    }
    return units;
}

// Puts the unit's best set on in the model alone: the benchmark's transport
// never answers, so no owner action is recorded.
void wearBest(Unit& unit) {
    gameAPI::Inventory& inventory = PlayerProfile::getInventory();
    for (int slot = 0; slot < static_cast<int>(Unit::EquipSlot::Num); ++slot)
        if (const auto worn = unit.getEquip(Unit::EquipSlot(slot))) {
            worn->removeFromUnit();
            unit.setEquip(Unit::EquipSlot(slot), {});
        }
    for (uint32_t uid : api::UnitsLogic::get()->getBestEquipUIDs(unit.getUID())) {
        const auto piece = inventory.getEquip(uid);
        unit.setEquip(piece->getSlot(), piece);
        piece->setOnUnit(unit.getUID());
    }
}

struct Registered {
    Registered() { api::UnitsLogic::registerFeature(); }
};

struct Game : Registered, bench_support::GameContextWorld {
    Game() {
        context::start();
        bench_support::installUnitStatsConfig();
        installFuseSettings();
        installEquipmentStats();
        Unit::initSystem(1);
        gameAPI::power_calc::init();
        proto_vantor::OwnerEnterResponse owner;
        owner.mutable_summon()->set_current_faction(proto_vantor::USSR);
        owner.mutable_summon()->set_faction_update_timestamp(kServerTime + 86400);
        mEntered = enterOwner(bench_support::envelopeOf(owner.SerializeAsString(), kServerTime)) &&
                   api::UnitsLogic::get();
    }
    ~Game() {
        gameAPI::power_calc::shutdown();
        context::stop();
    }

    // The owner holding `units` units and, with `pieces`, that many pieces of
    // which every third is worn by a unit whose slot was free, then every
    // third unit fitted with its best set; false when the owner did not enter.
    bool hold(int units, int pieces = 0) {
        if (!mEntered)
            return false;
        gameAPI::Inventory& inventory = PlayerProfile::getInventory();
        inventory.clear();
        const proto_vantor::Units message = unitsOf(units);
        std::set<std::pair<uint32_t, int>> taken;
        std::mt19937 random(11);
        for (int i = 0; i < pieces; ++i) {
            const proto_vantor::Unit& wearer =
                message.units(static_cast<int>(random() % message.units_size()));
            const Unit::Name name = Unit::nameFromProto(wearer.unit_info().unit_type());
            const auto slot = static_cast<Unit::EquipSlot>(random() % 4);
            const bool worn = i % 3 == 0 && taken.insert({wearer.unit_id(), static_cast<int>(slot)}).second;
            // Most pieces fit some unit: of a kind's type and faction.
            const auto fitting = static_cast<Unit::Name>(random() % kKinds);
            auto piece = std::make_shared<Equip>();
            piece->init(Unit::getTypeByName(worn ? name : fitting), slot, Equip::Tier(random() % 6), 0,
                        Unit::getFactionByName(worn ? name : fitting), worn ? wearer.unit_id() : 0,
                        kFirstPieceUid + static_cast<uint32_t>(i));
            inventory.addEquip(std::move(piece));
        }
        PlayerProfile::getUnitsInventory().load(message, &inventory);
        // Every third unit wears its best set, so both answers occur.
        if (pieces > 0)
            for (int i = 0; i < units; i += 3)
                wearBest(*PlayerProfile::getUnit(static_cast<uint32_t>(i + 1), true));
        return true;
    }

private:
    bool mEntered = false;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

// The bucketed collection: the same plan, with the units grouped by name and
// tier once and each unit's power computed at most once per collection.
class BucketedAutoRise {
public:
    Infos collect() {
        Infos infos;
        mPowers.clear();
        const std::vector<UnitPtr>& owned = PlayerProfile::getUnitsInventory().getUnits();
        std::map<std::pair<int, int>, std::vector<UnitPtr>> buckets;
        std::array<int, static_cast<size_t>(Unit::Name::Num)> topOwned;
        topOwned.fill(-1);
        for (const UnitPtr& unit : owned) {
            const int name = static_cast<int>(unit->getName()), tier = static_cast<int>(unit->getTier());
            buckets[{name, tier}].push_back(unit);
            topOwned[static_cast<size_t>(name)] = std::max(topOwned[static_cast<size_t>(name)], tier);
        }
        std::set<uint32_t> used;
        for (int n = static_cast<int>(Tier::Num) - 1; n >= 1; --n) {
            api::UnitRisingLogic::FuseSettings settings;
            if (!api::UnitRisingLogic::getFuseSettings(Tier(n), settings))
                continue;
            const int donorTier = static_cast<int>(settings.tier);
            for (int i = 0; i < static_cast<int>(Unit::Name::Num); ++i) {
                const auto name = Unit::Name(i);
                const Tier maxTier = Unit::getMaxTier(name);
                if (Tier(n) >= maxTier)
                    continue;
                size_t limit = 99;
                if (n == 4 && maxTier >= Tier::Heroic) {
                    if (topOwned[static_cast<size_t>(i)] > 4)
                        continue;
                    limit = 1;
                }
                std::vector<UnitPtr> candidates;
                const auto take = [&](int j, int tier, bool donorsOnly) {
                    const auto found = buckets.find({j, tier});
                    if (found == buckets.end())
                        return;
                    for (const UnitPtr& unit : found->second)
                        if (used.count(unit->getUID()) == 0 &&
                            (!donorsOnly ||
                             (!unit->isLocked() && Unit::getMaxTier(unit->getName()) < Tier::Heroic)))
                            candidates.push_back(unit);
                };
                for (int j = 0; j < static_cast<int>(Unit::Name::Num); ++j) {
                    if (settings.isSameUnits
                            ? j != i
                            : settings.isSameFaction &&
                                  Unit::getFactionByName(Unit::Name(j)) != Unit::getFactionByName(name))
                        continue;
                    take(j, n, false);
                    if (donorTier != n)
                        take(j, donorTier, !settings.isSameUnits && settings.autoFuseMaxLevel == 0);
                }
                const size_t rises =
                    std::min<size_t>(candidates.size() / (size_t{settings.count} + 1), limit);
                if (rises == 0)
                    continue;
                sort(candidates, Tier(n));
                for (size_t r = 0; r < rises && !candidates.empty(); ++r) {
                    const UnitPtr target = candidates.front();
                    if (target->getTier() != Tier(n) || Tier(n) >= Unit::getMaxTier(target->getName()))
                        break;
                    api::UnitRisingLogic::AutoRiseInfo info{target->getUID(), {}};
                    for (uint32_t k = 1; k <= settings.count && k < candidates.size(); ++k) {
                        const UnitPtr& unit = candidates[candidates.size() - k];
                        if (unit->isLocked() || unit->getTier() != settings.tier ||
                            (settings.autoFuseMaxLevel != 0 &&
                             unit->getLevel() > settings.autoFuseMaxLevel) ||
                            (!settings.isSameUnits && settings.autoFuseMaxLevel == 0 &&
                             Unit::getMaxTier(unit->getName()) > Tier::LegendaryPlus))
                            break;
                        info.donors.push_back(unit->getUID());
                    }
                    if (info.donors.size() < settings.count)
                        break;
                    used.insert(info.target);
                    used.insert(info.donors.begin(), info.donors.end());
                    std::erase_if(candidates,
                                  [&used](const UnitPtr& unit) { return used.count(unit->getUID()) != 0; });
                    infos.push_back(std::move(info));
                }
            }
        }
        return infos;
    }

private:
    uint32_t power(const UnitPtr& unit) {
        const auto [it, added] = mPowers.try_emplace(unit->getUID(), 0);
        if (added)
            it->second = unit->getPower();
        return it->second;
    }
    void sort(std::vector<UnitPtr>& candidates, Tier tier) {
        std::sort(candidates.begin(), candidates.end(), [&](const UnitPtr& a, const UnitPtr& b) {
            const bool aAtTier = a->getTier() == tier, bAtTier = b->getTier() == tier;
            if (aAtTier != bAtTier)
                return aAtTier;
            if (a->getTier() != b->getTier())
                return a->getTier() > b->getTier();
            if (a->isLocked() != b->isLocked())
                return a->isLocked();
            if (a->getLevel() != b->getLevel())
                return a->getLevel() > b->getLevel();
            const Tier aMax = Unit::getMaxTier(a->getName()), bMax = Unit::getMaxTier(b->getName());
            if (aMax != bMax)
                return aMax > bMax;
            const uint32_t aPower = power(a), bPower = power(b);
            if (aPower != bPower)
                return aPower > bPower;
            return a->getUID() > b->getUID();
        });
    }

    std::unordered_map<uint32_t, uint32_t> mPowers;
};

void BM_AutoRiseCollection(benchmark::State& state) {
    if (!game().hold(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    api::UnitRisingLogic& rising = *api::getUnitRisingLogic();
    for (auto _ : state) {
        rising.collectUnitsForAutoRise();
        benchmark::DoNotOptimize(rising.getAutoRiseInfos().data());
    }
    state.counters["rises"] = static_cast<double>(rising.getAutoRiseInfos().size());
}
BENCHMARK(BM_AutoRiseCollection)->Arg(200)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_AutoRiseBucketed(benchmark::State& state) {
    if (!game().hold(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    api::UnitRisingLogic& rising = *api::getUnitRisingLogic();
    rising.collectUnitsForAutoRise();
    BucketedAutoRise bucketed;
    if (bucketed.collect() != rising.getAutoRiseInfos()) {
        state.SkipWithError("the bucketed plan differs from the logic's");
        return;
    }
    size_t rises = 0;
    for (auto _ : state) {
        const Infos infos = bucketed.collect();
        rises = infos.size();
        benchmark::DoNotOptimize(infos.data());
    }
    state.counters["rises"] = static_cast<double>(rises);
}
BENCHMARK(BM_AutoRiseBucketed)->Arg(200)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

constexpr int kEquippedUnits = 300;

// isBestEquipped of every unit, in inventory order.
std::vector<bool> bestEquippedByLogic() {
    const api::UnitsLogic& units = *api::UnitsLogic::get();
    std::vector<bool> best;
    for (const UnitPtr& unit : PlayerProfile::getUnitsInventory().getUnits())
        best.push_back(units.isBestEquipped(unit->getUID()));
    return best;
}

// The peer: per (unit type, faction, slot), the most powerful free piece
// (the lower uid among equals), built in one pass; a unit is best equipped
// when, slot by slot, it wears the piece that beats or ties that one and
// fits, or wears nothing where no free piece has power.
std::vector<bool> bestEquippedByIndex() {
    struct Best {
        uint32_t uid = 0;
        uint32_t power = 0;
    };
    constexpr size_t kTypes = 3, kFactions = 6, kSlots = 4;
    std::array<Best, kTypes * kFactions * kSlots> index{};
    const auto cell = [](Unit::Type type, Unit::Faction faction, Unit::EquipSlot slot) {
        return (static_cast<size_t>(type) * kFactions + static_cast<size_t>(faction)) * kSlots +
               static_cast<size_t>(slot);
    };
    for (const auto& piece : PlayerProfile::getInventory().getEquips()) {
        if (piece->getOnUnitId() != 0 || static_cast<size_t>(piece->getType()) >= kTypes ||
            static_cast<size_t>(piece->getFaction()) >= kFactions ||
            static_cast<size_t>(piece->getSlot()) >= kSlots)
            continue;
        Best& best = index[cell(piece->getType(), piece->getFaction(), piece->getSlot())];
        const uint32_t power = piece->getPower(0.f);
        if (power > best.power)
            best = {piece->getUID(), power};
    }
    std::vector<bool> answers;
    for (const UnitPtr& unit : PlayerProfile::getUnitsInventory().getUnits()) {
        const Unit::Type type = Unit::getTypeByName(unit->getName());
        const Unit::Faction faction = Unit::getFactionByName(unit->getName());
        bool best = true;
        for (size_t slot = 0; slot < kSlots && best; ++slot) {
            const auto worn = unit->getEquip(static_cast<Unit::EquipSlot>(slot));
            const Best& free = index[cell(type, faction, static_cast<Unit::EquipSlot>(slot))];
            const bool fits = worn && worn->getType() == type && worn->getFaction() == faction;
            best = worn ? fits && worn->getPower(0.f) >= free.power : free.uid == 0;
        }
        answers.push_back(best);
    }
    return answers;
}

void BM_IsBestEquipped(benchmark::State& state) {
    if (!game().hold(kEquippedUnits, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    std::vector<bool> best;
    for (auto _ : state) {
        best = bestEquippedByLogic();
        benchmark::ClobberMemory();
    }
    state.counters["best"] = static_cast<double>(std::count(best.begin(), best.end(), true));
}
BENCHMARK(BM_IsBestEquipped)->Arg(500)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_IsBestEquippedIndexed(benchmark::State& state) {
    if (!game().hold(kEquippedUnits, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    if (bestEquippedByIndex() != bestEquippedByLogic()) {
        state.SkipWithError("the index answers differently from the logic");
        return;
    }
    std::vector<bool> best;
    for (auto _ : state) {
        best = bestEquippedByIndex();
        benchmark::ClobberMemory();
    }
    state.counters["best"] = static_cast<double>(std::count(best.begin(), best.end(), true));
}
BENCHMARK(BM_IsBestEquippedIndexed)->Arg(500)->Arg(3000)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace units_logic_bench
