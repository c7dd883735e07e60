#include "sources/Features/Shop/Api/Logics/ShopProfitOffersLogic.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/Context/Protocol/Proto/dollar_shops.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"
#include "sources/Features/Shop/Api/Logics/reward_room.h"
#include "sources/Features/Shop/Api/Logics/shop_checks.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/Api/shop_protocol.h"
#include "sources/Features/Shop/Api/shop_store.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <utility>

namespace shop::api {
namespace {

using ShopType = ShopProfitOffersLogic::ShopType;

constexpr const char* kSeenKeys[] = {"shop_profit.daily_seen", "shop_profit.weekly_seen",
                                     "shop_profit.monthly_seen"};

bool isValidType(ShopType type) {
    if (type >= ShopType::Daily && type < ShopType::Num)
        return true;
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "ShopType"
                            " enum value!!!",
                           "value '%d'", static_cast<int>(type));
    return false;
}

bool isStoreProduct(const String& productId) {
    return !(productId == ShopProfitOffersLogic::kFree) && !(productId == ShopProfitOffersLogic::kGold) &&
           !(productId == ShopProfitOffersLogic::kAdvertising);
}

gameAPI::Resources goldPrice(uint32_t price) {
    return gameAPI::Resources{{gameAPI::resource::Type::Gold, price}};
}

// A zero price is never covered: such an offer has no price yet.
bool canPayGold(uint32_t price) {
    return price > 0 && PlayerProfile::getResources().hasEnough(goldPrice(price), false);
}

// A seen mark's name, "<shop's seen key>.<uid>"; empty for a uid that would
// nest or collide in the save (anything but letters, digits, '_' and '-').
String seenName(ShopType type, const String& uid) {
    if (!isSafeSavedNamePart(uid))
        return String();
    return String("%s.%s", kSeenKeys[static_cast<size_t>(type)], uid.data());
}

void markShopOutOfDate() {
    if (Shop* shop = Shop::get())
        shop->_markAsOutOfDate();
}

} // namespace

// Loading

bool ShopProfitOffersLogic::load(const proto_vantor::DollarShops& shops) {
    const proto_vantor::DollarShop* sources[] = {&shops.daily_shop(), &shops.weekly_shop(),
                                                 &shops.monthly_shop()};
    const Shop* owner = Shop::get();
    for (size_t index = 0; index < mDollarShops.size(); ++index) {
        const proto_vantor::DollarShop& source = *sources[index];
        std::vector<const proto_vantor::DollarShopSlot*> slots;
        for (const proto_vantor::DollarShopSlot& slot : source.slots())
            slots.push_back(&slot);
        std::stable_sort(slots.begin(), slots.end(),
                         [](const auto* a, const auto* b) { return a->priority() < b->priority(); });
        DollarShopData& shop = mDollarShops[index];
        shop.offerUids.clear();
        for (const proto_vantor::DollarShopSlot* slot : slots) {
            Offer offer;
            offer.uid = slot->slot_id().c_str();
            offer.seenStamp = source.update_at();
            offer.availableCount = slot->available_count();
            offer.productId = slot->purchase_product_id().c_str();
            offer.oldProductId = slot->old_purchase_product_id().c_str();
            offer.profitability = slot->profitability();
            if (!offer.reward.load(slot->reward(), gameAPI::RewardedActivityType::Num, true)) {
                TOLMAR_SOFT_ASSERT(!"Fail to load reward for offer!");
                continue;
            }
            if (!SHOP_CHECK(_getOfferByUID(offer.uid) == nullptr))
                continue;
            shop.offerUids.push_back(offer.uid);
            mOffers.push_back(std::move(offer));
        }
        shop.updateAt = source.update_at();
        for (const String& uid : shop.offerUids) {
            Offer& offer = *_getOfferByUID(uid);
            const String name = seenName(static_cast<ShopType>(index), uid);
            const int64_t seen = owner && !name.empty() ? owner->getSavedData(name.data()).getInt64(0) : 0;
            offer.isSeen = seen == offer.seenStamp;
        }
    }
    updateFreeOffersFlags();
    return true;
}

ShopProfitOffersLogic::Offer* ShopProfitOffersLogic::_getOfferByUID(const String& uid) {
    const auto found =
        std::find_if(mOffers.begin(), mOffers.end(), [&](const Offer& o) { return o.uid == uid; });
    return found == mOffers.end() ? nullptr : &*found;
}

const ShopProfitOffersLogic::Offer* ShopProfitOffersLogic::_getOfferByUID(const String& uid) const {
    return const_cast<ShopProfitOffersLogic*>(this)->_getOfferByUID(uid);
}

