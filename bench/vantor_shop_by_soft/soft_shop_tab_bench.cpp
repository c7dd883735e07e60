// The soft shop's tab rebuild (`_onSelectTab` of the shown tab, without the
// slide) at 12, 24 and 48 slot cards, and the first frame after it.
// Counters: milliseconds of the rebuild, of the first frame, elements under
// the popup root. Peer, in the same run: creating as many empty elements as
// the open shop holds.
//
// A long shop's frames as its list scrolls (BM_LongShopFrames): 20,000 slots
// against its peer, the same shop of 200, with the same scroll, ten rows
// down and back. "vs_200_slots" is the ratio of the frame times (the figure
// is at most 1.2); "popup_heap_mb" is the heap the open popup holds (what
// the allocator counts in use after the first frame, less before the open),
// which does not grow with the slots out of view; "peak_rss_mb" the process's.
// Measured in a Release build on one core of the shared machine: 1.32 ms a
// frame for 20,000 slots against 1.31 ms for 200 (1.01 times), three rows
// built, the popup holding 1.75 MB either way. With a card built for every
// slot at once, the popup of 20,000 held 644 MB (the process peaked at
// 1.3 GB) and a frame took 103 ms without scrolling.
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "bench/support/peak_rss.h"
#include "bench/support/shop_owner_state.h"
#include "bench/support/smoke_size.h"
#include "bench/support/ui_tree_copy.h"
#include "bench/support/war_base_world.h"
#include "sources/Context/Protocol/Proto/shop.pb.h"
#include "sources/Features/Shop/Api/Logics/ShopBySoft.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/UI/ShopBySoft/ShopBySoftPopup.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"

#include <benchmark/benchmark.h>
#include <google/protobuf/text_format.h>

#include <malloc.h>

#include <chrono>
#include <map>
#include <string>

namespace soft_shop_tab_bench {
namespace {

using shop::api::ShopBySoft;
using shop::ui::ShopBySoftPopup;

struct Registered {
    Registered() { shop::api::Shop::registerFeature(); }
};

struct World : Registered, bench_support::WarBaseWorld {
    explicit World(int cards) {
        shop::ui::registerSoftShopPopups();
        GSProtocol::testing::setServerTime(bench_support::kShopNow);
        startWorld();
        startUi({"soft_shop", "ui_library_extras"});
        proto_vantor::OwnerEnterResponse owner;
        proto_vantor::Shop* shop = owner.mutable_shops()->add_shops();
        shop->set_shop_type(ShopBySoft::shopTypeToProto(ShopBySoft::ShopType::Main));
        shop->set_update_at(static_cast<uint32_t>(bench_support::kShopNow + 3600));
        std::string slots;
        for (int i = 0; i < cards; ++i)
            slots +=
                "slots { cost: 10 resource_type: " + std::string(i % 2 ? "MONEY" : "OIL") +
                " index: " + std::to_string(i) + " available_count: 5 discount: " + (i % 3 ? "0" : "20") +
                " reward { reward_items { reward_item_type: RESOURCE resource_info { resource_type: STEEL "
                "amount: 7 } } } } ";
        google::protobuf::TextFormat::MergeFromString(slots, shop);
        enter(bench_support::envelopeOf(owner.SerializeAsString(), int32_t(bench_support::kShopNow)));
    }
    ~World() {
        page_manager::shutdown();
        gameAPI::context::stop();
        stopUi();
        shop::api::Shop::registerFeature(false);
    }

