// The automatic choice of upgrade materials (getResourcesAndEquipmentForUpgrade)
// for an equipment piece with 100, 1000 and 5000 free pieces of its kind in
// the owner's inventory, on the entered game context, over the test
// fixtures' equipment configs: the candidates filtered from the inventory, their powers computed
// once each and sorted, then taken weakest first until a rise is covered.
// Peer in the same run: the same take over a candidate vector whose worths
// and order were computed beforehand.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "bench/support/fixture_config.h"
#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Features/EquipLogic/Api/EquipLogic.h"
#include "sources/Features/EquipLogic/Api/grade_points.h"
#include "tests/support/base/paths.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace equip_fill_bench {
namespace {

namespace context = gameAPI::context;
using equip_logic::api::EquipLogic;
using gameAPI::Equip;
constexpr uint32_t kTarget = 1;

// The owner's inventory made of the target (a common USSR infantry head with
// 40 points) and `candidates` free heads of its kind, crude and common of
// every grade.
void fillInventory(int candidates) {
    gameAPI::Inventory& inventory = PlayerProfile::getInventory();
    inventory.clear();
    for (int i = 0; i <= candidates; ++i) {
        const bool crude = i > 0 && i % 2 == 0;
        auto piece = std::make_shared<Equip>();
        piece->init(gameAPI::Unit::Type::Infantry, gameAPI::Unit::EquipSlot::Head,
                    crude ? Equip::Tier::Crude : Equip::Tier::Common,
                    i == 0 ? 0 : static_cast<uint32_t>(i % (crude ? 2 : 3)), gameAPI::Unit::Faction::Ussr, 0,
                    kTarget + static_cast<uint32_t>(i));
        piece->setGradePoints(i == 0 ? 40 : 0);
        inventory.addEquip(std::move(piece));
    }
}

std::string bareEnter() {
    return bench_support::envelopeOf(proto_vantor::OwnerEnterResponse().SerializeAsString(), 1767744000);
}

struct Registered {
    Registered() { EquipLogic::registerFeature(); }
};

struct Game : Registered, bench_support::GameContextWorld {
    Game() {
        context::start();
        mConfigs = bench_support::installFixtureConfig(57, "equip_logic/units_equipment") &&
                   bench_support::installFixtureConfig(58, "equip_logic/units_equipment_stats") &&
                   bench_support::installFixtureConfig(65, "units_stats");
        gameAPI::power_calc::init();
        mEntered = mConfigs && enterOwner(bareEnter());
    }
    ~Game() {
        gameAPI::power_calc::shutdown();
        context::stop();
    }
    // The owner's inventory holding `candidates` free pieces; null when the
    // owner did not enter.
    EquipLogic* with(int candidates) {
        if (!mEntered)
            return nullptr;
        fillInventory(candidates);
        return EquipLogic::get();
    }

private:
    bool mConfigs = false;
    bool mEntered = false;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

void BM_FillUpgrade(benchmark::State& state) {
    EquipLogic* logic = game().with(static_cast<int>(state.range(0)));
    if (!logic) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    size_t taken = 0;
    for (auto _ : state) {
        EquipLogic::Materials materials;
        gameAPI::Resources tokens, price;
        benchmark::DoNotOptimize(logic->getResourcesAndEquipmentForUpgrade(kTarget, Equip::Tier::Rare, 1,
                                                                           materials, tokens, price));
        taken = materials.size();
    }
    state.counters["lines"] = static_cast<double>(taken);
}
BENCHMARK(BM_FillUpgrade)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Peer: the candidates' worths and order computed once, outside the loop.
void BM_FillUpgradePrecomputed(benchmark::State& state) {
    EquipLogic* logic = game().with(static_cast<int>(state.range(0)));
    if (!logic) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    std::vector<std::pair<uint32_t, equip_logic::api::grade_points::Candidate>> byPower;
    for (const auto& equip : PlayerProfile::getInventory().getEquips())
        if (equip->getUID() != kTarget)
            byPower.push_back({equip->getPower(0),
                               {equip->getUID(), equip->getCount(),
                                EquipLogic::getValueInGradePoints(equip->getTier(), equip->getGrade(),
                                                                  equip->getGradePoints()),
                                0}});
    std::stable_sort(byPower.begin(), byPower.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<equip_logic::api::grade_points::Candidate> candidates;
    for (const auto& [power, candidate] : byPower)
        candidates.push_back(candidate);
    size_t taken = 0;
    for (auto _ : state) {
        // Common to rare 1 from 40 points: 60 + 100 + 60 + 100.
        uint32_t missing = 320;
        const auto takes = equip_logic::api::grade_points::takeMaterials(candidates, missing);
        EquipLogic::Materials materials;
        for (const auto& take : takes)
            materials.push_back({PlayerProfile::getInventory().getEquip(take.uid), take.count});
        benchmark::DoNotOptimize(materials.data());
        taken = materials.size();
    }
    state.counters["lines"] = static_cast<double>(taken);
}
BENCHMARK(BM_FillUpgradePrecomputed)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace equip_fill_bench