ShopType ShopProfitOffersLogic::_getShopTypeOfOffer(const String& uid) const {
    for (size_t index = 0; index < mDollarShops.size(); ++index) {
        const std::vector<String>& uids = mDollarShops[index].offerUids;
        if (std::find(uids.begin(), uids.end(), uid) != uids.end())
            return static_cast<ShopType>(index);
    }
    TOLMAR_SOFT_ASSERT(!"Fail to find offer in any shop!");
    return ShopType::Num;
}

// Shops

const std::vector<String>& ShopProfitOffersLogic::getOfferUids(ShopType type) const {
    static const std::vector<String> kNone;
    return isValidType(type) ? mDollarShops[static_cast<size_t>(type)].offerUids : kNone;
}

uint32_t ShopProfitOffersLogic::getSecondsLeft(ShopType type) const {
    return isValidType(type) ? api_tools::getSecondsUntil(mDollarShops[static_cast<size_t>(type)].updateAt)
                             : 0;
}

bool ShopProfitOffersLogic::hasUnseenOffers(ShopType type) const {
    for (const String& uid : getOfferUids(type))
        if (const Offer* offer = _getOfferByUID(uid); offer && !offer->isSeen)
            return true;
    return false;
}

void ShopProfitOffersLogic::markSeen(ShopType type) {
    if (!hasUnseenOffers(type))
        return;
    Shop* owner = Shop::get();
    for (const String& uid : mDollarShops[static_cast<size_t>(type)].offerUids) {
        Offer& offer = *_getOfferByUID(uid);
        offer.isSeen = true;
        const String name = seenName(type, uid);
        if (owner && !name.empty())
            owner->setSavedData(offer.seenStamp, name.data());
    }
}

bool ShopProfitOffersLogic::hasFreeOffer(ShopType type) const {
    return isValidType(type) && mDollarShops[static_cast<size_t>(type)].hasFreeOffer;
}

void ShopProfitOffersLogic::updateFreeOffersFlags() {
    for (size_t index = 0; index < mDollarShops.size(); ++index) {
        DollarShopData& shop = mDollarShops[index];
        const bool running = api_tools::getSecondsUntil(shop.updateAt) > 0;
        shop.hasFreeOffer =
            running && std::any_of(shop.offerUids.begin(), shop.offerUids.end(), [&](const String& uid) {
                const Offer* offer = _getOfferByUID(uid);
                return offer->productId == kFree && offer->availableCount > 0;
            });
    }
}

bool ShopProfitOffersLogic::hasOffersToBuy() const {
    bool ready = false;
    for (const DollarShopData& shop : mDollarShops) {
        if (shop.offerUids.empty())
            return false;
        for (const String& uid : shop.offerUids)
            ready = ready || isReadyToBuy(uid) == NoErrors;
    }
    return ready;
}

int ShopProfitOffersLogic::shopTypeToProto(ShopType type) {
    return isValidType(type) ? static_cast<int>(type) + 1 : 0;
}

// Offers by uid

uint32_t ShopProfitOffersLogic::getAvailableCount(const String& uid) const {
    if (isTapjoyOffer(uid))
        return 1;
    const Offer* offer = _getOfferByUID(uid);
    return offer ? offer->availableCount : 0;
}

const gameAPI::Reward& ShopProfitOffersLogic::getReward(const String& uid) const {
    if (isTapjoyOffer(uid)) {
        static const gameAPI::Reward kWall = [] {
            gameAPI::Reward reward;
            reward.addItem(gameAPI::RewardItem(gameAPI::resource::Type::Gold, 1), false);
            return reward;
        }();
        return kWall;
    }
    const Offer* offer = _getOfferByUID(uid);
    return offer ? offer->reward : gameAPI::Reward::emptyReward();
}

String ShopProfitOffersLogic::getPriceText(const String& uid) const {
    if (isTapjoyOffer(uid))
        return String(localization::getString("IDS_COMMON_BUTTON_GET", ""));
    const Offer* offer = _getOfferByUID(uid);
    if (!offer)
        return String();
    if (offer->productId == kFree)
        return String(localization::getString("IDS_COMMON_BUTTON_FREE", ""));
    if (offer->productId == kAdvertising)
        return String(localization::getString("IDS_SHOPS_CHAIN_OFFER_WATCH_ADS", ""));
    if (offer->productId == kGold)
        return String("%u", offer->goldPrice);
    return purchase::getPriceText(store::itemOfProduct(offer->productId).data());
}

String ShopProfitOffersLogic::getOldPriceText(const String& uid) const {
    const Offer* offer = _getOfferByUID(uid);
    if (!offer || offer->oldProductId.empty() || !isStoreProduct(offer->productId))
        return String();
    return purchase::getPriceText(store::itemOfProduct(offer->oldProductId).data());
}

