// The Shop feature's load of an owner state, and the offers logic's part of
// it alone, against the protobuf parse of the same bytes in the same run: the
// shop benchmarks' owner state (bench/support/shop_owner_state.h). The counter
// "bytes" is the owner state's size.
//
// Measured on the shared development machine (loaded by other builds) in the
// sanitized Debug build (-O1, address and undefined-behaviour checks), CPU
// time, median of three, 159 KB of owner state:
//   the parse                                        18.8 ms
//   the Shop's load (a new Shop and its load)        182 ms   (9.7 x the parse)
//   the offers logic's load of the 600 offers        168 ms   (9.0 x the parse)
// The offers make most of the Shop's load. Their time goes to the sanitizer's
// allocator (each offer makes its contents, picture descriptions with their
// MD5 cache names and request handlers) and to the lookup of each new id among
// the offers made before it, which the logic walks tab by tab.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "bench/support/game_context_world.h"
#include "bench/support/shop_owner_state.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace shop_load_bench {
namespace {

// The seven bonuses of "shop_accelerator", as a live config holds them.
void installAcceleratorConfig() {
    plist::Elem root(plist::createElement(plist::tDict, nullptr, nullptr, false));
    for (const char* key : {"generator_speed_up", "campaign_stage_reward", "second_campaign_reward",
                            "event_reward", "idle_quests", "summon_discount", "shops_discount"})
        root.addInt(key, 10);
    config::set(shop::api::ShopAccelerator::kConfig, root.get(), nullptr);
}

struct World : bench_support::GameContextWorld {
    World() {
        installAcceleratorConfig();
        shop::api::Shop::registerFeature();
    }
    ~World() { shop::api::Shop::registerFeature(false); }
};

// Every downloaded picture is asked for and never answered, as while the
// downloads run.
bool askNothing(const image_loader::ImageInfos&, const std::shared_ptr<shop::api::offer_images::Handler>&) {
    return true;
}

void BM_ShopLoad(benchmark::State& state) {
    World world;
    shop::api::offer_images::testing::setImageRequest(askNothing);
    const std::string bytes = bench_support::shopOwnerStateBytes();
    proto_vantor::OwnerEnterResponse owner;
    owner.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
    for (auto _ : state) {
        {
            shop::api::Shop shop;
            benchmark::DoNotOptimize(shop.load(owner));
        }
        // The soft shops' stopped refetch timers leave their queue at its
        // next update, as between two frames.
        state.PauseTiming();
        vary::update(0.05f);
        state.ResumeTiming();
    }
    shop::api::offer_images::testing::setImageRequest(nullptr);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ShopLoad)->Unit(benchmark::kMicrosecond);

// The offers logic alone making and loading the owner state's tabs and
// offers, as on every enter: contents, titles and picture requests.
void BM_OffersLoad(benchmark::State& state) {
    World world;
    shop::api::offer_images::testing::setImageRequest(askNothing);
    const std::string bytes = bench_support::shopOwnerStateBytes();
    proto_vantor::OwnerEnterResponse owner;
    owner.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
    for (auto _ : state) {
        shop::api::ShopOffersLogic logic;
        benchmark::DoNotOptimize(logic.load(owner));
    }
    shop::api::offer_images::testing::setImageRequest(nullptr);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_OffersLoad)->Unit(benchmark::kMicrosecond);

void BM_ParseOwnerState(benchmark::State& state) {
    const std::string bytes = bench_support::shopOwnerStateBytes();
    for (auto _ : state) {
        proto_vantor::OwnerEnterResponse owner;
        benchmark::DoNotOptimize(owner.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ParseOwnerState)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace shop_load_bench
