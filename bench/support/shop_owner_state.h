// The owner state of the shop benchmarks: a player with a running weekly
// accelerator, 20 tabs of 30 offers (each with a localized background, an
// icon, three titles and a reward of three resources), three dollar shops of
// six offers and five soft shops of eight slots. Main thread; plain values.
#pragma once

#include "bench/support/smoke_size.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"

#include <cstdint>
#include <string>
#include <utility>

namespace bench_support {

// The smoke run's six are as many as the tickers keep.
inline const int kShopTabs = bySmoke(20, 6);
inline constexpr int kShopOffersPerTab = 30;
inline constexpr uint32_t kShopNow = 1700000000;

inline void addShopUrl(proto_vantor::ResourceUrl* url, const std::string& address, int language) {
    url->set_format("png");
    url->set_url(address);
    url->set_localization(proto_vantor::Localization(language));
    url->set_width(512);
    url->set_height(256);
}

inline std::string shopOwnerStateBytes() {
    proto_vantor::OwnerEnterResponse owner;
    proto_vantor::Accelerator* accelerator = owner.mutable_profile()->mutable_accelerator();
    accelerator->set_product_id("kru_booster_weekly099");
    accelerator->set_expiry_timestamp(kShopNow + 86400);
    for (int tab = 0; tab < kShopTabs; ++tab) {
        proto_vantor::OffersTab* offersTab = owner.mutable_offers()->add_offers_tabs();
        offersTab->set_tab_id("tab_" + std::to_string(tab));
        offersTab->set_title("Tab " + std::to_string(tab));
        offersTab->set_priority(static_cast<uint32_t>(tab));
        addShopUrl(offersTab->mutable_icon_url(), "https://cdn.example/tabs/" + std::to_string(tab) + ".png", 1);
        for (int index = 0; index < kShopOffersPerTab; ++index) {
            const std::string id = "offer_" + std::to_string(tab) + "_" + std::to_string(index);
            proto_vantor::Offer* offer = owner.mutable_offers()->add_offers();
            offer->set_offer_id(id);
            offer->set_shop_tab_id(offersTab->tab_id());
            offer->set_purchase_product_id(index % 3 == 0 ? "free" : "kru_pack_" + std::to_string(index % 7));
            offer->set_start_timestamp(kShopNow - 3600);
            offer->set_end_timestamp(kShopNow + 86400);
            offer->set_available_count(1);
            offer->set_priority(static_cast<uint32_t>(index));
            for (int language = 1; language <= 3; ++language) {
                proto_vantor::LocalizedText* title = offer->add_title();
                title->set_text("Offer " + id);
                title->set_localization(proto_vantor::Localization(language));
            }
            proto_vantor::LocalisedContent* content = offer->mutable_content();
            addShopUrl(content->add_localised_backgrounds(), "https://cdn.example/bkg/" + id + ".png", 1);
            addShopUrl(content->mutable_icon_url(), "https://cdn.example/icon/" + id + ".png", 1);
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
        shop->set_update_at(kShopNow + 86400);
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

} // namespace bench_support