uint32_t ShopProfitOffersLogic::getProfitability(const String& uid) const {
    const Offer* offer = _getOfferByUID(uid);
    return offer ? offer->profitability : 0;
}

String ShopProfitOffersLogic::getProductId(const String& uid) const {
    const Offer* offer = _getOfferByUID(uid);
    return offer ? offer->productId : String();
}

uint32_t ShopProfitOffersLogic::getGoldPrice(const String& uid) const {
    const Offer* offer = _getOfferByUID(uid);
    return offer ? offer->goldPrice : 0;
}

// Checks

gameAPI::Purchasable::PurchaseError ShopProfitOffersLogic::isReadyToBuy(const String& uid) const {
    if (!mPurchasingUid.empty() || getAvailableCount(uid) == 0)
        return Error;
    if (_getOfferByUID(uid) && getSecondsLeft(_getShopTypeOfOffer(uid)) == 0)
        return Error;
    return _storeError();
}

ShopProfitOffersLogic::ResultCode ShopProfitOffersLogic::canBuy(const String& uid) const {
    const gameAPI::Reward& reward = getReward(uid);
    if (!reward_room::unitsFit(reward))
        return ResultCode::UnitsInventoryFull;
    if (!reward_room::commandersFit(reward))
        return ResultCode::CommandersInventoryFull;
    const Offer* offer = _getOfferByUID(uid);
    if (!offer)
        return ResultCode::Ok;
    if (offer->productId == kGold)
        return canPayGold(offer->goldPrice) ? ResultCode::Ok : ResultCode::NotEnoughResources;
    if (offer->productId == kAdvertising) {
        const video_ads::api::AdOfferLogic* ads = video_ads::api::AdOfferLogic::get();
        if (!ads || !ads->canShowVideoAd(false))
            return ResultCode::AdsNotAvailable;
    }
    return ResultCode::Ok;
}

// Buying

bool ShopProfitOffersLogic::startBuy(const String& uid, Callback callback) {
    if (!SHOP_CHECK(isReadyToBuy(uid) == PurchaseError::NoErrors) ||
        !SHOP_CHECK(canBuy(uid) == ResultCode::Ok))
        return false;
    const Offer* offer = _getOfferByUID(uid);
    if (!offer)
        return false;
    mPurchasingUid = uid;
    mPurchasingProductId = offer->productId;
    mCallback = std::move(callback);
    if (isStoreProduct(offer->productId)) {
        mStartingStorePurchase = true;
        const bool started = purchaseWithContinue(store::itemOfProduct(offer->productId));
        mStartingStorePurchase = false;
        if (!started) {
            _rollBack();
            return false;
        }
        // The payment may outlive the game: the record is written at once.
        if (Shop* shop = Shop::get()) {
            shop->setSavedString(uid.data(), kSavedName, kSavedGroup);
            gameAPI::Feature::flushSavedData();
        }
        _startBuyImpl(*offer, [this] { continuePurchase(); });
        return true;
    }
    if (offer->productId == kAdvertising) {
        mAdsCallback = std::make_shared<std::function<void(bool)>>([this](bool watched) {
            const Offer* watchedOffer = _getOfferByUID(mPurchasingUid);
            if (!watched || !watchedOffer)
                _finishPurchase(false);
            else
                _startBuyImpl(*watchedOffer, [this] { _finishPurchase(true); });
        });
        video_ads::api::AdOfferLogic* ads = video_ads::api::AdOfferLogic::get();
        // A video that cannot show would leave the purchase waiting for good.
        if (!ads || !ads->canShowVideoAd(false) || !ads->showVideoAd(uid, String(), mAdsCallback)) {
            _rollBack();
            return false;
        }
        return true;
    }
    // Free or gold: paid once the server knows of the purchase.
    _startBuyImpl(*offer, [this] {
        const Offer* bought = _getOfferByUID(mPurchasingUid);
        if (bought && bought->productId == kGold) {
            if (!canPayGold(bought->goldPrice)) {
                _cancelBuyImpl("Failed", bought->uid, bought->productId, [this] { _finishPurchase(false); });
                return;
            }
            PlayerProfile::get().spendResources(goldPrice(bought->goldPrice), "GoldOffer");
        }
        _finishPurchase(true);
    });
    return true;
}

void ShopProfitOffersLogic::_startBuyImpl(const Offer& offer, std::function<void()> continuation) {
    const ShopType type = _getShopTypeOfOffer(offer.uid);
    mRequest = static_cast<uint32_t>(protocol::request_startBuyDollarSlot(
        offer.uid.data(), offer.productId.data(), type,
        [this, continuation = std::move(continuation)](const proto_vantor::StartBuyDollarSlotResponse*) {
            // Forgetting the request may drop this callback: run a copy.
            const std::function<void()> next = continuation;
            mRequest.reset();
            next();
            updateFreeOffersFlags();
        }));
}

