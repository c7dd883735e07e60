// The offer strip of a 30-offer tab flung across in 2 s at 1/60 s steps:
// each step's scroll with its seen report (p50, p95 and the report's share),
// against a peer in the same run that resolves the visible cards through an
// id-to-offer map built once instead of the offers logic's lookup.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "bench/support/bench_timing.h"
#include "bench/support/shop_offers_world.h"
#include "bench/support/smoke_size.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/UI/ShopByHard/IShopOffersUI.h"
#include "sources/Features/Shop/UI/ShopOffers/shop_offers_ui_library.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

namespace strip_scroll_bench {
namespace {

constexpr int kSteps = 120; // 2 s at 60 steps a second

// An owner screen that keeps nothing but the shown offers.
class Owner : public shop::ui::IShopOffersUI {};

struct Strip {
    UIElement* parent = UIElement::createChild("Parent", nullptr, 0, false);
    UIElement* reference = UIElement::createChild("Reference", nullptr, 0, false);
    UIElement* scroller = nullptr;
    Owner owner;

    explicit Strip(const std::shared_ptr<shop::api::ShopOffer>& offer) {
        reference->setSize({1024.0f, 768.0f});
        shop::ui::lib_offers::createContent(reference, parent, &owner, offer, false,
                                            gameAPI::Feature::Type::Num);
        scroller = parent->getChild("OffersScroller");
    }
    ~Strip() {
        UIElement::destroyElement(parent);
        UIElement::destroyElement(reference);
    }
    float contentWidth() const { return scroller->getProp<UIPScroller>()->getContainer()->getSize().x; }
};

// The peer's seen walk: the same window, names resolved through `byId`.
size_t peerVisible(UIElement* scroller,
                   const std::unordered_map<std::string, std::shared_ptr<shop::api::ShopOffer>>& byId) {
    UIPScroller* scroll = scroller->getProp<UIPScroller>();
    const float offset = scroll->getOffset().x;
    const float width = scroller->getSize().x;
    size_t found = 0;
    for (UIElement* card = scroll->getContainer()->getFirstChild(); card; card = card->getNext()) {
        const float x = card->getPos().x;
        if (x + card->getSize().x <= offset || x >= offset + width)
            continue;
        found += byId.count(card->getName().data());
    }
    return found;
}

void fling(benchmark::State& state, bool peer) {
    bench_support::ShopOffersWorld world(bench_support::shopOwnerState(), {"premium_shop", "offer_cards"});
    const std::shared_ptr<shop::api::ShopOffer> offer = world.entered() ? world.firstOffer() : nullptr;
    if (!offer) {
        state.SkipWithError("no offers tab");
        return;
    }
    std::vector<double> steps;
    double reportTotal = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Strip strip(offer);
        if (!strip.scroller) {
            state.SkipWithError("no strip");
            return;
        }
        std::unordered_map<std::string, std::shared_ptr<shop::api::ShopOffer>> byId;
        if (peer) {
            for (const auto& each :
                 shop::api::ShopOffersLogic::get()->getOffers(offer->getTab(), true, false))
                byId[each->getId().data()] = each;
            strip.scroller->setEventHandler([&](unsigned, unsigned code, uint64_t) {
                if (code == UIPScroller::Scrolled)
                    benchmark::DoNotOptimize(peerVisible(strip.scroller, byId));
                return true;
            });
        }
        const float speed = strip.contentWidth() / 2.0f;
        UIPScroller* scroll = strip.scroller->getProp<UIPScroller>();
        state.ResumeTiming();
        for (int step = 1; step <= kSteps; ++step) {
            const auto start = std::chrono::steady_clock::now();
            scroll->scrollTo({speed * float(step) / 60.0f, 0.0f});
            steps.push_back(bench_support::secondsSince(start));
        }
        if (!peer) {
            const auto start = std::chrono::steady_clock::now();
            shop::ui::lib_offers::reportShownOffers(strip.scroller, &strip.owner,
                                                    gameAPI::Feature::Type::Num);
            reportTotal += bench_support::secondsSince(start);
        }
    }
    std::sort(steps.begin(), steps.end());
    if (!steps.empty()) {
        state.counters["p50_us"] = steps[steps.size() / 2] * 1e6;
        state.counters["p95_us"] = steps[steps.size() * 95 / 100] * 1e6;
    }
    if (!peer)
        state.counters["report_us"] = bench_support::perIteration(state, reportTotal) * 1e6;
}

void BM_StripScroll(benchmark::State& state) {
    fling(state, false);
}
void BM_StripScrollIdMapPeer(benchmark::State& state) {
    fling(state, true);
}

BENCHMARK(BM_StripScroll)->Unit(benchmark::kMillisecond)->Iterations(bench_support::bySmoke(5, 1));
BENCHMARK(BM_StripScrollIdMapPeer)->Unit(benchmark::kMillisecond)->Iterations(bench_support::bySmoke(5, 1));

} // namespace

} // namespace strip_scroll_bench
