#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/offers.pb.h"
#include "sources/Context/Protocol/Proto/video.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOfferContent.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffersTab.h"
#include "sources/Features/Shop/Api/Logics/reward_room.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/Api/shop_protocol.h"
#include "sources/Features/Shop/Api/shop_store.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/VideoAds/Api/video_ads_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <utility>

namespace shop::api {
namespace {

static_assert(static_cast<uint32_t>(gameAPI::QuestEvent::Type::CollectFreeInPremium) == 68);

// The check text joins the expression to its tail without a space.
// clang-format off
#define SHOP_OFFER_CHECK(expr) ((expr) || TOLMAR_SOFT_ASSERT(!"Fail to " #expr" !!!"))
// clang-format on

String savedOfferId() {
    const Shop* shop = Shop::get();
    return shop ? String(shop->getSavedData(ShopOffer::kSavedName, ShopOffer::kSavedGroup).getString(""))
                : String();
}

void markShopOutOfDate() {
    if (Shop* shop = Shop::get())
        shop->_markAsOutOfDate();
}

gameAPI::Resources goldPrice(uint32_t price) {
    return gameAPI::Resources{{gameAPI::resource::Type::Gold, price}};
}

bool canPayGold(uint32_t price) {
    return PlayerProfile::getResources().hasEnough(goldPrice(price), false);
}

} // namespace

ShopOffer::ShopOffer() : mSelf(std::make_shared<ShopOffer*>(this)) {}

ShopOffer::~ShopOffer() = default;

std::function<void()> ShopOffer::_whileAlive(std::function<void()> work) {
    return [self = std::weak_ptr<ShopOffer*>(mSelf), work = std::move(work)] {
        if (self.lock())
            work();
    };
}

// Loading

bool ShopOffer::load(const proto_vantor::Offer& offer) {
    return loadOffer(offer, String(), true, true);
}

bool ShopOffer::loadOffer(const proto_vantor::Offer& offerInfo, const String& tabId, bool full,
                          bool requireTab) {
    mId = String(offerInfo.offer_id().c_str());
    mTabIDBackend = tabId.empty() ? String(offerInfo.shop_tab_id().c_str()) : tabId;
    if (requireTab && !SHOP_OFFER_CHECK(!mTabIDBackend.empty()))
        return false;
    mStartTime = offerInfo.start_timestamp();
    mEndTime = offerInfo.end_timestamp();
    mAvailableCount = offerInfo.available_count();
    mProductId = String(offerInfo.purchase_product_id().c_str());
    if (mProductId == kGold)
        mGoldPrice = offerInfo.gold_price();
    mIsSeen = offerInfo.is_seen();
    mSeenPriority = offerInfo.seen_priority();
    mPriority = offerInfo.priority();
    if (!full)
        return true;
    mReward.load(offerInfo.reward(), gameAPI::RewardedActivityType::Num, true);
    if (&offerInfo != &proto_vantor::Offer::default_instance() && !mReward.isEmpty() &&
        offerInfo.has_content()) {
        _addContent(offerInfo, offerInfo.content(), 0);
        return true;
    }
    std::string name = offerInfo.purchase_product_id();
    for (const proto_vantor::LocalizedText& title : offerInfo.title())
        if (title.localization() == proto_vantor::english)
            name += " " + title.text();
    TOLMAR_SOFT_ASSERT_MSG(!mReward.isEmpty(), "Offer name: '%s'", name.c_str());
    TOLMAR_SOFT_ASSERT_MSG(offerInfo.has_content(), "Offer name: '%s'", name.c_str());
    return false;
}

void ShopOffer::_addContent(const proto_vantor::Offer& offer, const proto_vantor::LocalisedContent& content,
                            unsigned int kind) {
    auto made = std::make_shared<ShopOfferContent>(*this);
    mContents.push_back(made);
    made->load(offer, content, kind);
}

void ShopOffer::checkHqLevelReward() {
    if (api_tools::isTimeReached(mEndTime))
        return;
    const std::vector<gameAPI::RewardItem> levels =
        getReward().getItemsByType(gameAPI::RewardItem::Type::HqLevel);
    if (levels.empty())
        return;
    uint32_t highest = 0;
    for (const gameAPI::RewardItem& item : levels)
        highest = std::max(highest, item.getHqLevel());
    const war_base::api::WarBaseFacts* warBase = war_base::api::WarBaseFacts::get();
    if (warBase && warBase->getUpgradableBuildingTypes(highest).empty())
        mEndTime = api_tools::getServerTime();
}

// Contents and display

ShopOfferContent* ShopOffer::firstContentOfKind(unsigned int kind) const {
    for (const std::shared_ptr<ShopOfferContent>& content : mContents)
        if (content->getKind() == kind)
            return content.get();
    return nullptr;
}

bool ShopOffer::isContentOfKindReady(unsigned int kind, bool needBackground) const {
    const ShopOfferContent* content = firstContentOfKind(kind);
    return content && content->isReady(needBackground);
}

bool ShopOffer::isContentReady() const {
    return isContentOfKindReady(0, false);
}

Material* ShopOffer::getBackgroundMaterial(int kind) {
    ShopOfferContent* content = firstContentOfKind(static_cast<unsigned int>(kind));
    return content ? content->getBackgroundMaterial() : nullptr;
}

Material* ShopOffer::getIconMaterial() const {
    return mContents.empty() ? nullptr : mContents.front()->getIconMaterial();
}

bool ShopOffer::hasIcon() const {
    return !mContents.empty() && mContents.front()->hasIcon();
}

void ShopOffer::releaseBackgrounds() {
    for (const std::shared_ptr<ShopOfferContent>& content : mContents)
        content->releaseBackgroundMaterial();
}

bool ShopOffer::isAvailable(bool check, bool second, int* boughtSteps) {
    return isAvailableAt(check, second, boughtSteps, api_tools::getServerTime());
}

bool ShopOffer::isAvailableAt(bool check, bool, int*, int64_t now) {
    return _isAvailable(check, true, true, now);
}

bool ShopOffer::_passesShowTest() const {
    return isContentReady() && !mIsRemoved && !api_tools::isTimeReached(mEndTime) && mAvailableCount > 0;
}

bool ShopOffer::_isAvailable(bool check, bool needPurchasesLeft, bool needTimeLeft, int64_t now) {
    bool available = isContentOfKindReady(0, true) && hasIcon();
    if (check) {
        if (needPurchasesLeft)
            available = available && mAvailableCount > 0;
        if (needTimeLeft)
            available = available && now < mEndTime;
    }
    // A tab gone is reported by the call that finds it so.
    if (mTab.expired()) {
        (void)TOLMAR_SOFT_ASSERT(getTab());
        return available;
    }
    return available && mTabView->hasIcon();
}

bool ShopOffer::isActive() const {
    const int64_t now = api_tools::getServerTime();
    return mStartTime <= now && now < mEndTime;
}

bool ShopOffer::isStoreProduct() const {
    return !(mProductId == kFree) && !(mProductId == kAdvertising) && !(mProductId == kGold);
}

String ShopOffer::getPriceText() const {
    if (mProductId == kFree)
        return String(localization::getString("IDS_COMMON_BUTTON_FREE", ""));
    if (mProductId == kAdvertising)
        return String(localization::getString("IDS_SHOPS_CHAIN_OFFER_WATCH_ADS", ""));
    if (mProductId == kGold)
        return String("%u", mGoldPrice);
    return purchase::getPriceText(store::itemOfProduct(mProductId).data());
}

String ShopOffer::getOldPriceText() const {
    if (mOldPriceProductId.empty() || !isStoreProduct())
        return String();
    return purchase::getPriceText(store::itemOfProduct(mOldPriceProductId).data());
}

String ShopOffer::getName() const {
    return mContents.empty() ? String("OFFER_NAME") : mContents.front()->getTitle();
}

// Checks

void ShopOffer::detachFromShop() {
    detachFromStore();
    mDetached = true;
}

gameAPI::Purchasable::PurchaseError ShopOffer::isReadyToBuy() {
    if (mDetached || !isActive() || mAvailableCount == 0)
        return Error;
    return isStoreProduct() ? _storeError() : NoErrors;
}

ShopOffer::ResultCode ShopOffer::canBuy() {
    if (!SHOP_OFFER_CHECK(isReadyToBuy() == PurchaseError::NoErrors))
        return ResultCode::NotReady;
    const gameAPI::Reward reward = getReward();
    if (!reward_room::unitsFit(reward))
        return ResultCode::NoUnitSlots;
    if (!reward_room::commandersFit(reward))
        return ResultCode::NoCommanderSlots;
    if (mProductId == kGold && !canPayGold(mGoldPrice))
        return ResultCode::NotEnoughGold;
    if (mProductId == kAdvertising) {
        const video_ads::api::AdOfferLogic* ads = video_ads::api::AdOfferLogic::get();
        if (!ads || !ads->canShowVideoAd(_isChainOffer()))
            return ResultCode::VideoUnavailable;
    }
    return ResultCode::Ok;
}

// Buying

bool ShopOffer::startBuy(const std::shared_ptr<BuyCallback>& callback) {
    // A second start would fail the running purchase, which the store may
    // still charge.
    if (!SHOP_OFFER_CHECK(mBuyingProductId.empty()) || !SHOP_OFFER_CHECK(!isPurchasing()))
        return false;
    if (!SHOP_OFFER_CHECK(isReadyToBuy() == PurchaseError::NoErrors) ||
        !SHOP_OFFER_CHECK(canBuy() == ResultCode::Ok))
        return false;
    mBuyingProductId = mProductId;
    mBuyCallback = callback;
    if (isStoreProduct()) {
        mStartingStorePurchase = true;
        const bool started = purchaseWithContinue(store::itemOfProduct(mProductId));
        mStartingStorePurchase = false;
        if (!started) {
            _rollBack();
            return false;
        }
        // Only store purchases leave a record: a payment may outlive the game,
        // so the record is written at once.
        if (Shop* shop = Shop::get()) {
            shop->setSavedString(mId.data(), kSavedName, kSavedGroup);
            gameAPI::Feature::flushSavedData();
        }
        _startBuy([this] { continuePurchase(); });
        return true;
    }
    if (mProductId == kAdvertising) {
        if (!_startShowAds()) {
            _rollBack();
            return false;
        }
        return true;
    }
    // Free or gold: paid once the server knows of the purchase.
    _startBuy([this] {
        if (mProductId == kGold) {
            if (!canPayGold(mGoldPrice)) {
                _cancelAndFinish(mProductId);
                return;
            }
            PlayerProfile::get().spendResources(goldPrice(mGoldPrice), "GoldOffer");
        }
        _finishPurchase(true);
    });
    return true;
}

void ShopOffer::_startBuy(const std::function<void()>& done) {
    _startBuyImpl(_whileAlive(done));
}

void ShopOffer::_startBuyImpl(std::function<void()> done) {
    protocol::request_startBuyOffer(
        mId.data(), mProductId.data(),
        [done = std::move(done)](const proto_vantor::StartBuyOfferResponse*) { done(); });
}

void ShopOffer::_cancelBuyImpl(const char* reason, const String& productId, std::function<void()> done) {
    protocol::request_cancelBuyOffer(
        reason, mId.data(), productId.data(),
        [done = std::move(done)](const proto_vantor::CancelBuyOfferResponse*) { done(); });
}

void ShopOffer::_cancelAndFinish(const String& productId) {
    _cancelBuyImpl("Failed", productId, _whileAlive([this] { _finishPurchase(false); }));
}

bool ShopOffer::_startShowAds() {
    mAdsHandler = std::make_shared<std::function<void(bool)>>(
        [this, self = std::weak_ptr<ShopOffer*>(mSelf)](bool watched) {
            if (!self.lock())
                return;
            if (!watched)
                _finishPurchase(false);
            else
                _startBuy([this] { _finishPurchase(true); });
        });
    video_ads::api::AdOfferLogic* ads = video_ads::api::AdOfferLogic::get();
    if (!ads || !ads->canShowVideoAd(false) || !ads->showVideoAd(mId, String(), mAdsHandler))
        return false;
    if (dynamic_cast<ShopOfferLimitedByPopup*>(this))
        video_ads::api::protocol::action_startVideo(proto_vantor::LIMITED_OFFER_VIDEO);
    return true;
}

void ShopOffer::_rollBack() {
    mBuyingProductId = String();
    mBuyCallback.reset();
    mAdsHandler.reset();
}

void ShopOffer::_finishPurchase(bool success) {
    if (success && !SHOP_OFFER_CHECK(mAvailableCount > 0)) {
        // The server has the last word: a validated store payment is granted
        // all the same, anything else is refused; the next enter brings the
        // server's count either way.
        markShopOutOfDate();
        success = isStoreProduct();
    }
    if (success)
        _onBought();
    const std::shared_ptr<BuyCallback> callback = mBuyCallback.lock();
    mBuyCallback.reset();
    mBuyingProductId = String();
    if (callback && *callback)
        (*callback)(success, success ? mReward : gameAPI::Reward::emptyReward());
}

void ShopOffer::_onBought() {
    gameAPI::Reward reward = mReward;
    if (mAvailableCount > 0)
        --mAvailableCount;
    event::send<game_event::Id::ShopPurchaseGranted>();
    reward.collect();
    if (mProductId == kFree)
        gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::CollectFreeInPremium, 1, 0);
}

