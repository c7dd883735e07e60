// One simulated second (60 updates at 1/60 s) of the premium shop open on a
// 40-offer tab with five more offers tabs in its column: each card's
// count-down looks its offer up again and sets its time text, and each of
// the six tab banners sets its own, beside a peer in the same run:
//   BM_Tickers                 the cards' own count-downs;
//   BM_TickersChangedTextPeer  the cards' count-downs resolved through an
//                              id-to-offer map, the text set only when the
//                              shown time changes, with
//                              tickers_vs_peer = tickers / peer.
// The banners tick alike in both. The clock stands still, so every tick
// after the first makes the same text.
//
// Measured on the shared, loaded development machine in the sanitized Debug
// build (-O1, address and undefined-behaviour checks), CPU time, medians
// over three runs of three to five: 15 to 19 ms per simulated second against
// 6 to 8 ms for the peer (tickers_vs_peer 1.6 to 3.3): setting an unchanged
// time text lays it out again on every tick.
#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "bench/support/bench_timing.h"
#include "bench/support/shop_offers_world.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"
#include "sources/Features/Shop/UI/ShopOffers/shop_offers_ui_library.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

namespace tickers_bench {
namespace {

using shop::ui::ShopByHardPopup;

constexpr int kTabs = 6;
constexpr int kCards = 40;
constexpr int kUpdatesPerSecond = 60;

double gTickersSeconds = 0.0;

// The shop fixture cut to six tabs, the first grown to 40 offers.
proto_vantor::OwnerEnterResponse tickersOwner() {
    proto_vantor::OwnerEnterResponse owner = bench_support::shopOwnerState();
    proto_vantor::PlayerOffers* offers = owner.mutable_offers();
    offers->mutable_offers_tabs()->DeleteSubrange(kTabs, offers->offers_tabs_size() - kTabs);
    offers->mutable_offers()->DeleteSubrange(kTabs * bench_support::kShopOffersPerTab,
                                             offers->offers_size() -
                                                 kTabs * bench_support::kShopOffersPerTab);
    for (int index = bench_support::kShopOffersPerTab; index < kCards; ++index) {
        proto_vantor::Offer* offer = offers->add_offers();
        *offer = offers->offers(0);
        offer->set_offer_id("offer_0_" + std::to_string(index));
        offer->set_priority(static_cast<uint32_t>(index));
    }
    return owner;
}

struct World : bench_support::ShopOffersWorld {
    World() : ShopOffersWorld(tickersOwner(), {"premium_shop", "vip_ui", "offer_cards"}) {
        shop::ui::registerPopups();
        shop::ui::lib_offers::installStrip();
    }
    ~World() { shop::ui::lib_offers::installStrip(false); }

    // The shop on the first offer's tab, its opening run out; the strip's
    // cards, or none.
    UIElement* open() {
        ShopByHardPopup::PopupParam param;
        param.shopType = {ShopByHardPopup::ShopTypeEnum::temp, firstOffer()};
        if (!param.shopType.offer ||
            !PopupPage::show(ShopByHardPopup::getPageName(), Page::Params(param), nullptr))
            return nullptr;
        for (int i = 0; i < 90; ++i)
            frame();
        const auto* shop = dynamic_cast<const ShopByHardPopup*>(page_manager::getPopup(0, true));
        UIElement* scroller = shop ? shop->getRoot()->findChild("OffersScroller") : nullptr;
        return scroller ? scroller->getProp<UIPScroller>()->getContainer() : nullptr;
    }
};

// The running timer props under `elem`.
void countDowns(UIElement* elem, std::vector<UIElement*>& found) {
    if (UIPTimer* timer = elem->findProp<UIPTimer>(); timer && timer->isRunning())
        found.push_back(elem);
    for (UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        countDowns(child, found);
}

// Each card's count-down restarted over `byId`, setting its text only when
// the shown time changes.
void restartChangedOnly(UIElement* cards,
                        const std::unordered_map<std::string, std::shared_ptr<shop::api::ShopOffer>>& byId) {
    for (UIElement* card = cards->getFirstChild(); card; card = card->getNext()) {
        std::vector<UIElement*> timers;
        countDowns(card, timers);
        const std::string id = card->getName().data();
        for (UIElement* text : timers)
            text->getProp<UIPTimer>()->start(
                [&byId, id] {
                    const auto found = byId.find(id);
                    return found == byId.end() ? 0u
                                               : api_tools::getSecondsUntil(found->second->getEndTimestamp());
                },
                [shown = std::string()](UIElement* elem, unsigned int value) mutable {
                    std::string time = ui_tools::timeToShortString(value, false).data();
                    if (time == shown)
                        return;
                    shown = time;
                    UIPLocalizable::FormatParam param;
                    param.tag = "&time";
                    param.value = std::move(time);
                    elem->getProp<UIPLocalizable>()->setKeyAndParams("IDS_SHOPS_AVAILABLE_TIME", {param});
                });
    }
}

double simulatedSeconds(benchmark::State& state, bool peer) {
    World world;
    UIElement* cards = world.entered() ? world.open() : nullptr;
    if (!cards) {
        state.SkipWithError("the shop did not open on its offers tab");
        return 0.0;
    }
    std::vector<UIElement*> timers;
    countDowns(cards, timers);
    state.counters["card_count_downs"] = static_cast<double>(timers.size());
    int offersTabs = 0;
    for (const ShopByHardPopup::CreateTabParams& tab :
         dynamic_cast<ShopByHardPopup*>(page_manager::getPopup(0, true))->_getCreateTabParams())
        offersTabs += tab.shopType.shopTypeEnum == ShopByHardPopup::ShopTypeEnum::temp;
    state.counters["offers_tabs"] = offersTabs;
    std::unordered_map<std::string, std::shared_ptr<shop::api::ShopOffer>> byId;
    if (peer) {
        const auto first = world.firstOffer();
        for (const auto& offer : shop::api::ShopOffersLogic::get()->getOffers(first->getTab(), true, false))
            byId[offer->getId().data()] = offer;
        restartChangedOnly(cards, byId);
    }
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int update = 0; update < kUpdatesPerSecond; ++update)
            app::update(bench_support::WarBaseWorld::kFrame);
        total += bench_support::secondsSince(start);
    }
    const double perSecond = bench_support::perIteration(state, total);
    state.counters["us_per_simulated_second"] = perSecond * 1e6;
    return perSecond;
}

void BM_Tickers(benchmark::State& state) {
    gTickersSeconds = simulatedSeconds(state, false);
}

void BM_TickersChangedTextPeer(benchmark::State& state) {
    const double peer = simulatedSeconds(state, true);
    if (peer > 0.0 && gTickersSeconds > 0.0)
        state.counters["tickers_vs_peer"] = gTickersSeconds / peer;
}

BENCHMARK(BM_Tickers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickersChangedTextPeer)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace tickers_bench
