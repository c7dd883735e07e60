#include "sources/Features/CampaignFaction/Api/Logics/CampaignFactionShop.h"

#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Features/CampaignFaction/Api/campaign_faction_protocol.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <cstdlib>

namespace campaign_faction::api {
namespace {

using gameAPI::resource::Type;

constexpr const char* kSpendReason = "CampaignFactionFuelCan";

} // namespace

bool CampaignFactionShop::fitsStorage(uint32_t count) {
    const uint64_t limit = PlayerProfile::getResourceLimit(Type::FuelCan);
    const uint64_t current = PlayerProfile::getResources().getAmount(Type::FuelCan);
    return current <= limit && count <= limit - current;
}

void CampaignFactionShop::load() {
    mShopItems.clear();
    const plist::Elem prices = CampaignFaction::getConfig().getElem("fuel_can_price");
    for (unsigned i = 0; i < prices.getNumElems() && mShopItems.canAdd(); ++i) {
        const plist::Elem entry = prices.getElemAt(i);
        const char* key = entry.getName();
        ShopItemInfo& item = mShopItems.pushBack();
        item.count = static_cast<uint32_t>(std::strtoul(key ? key : "", nullptr, 10));
        item.price = static_cast<uint32_t>(entry.getInt(0));
    }
    std::stable_sort(mShopItems.begin(), mShopItems.end(),
                     [](const ShopItemInfo& a, const ShopItemInfo& b) { return a.count < b.count; });
}

const CampaignFactionShop::ShopItemInfo* CampaignFactionShop::_find(uint32_t count) const {
    return std::find_if(mShopItems.begin(), mShopItems.end(),
                        [count](const ShopItemInfo& item) { return item.count == count; });
}

uint32_t CampaignFactionShop::getPrice(uint32_t count) const {
    const ShopItemInfo* it = _find(count);
    if (!TOLMAR_SOFT_ASSERT(it != mShopItems.end()))
        return 0;
    return it->price;
}

bool CampaignFactionShop::canBuyFuelCan(uint32_t count) const {
    const ShopItemInfo* item = _find(count);
    if (item == mShopItems.end() || item->price == 0)
        return false;
    return PlayerProfile::getResources().hasEnoughOf({Type::Gold, item->price}) && fitsStorage(count);
}

void CampaignFactionShop::buyFuelCan(uint32_t count) {
    if (!TOLMAR_SOFT_ASSERT(canBuyFuelCan(count)))
        return;
    PlayerProfile& profile = PlayerProfile::get();
    profile.spendResource({Type::Gold, _find(count)->price}, kSpendReason);
    profile.addResourceWithLimit({Type::FuelCan, count});
    protocol::action_buyFuelCan(count);
}

} // namespace campaign_faction::api