// Store answers

gameAPI::Purchasable::PurchaseError ShopOffer::checkPurchase(const String& item) {
    const PurchaseError error = getPurchaseError();
    if (error != NoErrors)
        return error;
    const String productId = store::productOfItem(item);
    return !productId.empty() && productId == mProductId ? NoErrors : Error;
}

bool ShopOffer::getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) {
    const String productId = store::productOfItem(item);
    const bool mine = mBuyingProductId.empty()
                          ? isStoreProduct() && productId == mProductId && savedOfferId() == mId
                          : productId == mBuyingProductId;
    if (mine)
        info.kind = kPurchaseKind;
    return mine;
}

bool ShopOffer::onPurchaseFinished(bool success, const String& item) {
    // A store purchase refused before it began: nothing went to the server.
    if (mStartingStorePurchase) {
        _rollBack();
        return true;
    }
    const String productId = store::productOfItem(item);
    if (productId == mProductId) {
        if (success)
            _finishPurchase(true);
        else
            _cancelAndFinish(productId);
    }
    // Another offer's record, written since, stays for that offer. The end
    // of the purchase is written at once, as its record was.
    if (savedOfferId() == mId)
        if (Shop* shop = Shop::get()) {
            shop->clearSavedData(kSavedName, kSavedGroup);
            gameAPI::Feature::flushSavedData();
        }
    return true;
}

} // namespace shop::api
