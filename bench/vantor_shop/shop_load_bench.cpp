// The Shop feature's load of an owner state, and the making of its offers
// and tabs, against the protobuf parse of the same bytes in the same run: a
// player with a running weekly accelerator, 20 tabs of 30 offers (each with a
// localized background, an icon, three titles and a reward of three
// resources), three dollar shops of six offers and five soft shops of eight
// slots. The counter "bytes" is the owner state's size.
//
// Measured on the shared development machine in the sanitized Debug build
// (-O1, address and undefined-behaviour checks), CPU time, median of three,
// 159 KB of owner state:
//   the parse                                        14.5 ms
//   the Shop's load (a new Shop and its load)         0.86 ms  (0.06 x the parse)
//   the 600 offers and 20 tabs made and loaded       55.7 ms   (3.8 x the parse)
// The Shop's own load keeps the least offers logic; its time is the dollar
// and soft shops' rewards and slot order. The offers' time goes mostly to the
// sanitizer's allocator (each offer makes its contents, picture descriptions
// with their MD5 cache names and request handlers); the parse allocates far
// fewer, larger blocks.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "bench/support/game_context_world.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffersTab.h"
#include "sources/Features/Shop/Api/Shop.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kTabs = 20;
constexpr int kOffersPerTab = 30;
constexpr uint32_t kNow = 1700000000;

void addUrl(proto_vantor::ResourceUrl* url, const std::string& address, int language) {
    url->set_format("png");
    url->set_url(address);
    url->set_localization(proto_vantor::Localization(language));
    url->set_width(512);
    url->set_height(256);
}

std::string ownerStateBytes() {
    proto_vantor::OwnerEnterResponse owner;
    proto_vantor::Accelerator* accelerator = owner.mutable_profile()->mutable_accelerator();
    accelerator->set_product_id("kru_booster_weekly099");
    accelerator->set_expiry_timestamp(kNow + 86400);
    for (int tab = 0; tab < kTabs; ++tab) {
        proto_vantor::OffersTab* offersTab = owner.mutable_offers()->add_offers_tabs();
        offersTab->set_tab_id("tab_" + std::to_string(tab));
        offersTab->set_title("Tab " + std::to_string(tab));
        offersTab->set_priority(static_cast<uint32_t>(tab));
        addUrl(offersTab->mutable_icon_url(), "https://cdn.example/tabs/" + std::to_string(tab) + ".png", 1);
        for (int index = 0; index < kOffersPerTab; ++index) {
            const std::string id = "offer_" + std::to_string(tab) + "_" + std::to_string(index);
            proto_vantor::Offer* offer = owner.mutable_offers()->add_offers();
            offer->set_offer_id(id);
            offer->set_shop_tab_id(offersTab->tab_id());
            offer->set_purchase_product_id(index % 3 == 0 ? "free" : "kru_pack_" + std::to_string(index % 7));
            offer->set_start_timestamp(kNow - 3600);
            offer->set_end_timestamp(kNow + 86400);
            offer->set_available_count(1);
            offer->set_priority(static_cast<uint32_t>(index));
            for (int language = 1; language <= 3; ++language) {
                proto_vantor::LocalizedText* title = offer->add_title();
                title->set_text("Offer " + id);
                title->set_localization(proto_vantor::Localization(language));
            }
            proto_vantor::LocalisedContent* content = offer->mutable_content();
            addUrl(content->add_localised_backgrounds(), "https://cdn.example/bkg/" + id + ".png", 1);
            addUrl(content->mutable_icon_url(), "https://cdn.example/icon/" + id + ".png", 1);
            for (int item = 0; item < 3; ++item) {
                proto_vantor::rewards::RewardItem* reward = offer->mutable_reward()->add_reward_items();
                reward->set_reward_item_type(proto_vantor::rewards::RESOURCE);
                reward->mutable_resource_info()->set_resource_type(proto_vantor::ResourceType(item + 1));
                reward->mutable_resource_info()->set_amount(100);
            }
        }
    }
    const std::pair<const char*, proto_vantor::DollarShop*> dollarShops[] = {
        {"daily", owner.mutable_dollar_shops()->mutable_daily_shop()},
        {"weekly", owner.mutable_dollar_shops()->mutable_weekly_shop()},
        {"monthly", owner.mutable_dollar_shops()->mutable_monthly_shop()}};
    for (const auto& [name, shop] : dollarShops) {
        shop->set_update_at(kNow + 86400);
        for (int slot = 0; slot < 6; ++slot) {
            proto_vantor::DollarShopSlot* made = shop->add_slots();
            made->set_slot_id(std::string(name) + "_" + std::to_string(slot));
            made->set_purchase_product_id(slot == 0 ? "free" : "kru_pack_" + std::to_string(slot));
            made->set_available_count(1);
            made->set_priority(static_cast<uint32_t>(6 - slot));
            proto_vantor::rewards::RewardItem* reward = made->mutable_reward()->add_reward_items();
            reward->set_reward_item_type(proto_vantor::rewards::RESOURCE);
            reward->mutable_resource_info()->set_resource_type(proto_vantor::GOLD);
            reward->mutable_resource_info()->set_amount(100);
        }
    }
    for (int type = 1; type <= 5; ++type) {
        proto_vantor::Shop* shop = owner.mutable_shops()->add_shops();
        shop->set_shop_type(proto_vantor::ShopType(type));
        for (int slot = 0; slot < 8; ++slot) {
            proto_vantor::ShopSlot* made = shop->add_slots();
            made->set_index(static_cast<uint32_t>(slot));
            made->set_cost(100);
            made->set_resource_type(proto_vantor::MONEY);
            made->set_available_count(1);
            proto_vantor::rewards::RewardItem* reward = made->mutable_reward()->add_reward_items();
            reward->set_reward_item_type(proto_vantor::rewards::RESOURCE);
            reward->mutable_resource_info()->set_resource_type(proto_vantor::STEEL);
            reward->mutable_resource_info()->set_amount(static_cast<uint32_t>(100 + slot));
        }
    }
    return owner.SerializeAsString();
}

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

