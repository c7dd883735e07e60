// One large reward applied by the rewards logic, as an event chest brings
// it: 100 units, 50 equipment pieces of five kinds and 20 resources, into an
// inventory of 500 units, on the entered game context over the test
// fixtures' unit and equipment configs, with the quest events of every unit
// and one rebuild of the units' caches. The added units and pieces are
// taken out again outside the timing. Peer in the same run: the same units,
// pieces and amounts added straight to the profile's inventories.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "bench/support/fixture_config.h"
#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"
#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"
#include "tests/support/base/paths.h"

#include <benchmark/benchmark.h>

namespace apply_reward_bench {
namespace {

using gameAPI::RewardItem;
using rewards_logic::api::RewardsLogic;
using R = gameAPI::resource::Type;
constexpr uint32_t kOwnedUnits = 500;

bool installConfigs() {
    const std::pair<unsigned, const char*> configs[] = {
        {3, "abilities_stats"},     {57, "units_equipment"},       {58, "units_equipment_stats"},
        {31, "modes_arena_single"}, {52, "simplified_onboarding"}, {56, "units"},
        {60, "units_formations"},   {64, "units_researches"},      {65, "units_stats"},
        {66, "units_summon"}};
    for (const auto& [index, name] : configs)
        if (!bench_support::installFixtureConfig(index, name))
            return false;
    return true;
}

std::string ownerEnter() {
    proto_vantor::OwnerEnterResponse response;
    proto_vantor::PlayerProfile* profile = response.mutable_profile();
    profile->mutable_units()->set_base_uid(1);
    profile->mutable_units()->set_unit_slots(10000);
    profile->mutable_inventory()->mutable_equipments()->set_base_uid(1);
    profile->mutable_inventory()->mutable_medals()->set_base_uid(1);
    profile->mutable_commanders()->set_base_uid(1);
    return bench_support::envelopeOf(response.SerializeAsString(), 1767744000);
}

const gameAPI::Equip::Info kPieces[] = {
    {gameAPI::Unit::Type::Tank, gameAPI::Unit::EquipSlot::Head, gameAPI::Equip::Tier::Rare,
     gameAPI::Unit::Faction::Germany, false, 0},
    {gameAPI::Unit::Type::Tank, gameAPI::Unit::EquipSlot::Head, gameAPI::Equip::Tier::Common,
     gameAPI::Unit::Faction::Ussr, false, 0},
    {gameAPI::Unit::Type::Infantry, gameAPI::Unit::EquipSlot::Head, gameAPI::Equip::Tier::Rare,
     gameAPI::Unit::Faction::Ussr, false, 0},
    {gameAPI::Unit::Type::Infantry, gameAPI::Unit::EquipSlot::Head, gameAPI::Equip::Tier::Common,
     gameAPI::Unit::Faction::Germany, false, 0},
    {gameAPI::Unit::Type::Tank, gameAPI::Unit::EquipSlot::Head, gameAPI::Equip::Tier::Crude,
     gameAPI::Unit::Faction::Ussr, false, 0},
};

// 100 units in four items, 50 pieces in five, 20 resource items.
gameAPI::Reward chest() {
    gameAPI::Reward reward;
    for (int i = 0; i < 4; ++i)
        reward.addItem(
            RewardItem(RewardItem::UnitInfo{gameAPI::Unit::Name::T34, gameAPI::Unit::Tier::Common, 25}),
            false);
    for (const gameAPI::Equip::Info& piece : kPieces)
        reward.addItem(RewardItem(piece, 10, false), false);
    for (int type = 0; type < 20; ++type)
        reward.addItem(RewardItem(R::Gold, 10 + static_cast<uint64_t>(type)), false);
    return reward;
}

struct Registered {
    Registered() { RewardsLogic::registerFeature(); }
};

struct Game : Registered, bench_support::GameContextWorld {
    Game() {
        gameAPI::context::start();
        mEntered = installConfigs() && enterOwner(ownerEnter());
        if (!mEntered)
            return;
        gameAPI::UnitsInventory& units = PlayerProfile::getUnitsInventory();
        for (uint32_t i = 0; i < kOwnedUnits; ++i) {
            gameAPI::Unit unit;
            mEntered = unit.init(gameAPI::Unit::Name::T34, gameAPI::Unit::Tier::Common, 1, false) &&
                       units.addUnit(unit) && mEntered;
        }
    }
    ~Game() { gameAPI::context::stop(); }
    bool entered() const { return mEntered && RewardsLogic::get(); }

    // Back to the 500 units and no pieces.
    static void takeOutAdded() {
        gameAPI::UnitsInventory& units = PlayerProfile::getUnitsInventory();
        while (units.getUnits().size() > kOwnedUnits)
            units.removeUnit(units.getUnits().back()->getUID());
        PlayerProfile::getInventory().clear();
    }

private:
    bool mEntered = false;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

void BM_ApplyChest(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    const gameAPI::Reward reward = chest();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RewardsLogic::get()->applyReward(reward));
        state.PauseTiming();
        Game::takeOutAdded();
        state.ResumeTiming();
    }
    state.counters["units"] = static_cast<double>(kOwnedUnits);
}
BENCHMARK(BM_ApplyChest)->Unit(benchmark::kMicrosecond);

// Peer: the same goods added straight to the inventories, without events.
void BM_AddStraightPeer(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    const gameAPI::Reward reward = chest();
    for (auto _ : state) {
        gameAPI::UnitsInventory& units = PlayerProfile::getUnitsInventory();
        for (const RewardItem& item : reward.getItems()) {
            if (item.getType() == RewardItem::Type::Unit) {
                for (uint32_t i = 0; i < item.getUnit().count; ++i) {
                    gameAPI::Unit unit;
                    unit.init(item.getUnit().name, item.getUnit().tier, 1, false);
                    units.addUnit(unit);
                }
            } else if (item.getType() == RewardItem::Type::Equipment) {
                PlayerProfile::getInventory().addEquips(item.getEquip(),
                                                        static_cast<uint32_t>(item.getCount()));
            } else {
                PlayerProfile::get().addResourceWithLimit(item.getResource());
            }
        }
        units.resetCaches();
        state.PauseTiming();
        Game::takeOutAdded();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddStraightPeer)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace apply_reward_bench
