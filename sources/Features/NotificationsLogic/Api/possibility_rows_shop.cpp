// The shop's rows: the offers' tabs, the profit shops, the soft shop's
// equipment and the progress packs.
#include "sources/Features/NotificationsLogic/Api/possibility_rows.h"

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/Features/Shop/Api/Logics/ShopBySoft.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffersTab.h"
#include "sources/Features/Shop/Api/Logics/ShopProfitOffersLogic.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace notifications_logic::api::possibility_rows {
namespace {

// check's id -1, none, as the conditions get it.
constexpr uint32_t kNoObject = UINT32_MAX;

// The soft shop's equipment is compared with what the strongest of these
// units wear.
constexpr size_t kShopCompareUnits = 15;
constexpr uint32_t kShopCompareMinLevel = 2;
constexpr auto kShopCompareMinTier = gameAPI::Unit::Tier::Epic;

// Without a tab (a marker of the whole shop) every tab counts.
bool shopOffersTabNew(uint32_t tab) {
    shop::api::ShopOffersLogic* offers = shop::api::ShopOffersLogic::get();
    return offers && offers->hasUnseenOffers(tab == kNoObject ? shop::api::ShopOffersTab::UID_INVALID : tab);
}

using ProfitShop = shop::api::ShopProfitOffersLogic::ShopType;
constexpr ProfitShop kProfitShops[] = {ProfitShop::Daily, ProfitShop::Weekly, ProfitShop::Monthly};

template <ProfitShop shop> bool profitOffersNew(uint32_t) {
    const shop::api::ShopProfitOffersLogic* offers = shop::api::ShopProfitOffersLogic::get();
    return offers && offers->hasUnseenOffers(shop);
}

template <ProfitShop shop> bool profitOffersFree(uint32_t) {
    const shop::api::ShopProfitOffersLogic* offers = shop::api::ShopProfitOffersLogic::get();
    return offers && offers->hasFreeOffer(shop);
}

// The first equipment the soft-shop slot (shop type << 16 | slot index)
// sells is stronger than what one of the strongest eligible units wears in
// its slot; an empty slot is no comparison.
bool shopBySoftEquipCanMakeAnyUnitBetter(uint32_t packedSlot) {
    const shop::api::ShopBySoft* shops = shop::api::ShopBySoft::get();
    if (!shops || !PlayerProfile::getInstance())
        return false;
    const gameAPI::Reward& goods = shops->getSlotReward(shop::api::ShopBySoft::ShopType(packedSlot >> 16),
                                                        static_cast<int>(packedSlot & 0xFFFF));
    const auto& items = goods.getItems();
    const auto good = std::find_if(items.begin(), items.end(), [](const gameAPI::RewardItem& item) {
        return item.getType() == gameAPI::RewardItem::Type::Equipment;
    });
    if (good == items.end())
        return false;
    const uint32_t power = good->getEquip().getPower(0.0f);
    if (power == 0)
        return false;

    std::vector<UnitPtr> units = PlayerProfile::getUnitsInventory().getUnitsIf([](const UnitPtr& unit) {
        return unit->getLevel() >= kShopCompareMinLevel && unit->getTier() >= kShopCompareMinTier;
    });
    std::map<uint32_t, uint32_t> powers;
    for (const UnitPtr& unit : units)
        powers.emplace(unit->getUID(), unit->getPower());
    std::stable_sort(units.begin(), units.end(), [&powers](const UnitPtr& a, const UnitPtr& b) {
        return powers.at(a->getUID()) > powers.at(b->getUID());
    });
    units.resize(std::min(units.size(), kShopCompareUnits));
    return std::any_of(units.begin(), units.end(), [&](const UnitPtr& unit) {
        const uint32_t worn = unit->getEquipUid(good->getEquip().slot);
        if (worn == 0)
            return false;
        const std::shared_ptr<gameAPI::Equip> equip = PlayerProfile::getEquip(worn);
        return equip && equip->getPower(0.0f) < power;
    });
}

using ProgressShop = shop::api::ShopProgressOffersLogic::ShopType;

// A pack not bought whose sale still runs.
bool progressOffersAvailable(uint32_t) {
    const shop::api::ShopProgressOffersLogic* offers = shop::api::ShopProgressOffersLogic::get();
    if (!offers)
        return false;
    for (const ProgressShop shop : {ProgressShop::Campaign, ProgressShop::Hq, ProgressShop::Unit})
        if (!offers->isPurchased(shop) &&
            offers->getDiscountType(shop) != shop::api::ShopProgressOffersLogic::DiscountType::None)
            return true;
    return false;
}

// Num stands for all three packs.
template <ProgressShop shop> bool progressOfferReward(uint32_t) {
    const shop::api::ShopProgressOffersLogic* offers = shop::api::ShopProgressOffersLogic::get();
    return offers && offers->hasRewardToCollect(shop);
}

template <ProgressShop shop> bool progressOfferRewardNew(uint32_t) {
    const shop::api::ShopProgressOffersLogic* offers = shop::api::ShopProgressOffersLogic::get();
    return offers && offers->hasNewReachedReward(shop);
}

// The news and free-offer rows of the three profit shops.
void setProfitOffersRows(Table& rows) {
    rows[ProfitOffersNewDaily] = &profitOffersNew<kProfitShops[0]>;
    rows[ProfitOffersNewDaily + 1] = &profitOffersNew<kProfitShops[1]>;
    rows[ProfitOffersNewDaily + 2] = &profitOffersNew<kProfitShops[2]>;
    rows[ProfitOffersFreeDaily] = &profitOffersFree<kProfitShops[0]>;
    rows[ProfitOffersFreeDaily + 1] = &profitOffersFree<kProfitShops[1]>;
    rows[ProfitOffersFreeDaily + 2] = &profitOffersFree<kProfitShops[2]>;
}

// The reward and new-reward rows of the packs together and of each pack,
// in pairs from 81 on.
void setProgressOfferRows(Table& rows) {
    rows[ProgressOfferRewardAll] = &progressOfferReward<ProgressShop::Num>;
    rows[ProgressOfferRewardNewAll] = &progressOfferRewardNew<ProgressShop::Num>;
    rows[ProgressOfferRewardAll + 2] = &progressOfferReward<ProgressShop::Campaign>;
    rows[ProgressOfferRewardNewAll + 2] = &progressOfferRewardNew<ProgressShop::Campaign>;
    rows[ProgressOfferRewardAll + 4] = &progressOfferReward<ProgressShop::Hq>;
    rows[ProgressOfferRewardNewAll + 4] = &progressOfferRewardNew<ProgressShop::Hq>;
    rows[ProgressOfferRewardAll + 6] = &progressOfferReward<ProgressShop::Unit>;
    rows[ProgressOfferRewardNewAll + 6] = &progressOfferRewardNew<ProgressShop::Unit>;
}

} // namespace

void setShopRows(Table& rows) {
    rows[ShopOffersTabNew] = &shopOffersTabNew;
    rows[ShopBySoftEquipUpgrade] = &shopBySoftEquipCanMakeAnyUnitBetter;
    setProfitOffersRows(rows);
    rows[ProgressOffersAvailable] = &progressOffersAvailable;
    setProgressOfferRows(rows);
}

} // namespace notifications_logic::api::possibility_rows
