// The faction campaign's fuel-can shop: the packs of "fuel_can_price" (config
// "modes_faction_campaign") sold for gold. Main thread only; the faction
// campaign feature owns the shop.
#pragma once

#include "TolmarEngine/native/tools/simple_array.h"

#include <cstdint>

namespace campaign_faction::api {

class CampaignFactionShop {
public:
    struct ShopItemInfo {
        // Fuel cans.
        uint32_t count = 0;
        // Gold.
        uint32_t price = 0;
    };
    using ShopItems = SimpleArray<ShopItemInfo, 4>;

    virtual ~CampaignFactionShop() = default;

    // The first four configured packs, by count ascending.
    void load();
    const ShopItems& getShopItems() const { return mShopItems; }
    // 0 after a report for a count without a pack.
    uint32_t getPrice(uint32_t count) const;
    // A priced pack that the player's gold pays for and whose cans fit under
    // the fuel cans' storage limit.
    bool canBuyFuelCan(uint32_t count) const;
    // Pays the gold, adds the cans and tells the server; a pack that cannot
    // be bought is reported and changes nothing.
    void buyFuelCan(uint32_t count);
    // `count` cans fit under the fuel cans' storage limit, also when the
    // player already holds more than it.
    static bool fitsStorage(uint32_t count);

private:
    // The pack of that count; end() when none.
    const ShopItemInfo* _find(uint32_t count) const;

    ShopItems mShopItems;
};

} // namespace campaign_faction::api