    ShopBySoftPopup* show() {
        const bool opened = PopupPage::show(ShopBySoftPopup::getPageName(),
                                            Page::Params(ShopBySoft::ShopType::Main), nullptr);
        frame();
        return opened ? dynamic_cast<ShopBySoftPopup*>(page_manager::getPopup(0, true)) : nullptr;
    }
};

void BM_SoftShopRebuild(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    ShopBySoftPopup* shop = world.entered() ? world.show() : nullptr;
    if (!shop) {
        state.SkipWithError("the shop did not open");
        return;
    }
    double rebuild = 0.0;
    double firstFrame = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        shop->_onSelectTab(shop->getCurrentTab(), false);
        rebuild += bench_support::secondsSince(start);
        const auto drawn = std::chrono::steady_clock::now();
        world.frame();
        firstFrame += bench_support::secondsSince(drawn);
    }
    state.counters["ms"] = bench_support::perIteration(state, rebuild) * 1000.0;
    state.counters["first_frame_ms"] = bench_support::perIteration(state, firstFrame) * 1000.0;
    state.counters["elements"] = static_cast<double>(bench_support::countElements(shop->getRoot()));
}
BENCHMARK(BM_SoftShopRebuild)
    ->Arg(12)
    ->Arg(24)
    ->Arg(48)
    ->Iterations(bench_support::bySmoke(20, 1))
    ->Unit(benchmark::kMillisecond);

// Peer: as many empty elements as the open shop holds, made and destroyed.
void BM_EmptyElements(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    ShopBySoftPopup* shop = world.entered() ? world.show() : nullptr;
    if (!shop) {
        state.SkipWithError("the shop did not open");
        return;
    }
    const size_t count = bench_support::countElements(shop->getRoot());
    PopupPage::closeAllPopups();
    for (int i = 0; i < 30; ++i)
        world.frame();
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        UIElement* root = ui_lib::empty::create("Root", glm::vec2(10.0f), glm::vec2(0.0f));
        for (size_t i = 1; i < count; ++i)
            root->addChild(ui_lib::empty::create("Empty", glm::vec2(10.0f), glm::vec2(0.0f)));
        root->destroy();
        total += bench_support::secondsSince(start);
    }
    state.counters["ms"] = bench_support::perIteration(state, total) * 1000.0;
    state.counters["elements"] = static_cast<double>(count);
}
BENCHMARK(BM_EmptyElements)
    ->Arg(12)
    ->Arg(24)
    ->Arg(48)
    ->Iterations(bench_support::bySmoke(20, 1))
    ->Unit(benchmark::kMillisecond);

double heapInUseMegabytes() {
    return static_cast<double>(mallinfo2().uordblks) / (1 << 20);
}

std::map<int64_t, double> gFrameSecondsBySlots;

void BM_LongShopFrames(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    const double heapBefore = heapInUseMegabytes();
    ShopBySoftPopup* shop = world.entered() ? world.show() : nullptr;
    UIElement* items = shop ? shop->getRoot()->getChildByPath("Content.Items") : nullptr;
    UIPDynamicScroller* list = items ? items->findProp<UIPDynamicScroller>() : nullptr;
    if (!list) {
        state.SkipWithError("the shop's long list did not open");
        return;
    }
    const double popupHeap = heapInUseMegabytes() - heapBefore;
    // Ten rows of 180 points down in 40 frames, then back up.
    constexpr int kFramesEachWay = 40;
    constexpr float kStep = 45.0f;
    int frame = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        list->scroll({0.0f, frame % (2 * kFramesEachWay) < kFramesEachWay ? kStep : -kStep});
        ++frame;
        const auto start = std::chrono::steady_clock::now();
        world.frame();
        seconds += bench_support::secondsSince(start);
    }
    const double perFrame = bench_support::perIteration(state, seconds);
    gFrameSecondsBySlots[state.range(0)] = perFrame;
    state.counters["frame_ms"] = perFrame * 1e3;
    state.counters["rows_built"] = static_cast<double>(list->getNumItems());
    state.counters["popup_heap_mb"] = popupHeap;
    state.counters["peak_rss_mb"] = bench_support::peakRssMegabytes();
    if (state.range(0) != 200 && gFrameSecondsBySlots.count(200))
        state.counters["vs_200_slots"] = perFrame / gFrameSecondsBySlots[200];
}
// The peer first, so the ratio has it.
BENCHMARK(BM_LongShopFrames)
    ->Arg(200)
    ->Arg(bench_support::bySmoke(20'000, 400))
    ->Iterations(bench_support::bySmoke(160, 2))
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace soft_shop_tab_bench
