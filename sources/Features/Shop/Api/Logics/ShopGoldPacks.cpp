#include "sources/Features/Shop/Api/Logics/ShopGoldPacks.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Shop/Api/Logics/shop_checks.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/Api/shop_store.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace shop::api {
namespace {

// The larger of gold × multiplier and gold, held at the largest value.
uint32_t goldWithBonus(int gold, uint32_t multiplier) {
    const uint64_t base = static_cast<uint64_t>(std::max(gold, 0));
    const uint64_t raised = std::max(base * multiplier, base);
    return static_cast<uint32_t>(std::min<uint64_t>(raised, std::numeric_limits<uint32_t>::max()));
}

} // namespace

bool ShopGoldPacks::load(const proto_vantor::OwnerEnterResponse& response) {
    const plist::Elem slots =
        plist::Elem(config::getNum() > kConfig ? config::get(kConfig) : nullptr).getElem("slots");
    for (unsigned at = 0; at < slots.getNumElems(); ++at) {
        const plist::Elem entry = slots.getElemAt(at);
        Pack pack;
        pack.itemId = entry.getElem("purchase_key").getString("");
        pack.gold = entry.getElem("gold").getInt(0);
        pack.visualIndex = entry.getElem("visual_index").getInt(0);
        pack.vipPoints = entry.getElem("vip_points").getInt(0);
        pack.isHidden = entry.getElem("hidden").getBool(false);
        if (pack.itemId.empty()) {
            TOLMAR_SOFT_ASSERT(!"Invalid gold pack inapp item name!");
            continue;
        }
        if (findPackIndex(pack.itemId) >= 0) {
            TOLMAR_SOFT_ASSERT(!"Gold pack with duplicated inapp item found!");
            continue;
        }
        const auto bonus = response.gold_pack_bonuses().find(pack.itemId.data());
        pack.goldWithBonus = bonus == response.gold_pack_bonuses().end()
                                 ? goldWithBonus(pack.gold, 1)
                                 : goldWithBonus(pack.gold, bonus->second);
        mPacks.push_back(std::move(pack));
    }
    return true;
}

const ShopGoldPacks::Pack* ShopGoldPacks::_findPack(int index) const {
    return SHOP_CHECK_INDEX(index, mPacks.size(), "(int)mPacks.size()-1")
               ? &mPacks[static_cast<size_t>(index)]
               : nullptr;
}

int ShopGoldPacks::getGold(int index) const {
    const Pack* pack = _findPack(index);
    return pack ? pack->gold : 0;
}

int ShopGoldPacks::getVipPoints(int index) const {
    const Pack* pack = _findPack(index);
    return pack ? pack->vipPoints : 0;
}

uint32_t ShopGoldPacks::getGoldWithBonus(int index) const {
    const Pack* pack = _findPack(index);
    return pack ? pack->goldWithBonus : 0;
}

int ShopGoldPacks::getVisualIndex(int index) const {
    const Pack* pack = _findPack(index);
    return pack ? pack->visualIndex : 0;
}

bool ShopGoldPacks::isHidden(int index) const {
    const Pack* pack = _findPack(index);
    return pack && pack->isHidden;
}

const String& ShopGoldPacks::getItemId(int index) const {
    static const String kNone;
    const Pack* pack = _findPack(index);
    return pack ? pack->itemId : kNone;
}

String ShopGoldPacks::getPriceText(int index) const {
    const Pack* pack = _findPack(index);
    return pack ? purchase::getPriceText(store::itemOfProduct(pack->itemId).data()) : String();
}

int ShopGoldPacks::findPackIndex(const String& item) const {
    if (!SHOP_CHECK(!item.empty()))
        return -1;
    for (size_t index = 0; index < mPacks.size(); ++index)
        if (mPacks[index].itemId == item)
            return static_cast<int>(index);
    return -1;
}

gameAPI::Purchasable::PurchaseError ShopGoldPacks::checkPurchase(int index) {
    const Pack* pack = _findPack(index);
    return pack && !pack->itemId.empty() ? checkPurchase(pack->itemId) : Error;
}

bool ShopGoldPacks::buy(int index, Callback callback) {
    const Pack* pack = _findPack(index);
    if (!pack || !SHOP_CHECK(!isPurchasing()))
        return false;
    mPurchasingItem = pack->itemId;
    mCallback = std::move(callback);
    if (purchase(store::itemOfProduct(mPurchasingItem)))
        return true;
    // The store never started: nothing is under way and no answer will come.
    mPurchasingItem = String();
    mCallback = nullptr;
    return false;
}

gameAPI::Purchasable::PurchaseError ShopGoldPacks::checkPurchase(const String& item) {
    const PurchaseError error = getPurchaseError();
    if (error != NoErrors)
        return error;
    return findPackIndex(store::productOfItem(item)) >= 0 ? NoErrors : Error;
}

bool ShopGoldPacks::onPurchaseFinished(bool success, const String& item) {
    const String product = store::productOfItem(item);
    // A pack this run did not buy: a payment of an earlier run whose check's
    // answer was lost, or that stopped before its check.
    const bool earlier = mPurchasingItem.empty();
    if (earlier && !product.empty() && findPackIndex(product) >= 0)
        mPurchasingItem = product;
    if (mPurchasingItem.empty() || !(product == mPurchasingItem))
        return false;
    gameAPI::Reward reward;
    const int index = findPackIndex(mPurchasingItem);
    if (index < 0) {
        TOLMAR_SOFT_ASSERT_MSG(!"Pack not found! WTF!?", "item: %s", mPurchasingItem.data());
        success = false;
    }
    // A restore re-delivers an earlier payment; the gold was granted then.
    const bool granted = success && !_isRestoredAnswer();
    if (granted && earlier) {
        // The server granted it at its first check or at this one, and the
        // enter may hold it already: its state, not a second grant here, is
        // what the player sees.
        if (Shop* shop = Shop::get())
            shop->refreshFromServer();
    } else if (granted) {
        Pack& pack = mPacks[static_cast<size_t>(index)];
        reward.addItem(gameAPI::RewardItem(gameAPI::resource::Type::Gold, pack.goldWithBonus), true);
        // A pack without points grants the gold alone.
        if (pack.vipPoints > 0)
            reward.addItem(gameAPI::RewardItem(gameAPI::resource::Type::VipPoints,
                                               static_cast<uint64_t>(pack.vipPoints)),
                           true);
        reward.collect();
        pack.goldWithBonus = goldWithBonus(pack.gold, 1);
    }
    const Callback callback = std::exchange(mCallback, nullptr);
    mPurchasingItem = String();
    if (callback)
        callback(granted, reward);
    return true;
}

bool ShopGoldPacks::getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) {
    const String product = store::productOfItem(item);
    const bool listed = mPurchasingItem.empty() ? findPackIndex(product) >= 0 : product == mPurchasingItem;
    if (!listed)
        return false;
    info = {kPurchaseKind, 0};
    return true;
}

} // namespace shop::api
