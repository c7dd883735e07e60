// The premium shop over 20 offers tabs of 30 offers and three dollar shops:
// its show through the first frame, and each switch of the tab column's
// kinds without the slide. Counters: milliseconds, elements under the popup
// root and the share of the 16.7 ms frame. Peer, in the same run: creating
// as many empty elements as the open shop holds.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "bench/support/shop_owner_state.h"
#include "bench/support/smoke_size.h"
#include "bench/support/ui_tree_copy.h"
#include "bench/support/war_base_world.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace premium_open_bench {
namespace {

using shop::ui::ShopByHardPopup;
using Kind = ShopByHardPopup::ShopTypeEnum;

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

bool answerAtOnce(const image_loader::ImageInfos& infos,
                  const std::shared_ptr<shop::api::offer_images::Handler>& handler) {
    const image_loader::ImageInfos::ImageInfo image(infos.getImageInfo()->getUrl(), 0, 4, 4, String(".png"));
    (*handler)(nullptr, &image);
    return true;
}

struct Registered {
    Registered() { shop::api::Shop::registerFeature(); }
};

struct World : Registered, bench_support::WarBaseWorld {
    World() {
        shop::ui::registerPopups();
        GSProtocol::testing::setServerTime(bench_support::kShopNow);
        startWorld();
        startUi({"premium_shop", "vip_ui"});
        proto_vantor::OwnerEnterResponse owner;
        const std::string bytes = bench_support::shopOwnerStateBytes();
        owner.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
        // Icons from the bundle's sprites: downloaded ones would need files.
        for (proto_vantor::OffersTab& tab : *owner.mutable_offers()->mutable_offers_tabs())
            tab.clear_icon_url();
        for (proto_vantor::Offer& offer : *owner.mutable_offers()->mutable_offers())
            offer.mutable_content()->clear_icon_url();
        shop::api::offer_images::testing::setImageRequest(answerAtOnce);
        enter(bench_support::envelopeOf(owner.SerializeAsString(), int32_t(bench_support::kShopNow)));
        shop::api::offer_images::testing::setImageRequest(nullptr);
        // The column: every offers tab, then discount and gold.
        plist::Elem shopMain(config::getNum() > shop::api::ShopOffersLogic::kShopMainConfig
                                 ? config::get(shop::api::ShopOffersLogic::kShopMainConfig)
                                 : nullptr);
        if (shopMain.isValid()) {
            shopMain.removeElem("tabs");
            plist::Elem tabs = shopMain.addDict("tabs");
            tabs.addInt("discount", 1);
            tabs.addInt("gold", 2);
        }
        if (auto* tutorial = tutorial_logic::api::TutorialLogic::get())
            tutorial->setCompleted(true);
    }
    ~World() {
        page_manager::shutdown();
        gameAPI::context::stop();
        stopUi();
        shop::api::Shop::registerFeature(false);
    }

    ShopByHardPopup* show() {
        ShopByHardPopup::setOffersPopupMode(true);
        const bool opened = PopupPage::show(ShopByHardPopup::getPageName(), Page::Params(Kind::gold), nullptr);
        frame();
        return opened ? dynamic_cast<ShopByHardPopup*>(page_manager::getPopup(0, true)) : nullptr;
    }
    void closeAll() {
        PopupPage::closeAllPopups();
        for (int i = 0; i < 30; ++i)
            frame();
    }
};

void report(benchmark::State& state, double total, size_t elements) {
    const double ms = bench_support::perIteration(state, total) * 1000.0;
    state.counters["ms"] = ms;
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["of_frame_budget"] = ms / kFrameBudgetMs;
}

void BM_PremiumOpen(benchmark::State& state) {
    World world;
    if (!world.entered()) {
        state.SkipWithError("the shop did not enter");
        return;
    }
    double total = 0.0;
    size_t elements = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ShopByHardPopup* shop = world.show();
        total += bench_support::secondsSince(start);
        if (!shop) {
            state.SkipWithError("the shop did not open");
            return;
        }
        elements = bench_support::countElements(shop->getRoot());
        state.PauseTiming();
        world.closeAll();
        state.ResumeTiming();
    }
    report(state, total, elements);
}
BENCHMARK(BM_PremiumOpen)->Iterations(bench_support::bySmoke(10, 1))->Unit(benchmark::kMillisecond);

// Each kind of the column in turn, the content rebuilt in place.
void BM_PremiumSwitch(benchmark::State& state) {
    World world;
    ShopByHardPopup* shop = world.entered() ? world.show() : nullptr;
    if (!shop) {
        state.SkipWithError("the shop did not open");
        return;
    }
    std::vector<ShopByHardPopup::ShopType> kinds;
    for (const ShopByHardPopup::CreateTabParams& tab : shop->_getCreateTabParams())
        if (kinds.empty() || kinds.back().shopTypeEnum != tab.shopType.shopTypeEnum)
            kinds.push_back(tab.shopType);
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const ShopByHardPopup::ShopType& kind : kinds)
            shop->_onSelectTab(kind, false, false);
        total += bench_support::secondsSince(start);
    }
    state.counters["switches"] = static_cast<double>(kinds.size());
    report(state, total / static_cast<double>(kinds.size()), bench_support::countElements(shop->getRoot()));
    world.closeAll();
}
BENCHMARK(BM_PremiumSwitch)->Iterations(bench_support::bySmoke(10, 1))->Unit(benchmark::kMillisecond);

// Peer: as many empty elements as the open shop holds, made and destroyed.
void BM_EmptyElements(benchmark::State& state) {
    World world;
    ShopByHardPopup* shop = world.entered() ? world.show() : nullptr;
    if (!shop) {
        state.SkipWithError("the shop did not open");
        return;
    }
    const size_t count = bench_support::countElements(shop->getRoot());
    world.closeAll();
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        UIElement* root = ui_lib::empty::create("Root", glm::vec2(10.0f), glm::vec2(0.0f));
        for (size_t i = 1; i < count; ++i)
            root->addChild(ui_lib::empty::create("Empty", glm::vec2(10.0f), glm::vec2(0.0f)));
        root->destroy();
        total += bench_support::secondsSince(start);
    }
    report(state, total, count);
}
BENCHMARK(BM_EmptyElements)->Iterations(bench_support::bySmoke(10, 1))->Unit(benchmark::kMillisecond);

} // namespace

} // namespace premium_open_bench
