// The equipment card library's costs, on the started game context whose
// player profile holds the pieces. Rows:
//   BM_Cards/N            build and destroy N cards at scale 0.36, a third of
//                         them modified (with the flame);
//   BM_BareImages/N       the peer: N elements with one image each, with
//                         cards_vs_images = cards / images;
//   BM_ListByUnitAndSlot/N the selection list over N fitting pieces;
//   BM_SortPowers/N       the peer: std::sort of N precomputed powers, with
//                         list_vs_sort = list / sort;
//   BM_AscendedStarsWarm  one memoised star count (tier 110, grade 5) per
//                         call, 1000 calls an iteration, in ns per call.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/bench_timing.h"
#include "bench/support/card_ui.h"
#include "bench/support/game_context_world.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <benchmark/benchmark.h>
#include <google/protobuf/text_format.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace equip_ui_bench {
namespace {

namespace lib = equip_logic::ui::lib;
using gameAPI::Equip;
using gameAPI::Unit;

constexpr uint32_t kTankUid = 11;
std::map<int64_t, double> gCardSeconds;
std::map<int64_t, double> gListSeconds;
const std::vector<std::string> kAtlases = {"equip_cards", "economy",    "commanders", "medal_cards",
                                           "units_ui",    "ui_library", "summon"};

// The context entered with one USSR tank, the unit and equipment configs,
// the cards' atlases and the UI library.
struct CardsWorld : bench_support::GameContextWorld {
    CardsWorld() {
        gameAPI::context::start();
        for (const auto& [index, name] :
             std::vector<std::pair<unsigned, const char*>>{{56, "units"},
                                                           {65, "units_stats"},
                                                           {57, "equip_logic/units_equipment_ascended"},
                                                           {58, "equip_logic/units_equipment_stats"}})
            bench_support::installFixture(index, name);
        proto_vantor::OwnerEnterResponse owner;
        google::protobuf::TextFormat::ParseFromString(
            "profile { units { base_uid: 100 unit_slots: 10 units { unit_id: 11 unit_info { unit_type: T_34 "
            "unit_tier: COMMON_UNIT level: 1 } } } }",
            &owner);
        mEntered = enterOwner(bench_support::envelopeOf(owner.SerializeAsString(), 1767744000));
        bench_support::startCardUi(kAtlases);
    }
    ~CardsWorld() {
        bench_support::stopCardUi(kAtlases);
        gameAPI::context::stop();
    }
    bool isEntered() const { return mEntered; }

private:
    bool mEntered = false;
};

CardsWorld& world() {
    return bench_support::soleWorld<CardsWorld>();
}

lib::EquipInfo cardInfo(int i) {
    return lib::EquipInfo(Equip::Info(Unit::Type(i % 3), Unit::EquipSlot(i % 4), Equip::Tier(1 + i % 9),
                                      Unit::Faction(i % 4), i % 3 == 0, 0));
}

void BM_Cards(benchmark::State& state) {
    const int count = int(state.range(0));
    world();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<UIElement*> cards;
        for (int i = 0; i < count; ++i)
            cards.push_back(lib::card(cardInfo(i), false, 0.36f, glm::vec2(0.0f), 1));
        for (UIElement* card : cards)
            card->destroy();
        UIElement::_deleteQueued();
        seconds += bench_support::secondsSince(start);
    }
    gCardSeconds[count] = bench_support::perIteration(state, seconds);
}

void BM_BareImages(benchmark::State& state) {
    const int count = int(state.range(0));
    world();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<UIElement*> images;
        for (int i = 0; i < count; ++i)
            images.push_back(ui_lib::image::create("icon_tank_weapon_rare_05x", glm::vec2(0.0f), 0.36f));
        for (UIElement* image : images)
            image->destroy();
        UIElement::_deleteQueued();
        seconds += bench_support::secondsSince(start);
    }
    const double perRun = bench_support::perIteration(state, seconds);
    if (gCardSeconds.count(count) && perRun > 0)
        state.counters["cards_vs_images"] = gCardSeconds[count] / perRun;
}

// N unworn USSR tank weapons of varied tiers and grades.
void fillInventory(int count) {
    gameAPI::Inventory& inventory = PlayerProfile::getInventory();
    inventory.clear();
    for (int i = 0; i < count; ++i) {
        auto piece = std::make_shared<Equip>();
        const Equip::Tier tier = i % 2 ? Equip::Tier::Rare : Equip::Tier::Common;
        piece->init(Unit::Type::Tank, Unit::EquipSlot::Weapon, tier, uint32_t(i % 2), Unit::Faction::Ussr, 0,
                    uint32_t(1000 + i));
        piece->setGradePoints(uint32_t(i));
        inventory.addEquip(piece);
    }
}

void BM_ListByUnitAndSlot(benchmark::State& state) {
    const int count = int(state.range(0));
    if (!world().isEntered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    fillInventory(count);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        UIElement* list = lib::listByUnitAndSlot(
            {kTankUid, Unit::EquipSlot::Weapon, 0}, [](unsigned) { return true; }, glm::vec2(620.0f, 410.0f),
            glm::vec2(0.0f));
        seconds += bench_support::secondsSince(start);
        list->destroy();
        UIElement::_deleteQueued();
    }
    gListSeconds[count] = bench_support::perIteration(state, seconds);
    PlayerProfile::getInventory().clear();
}

void BM_SortPowers(benchmark::State& state) {
    const int count = int(state.range(0));
    world();
    fillInventory(count);
    std::vector<uint32_t> powers;
    for (const auto& piece : PlayerProfile::getInventory().getEquips())
        powers.push_back(piece->getPower(0.0f));
    PlayerProfile::getInventory().clear();
    double seconds = 0;
    for (auto _ : state) {
        std::vector<uint32_t> sorted = powers;
        const auto start = std::chrono::steady_clock::now();
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        benchmark::DoNotOptimize(sorted.data());
        seconds += bench_support::secondsSince(start);
    }
    const double perSort = bench_support::perIteration(state, seconds);
    if (gListSeconds.count(count) && perSort > 0)
        state.counters["list_vs_sort"] = gListSeconds[count] / perSort;
}

void BM_AscendedStarsWarm(benchmark::State& state) {
    world();
    benchmark::DoNotOptimize(lib::getAscendedStars(Equip::Tier(110), 5));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(lib::getAscendedStars(Equip::Tier(110), 5));
        seconds += bench_support::secondsSince(start);
    }
    state.counters["ns_per_call"] = bench_support::perIteration(state, seconds) * 1e9 / 1000.0;
}

BENCHMARK(BM_Cards)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareImages)->Arg(200)->Unit(benchmark::kMicrosecond);
const int kListPieces = bench_support::bySmoke(2000, 200);
// The smaller size shows how the cost grows.
const int kFewListPieces = bench_support::bySmoke(250, 25);
BENCHMARK(BM_ListByUnitAndSlot)->Arg(kFewListPieces)->Arg(kListPieces)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortPowers)->Arg(kFewListPieces)->Arg(kListPieces)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AscendedStarsWarm)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace equip_ui_bench
