// One HUD check of the offers logic over 20 tabs of 30 offers whose pictures
// have all arrived: the tabs to show, the unseen question of every tab, the
// no-ads offers and one pushed-offer choice. Peer, in the same run: the same
// predicates over a flat vector of 600 plain structs, the floor any layout
// of the offers could reach.
//
// Measured on one core of the shared development machine in a Release build,
// CPU time, medians of five: the check took 326 us against the peer's 37 us
// (8.8 x) while each of its 22 listings ran the readiness gate over all 600
// offers, read the server time once an offer and sorted all 600 again; with
// the gate's answer kept until a content, an offer, the language or the
// withholding changes, one server time a listing and the tabs ordered
// without sorting the offers, 68 to 76 us against 42 to 47 us (1.6 to 1.8 x).
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "bench/support/game_context_world.h"
#include "bench/support/shop_owner_state.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace shop_hud_check_bench {
namespace {

// Every picture arrives inside its request.
bool answerAtOnce(const image_loader::ImageInfos& infos,
                  const std::shared_ptr<shop::api::offer_images::Handler>& handler) {
    const image_loader::ImageInfos::ImageInfo image(infos.getImageInfo()->getUrl(), 0, 4, 4, String(".png"));
    (*handler)(nullptr, &image);
    return true;
}

struct World : bench_support::GameContextWorld {
    World() {
        GSProtocol::testing::setServerTime(bench_support::kShopNow);
        tutorial_logic::api::TutorialLogic::testing::create()->setCompleted(true);
        shop::api::offer_images::testing::setImageRequest(answerAtOnce);
        proto_vantor::OwnerEnterResponse owner;
        const std::string bytes = bench_support::shopOwnerStateBytes();
        owner.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
        // Icons from the bundle's sprites: downloaded ones would need files.
        for (proto_vantor::OffersTab& tab : *owner.mutable_offers()->mutable_offers_tabs())
            tab.clear_icon_url();
        for (proto_vantor::Offer& offer : *owner.mutable_offers()->mutable_offers())
            offer.mutable_content()->clear_icon_url();
        logic = shop::api::ShopOffersLogic::testing::create();
        logic->load(owner);
        shop::api::offer_images::testing::setImageRequest(nullptr);
    }
    ~World() {
        shop::api::ShopOffersLogic::testing::remove();
        tutorial_logic::api::TutorialLogic::testing::remove();
    }
    shop::api::ShopOffersLogic* logic = nullptr;
};

void BM_HudCheck(benchmark::State& state) {
    World world;
    shop::api::ShopOffersLogic& logic = *world.logic;
    if (logic.getOffers(nullptr, true, false).size() != size_t(bench_support::kShopTabs * bench_support::kShopOffersPerTab)) {
        state.SkipWithError("not every offer is listed");
        return;
    }
    for (auto _ : state) {
        const shop::api::ShopOffersLogic::TabList tabs = logic.getTabs(true);
        int unseen = 0;
        for (const std::shared_ptr<shop::api::ShopOffersTab>& tab : tabs)
            unseen += logic.hasUnseenOffers(tab->getUID()) ? 1 : 0;
        shop::api::ShopOffersLogic::OfferList pushed;
        benchmark::DoNotOptimize(logic.getNoAdsOffers(false));
        benchmark::DoNotOptimize(logic.selectForcedOffer(pushed, nullptr, false, false, false));
        benchmark::DoNotOptimize(unseen);
    }
}
BENCHMARK(BM_HudCheck)->Unit(benchmark::kMicrosecond);

struct FlatOffer {
    bool contentReady = true;
    bool available = true;
    bool seenLocally = false;
    bool seen = false;
    uint32_t priority = 0;
    uint32_t seenPriority = 0;
    int tab = 0;
};

std::vector<const FlatOffer*> listed(const std::vector<FlatOffer>& offers, int tab) {
    std::vector<const FlatOffer*> out;
    for (const FlatOffer& offer : offers)
        if (!offer.contentReady)
            return {};
    for (const FlatOffer& offer : offers)
        if ((tab < 0 || offer.tab == tab) && offer.available)
            out.push_back(&offer);
    std::stable_sort(out.begin(), out.end(), [](const auto* a, const auto* b) { return a->priority < b->priority; });
    return out;
}

void BM_HudCheckFlatPeer(benchmark::State& state) {
    std::vector<FlatOffer> offers;
    for (int tab = 0; tab < bench_support::kShopTabs; ++tab)
        for (int index = 0; index < bench_support::kShopOffersPerTab; ++index)
            offers.push_back({true, true, false, false, uint32_t(index), 0, tab});
    for (auto _ : state) {
        std::vector<int> tabs;
        for (const FlatOffer* offer : listed(offers, -1))
            if (std::find(tabs.begin(), tabs.end(), offer->tab) == tabs.end())
                tabs.push_back(offer->tab);
        std::stable_sort(tabs.begin(), tabs.end());
        int unseen = 0;
        for (int tab : tabs) {
            const std::vector<const FlatOffer*> ofTab = listed(offers, tab);
            unseen += std::any_of(ofTab.begin(), ofTab.end(), [](const auto* o) { return !o->seenLocally; }) ? 1 : 0;
        }
        std::vector<const FlatOffer*> pushable = listed(offers, -1);
        std::stable_sort(pushable.begin(), pushable.end(),
                         [](const auto* a, const auto* b) { return a->seenPriority < b->seenPriority; });
        const auto first = std::find_if(pushable.begin(), pushable.end(), [](const auto* o) { return !o->seen; });
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(unseen);
    }
}
BENCHMARK(BM_HudCheckFlatPeer)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace shop_hud_check_bench