void BM_ShopLoad(benchmark::State& state) {
    World world;
    const std::string bytes = ownerStateBytes();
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
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ShopLoad)->Unit(benchmark::kMicrosecond);

// Every downloaded picture is asked for and never answered, as while the
// downloads run.
bool askNothing(const image_loader::ImageInfos&, const std::shared_ptr<shop::api::offer_images::Handler>&) {
    return true;
}

// The tabs and offers of the owner state made and loaded as the offers logic
// makes them on every enter: contents, titles and picture requests.
void BM_OffersLoad(benchmark::State& state) {
    World world;
    shop::api::offer_images::testing::setImageRequest(askNothing);
    const std::string bytes = ownerStateBytes();
    proto_vantor::OwnerEnterResponse owner;
    owner.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
    for (auto _ : state) {
        std::vector<std::shared_ptr<shop::api::ShopOffersTab>> tabs;
        for (const proto_vantor::OffersTab& message : owner.offers().offers_tabs()) {
            tabs.push_back(std::make_shared<shop::api::ShopOffersTab>());
            tabs.back()->load(message);
        }
        for (int index = 0; index < owner.offers().offers_size(); ++index) {
            auto offer = std::make_shared<shop::api::ShopOffer>();
            benchmark::DoNotOptimize(offer->load(owner.offers().offers(index)));
            tabs[static_cast<size_t>(index / kOffersPerTab)]->addOffer(offer);
        }
        benchmark::DoNotOptimize(tabs.data());
    }
    shop::api::offer_images::testing::setImageRequest(nullptr);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_OffersLoad)->Unit(benchmark::kMicrosecond);

void BM_ParseOwnerState(benchmark::State& state) {
    const std::string bytes = ownerStateBytes();
    for (auto _ : state) {
        proto_vantor::OwnerEnterResponse owner;
        benchmark::DoNotOptimize(owner.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ParseOwnerState)->Unit(benchmark::kMicrosecond);

} // namespace