void ShopProfitOffersLogic::_cancelBuyImpl(const char* reason, const String& uid, const String& productId,
                                           std::function<void()> continuation) {
    mRequest = static_cast<uint32_t>(protocol::request_cancelBuyDollarSlot(
        reason, uid.data(), productId.data(), _getShopTypeOfOffer(uid),
        [this, continuation = std::move(continuation)](const proto_vantor::CancelBuyDollarSlotResponse*) {
            const std::function<void()> next = continuation;
            mRequest.reset();
            next();
        }));
}

void ShopProfitOffersLogic::_rollBack() {
    mPurchasingUid = String();
    mPurchasingProductId = String();
    mCallback = nullptr;
    mAdsCallback.reset();
}

void ShopProfitOffersLogic::_finishPurchase(bool success) {
    Offer* offer = _getOfferByUID(mPurchasingUid);
    if (offer && success && !TOLMAR_SOFT_ASSERT(offer->availableCount > 0)) {
        // The server has the last word: a validated store payment is granted
        // all the same, anything else is refused; the next enter brings the
        // server's count either way.
        markShopOutOfDate();
        success = isStoreProduct(offer->productId);
    }
    if (offer && success) {
        if (offer->availableCount > 0)
            --offer->availableCount;
        event::send<game_event::Id::ShopPurchaseGranted>();
        gameAPI::Reward reward = offer->reward;
        reward.collect();
        if (offer->productId == kFree)
            gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::CollectFreeInPremium, 1, 0);
    }
    const Callback callback = std::exchange(mCallback, nullptr);
    const gameAPI::Reward granted = offer && success ? offer->reward : gameAPI::Reward::emptyReward();
    mPurchasingUid = String();
    mPurchasingProductId = String();
    mAdsCallback.reset();
    if (callback)
        callback(offer && success, granted);
}

// Store answers

String ShopProfitOffersLogic::_savedUid(const char*& group) const {
    const Shop* shop = Shop::get();
    if (!shop)
        return String();
    // A purchase started before the profit offers kept their own record
    // left it under the offers' shared key.
    for (const char* key : {kSavedGroup, ShopOffer::kSavedGroup}) {
        const String uid = shop->getSavedData(kSavedName, key).getString("");
        if (!uid.empty()) {
            group = key;
            return uid;
        }
    }
    return String();
}

gameAPI::Purchasable::PurchaseError ShopProfitOffersLogic::checkPurchase(const String& item) {
    const PurchaseError error = getPurchaseError();
    if (error != NoErrors)
        return error;
    const String productId = store::productOfItem(item);
    if (productId.empty())
        return Error;
    return std::any_of(mOffers.begin(), mOffers.end(),
                       [&](const Offer& o) { return o.productId == productId; })
               ? NoErrors
               : Error;
}

bool ShopProfitOffersLogic::getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) {
    const char* group = nullptr;
    const String uid = mPurchasingUid.empty() ? _savedUid(group) : mPurchasingUid;
    const Offer* offer = uid.empty() ? nullptr : _getOfferByUID(uid);
    if (!offer || !(offer->productId == store::productOfItem(item)))
        return false;
    const ShopType type = _getShopTypeOfOffer(uid);
    if (type == ShopType::Num)
        return false;
    info = {kPurchaseKind, static_cast<int>(type)};
    return true;
}

bool ShopProfitOffersLogic::onPurchaseFinished(bool success, const String& item) {
    // A store purchase refused before it began: nothing went to the server.
    if (mStartingStorePurchase) {
        _rollBack();
        return true;
    }
    const String productId = store::productOfItem(item);
    const char* group = kSavedGroup;
    if (mPurchasingUid.empty()) {
        const String saved = _savedUid(group);
        const Offer* offer = saved.empty() ? nullptr : _getOfferByUID(saved);
        if (!offer || !(offer->productId == productId))
            return false;
        mPurchasingUid = saved;
        mPurchasingProductId = productId;
    }
    // Another seller's payment is left to that seller.
    if (!(mPurchasingProductId == productId))
        return false;
    if (success)
        _finishPurchase(true);
    else
        _cancelBuyImpl("Failed", mPurchasingUid, productId, [this] { _finishPurchase(false); });
    // The end of the purchase is written at once, as its record was.
    if (Shop* shop = Shop::get()) {
        shop->clearSavedData(kSavedName, group);
        gameAPI::Feature::flushSavedData();
    }
    return true;
}

} // namespace shop::api
