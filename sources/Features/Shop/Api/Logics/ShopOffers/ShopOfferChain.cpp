#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferChain.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/Protocol/Proto/chain_offers.pb.h"
#include "sources/Context/Protocol/Proto/video.pb.h"
#include "sources/Features/Shop/Api/Logics/shop_checks.h"
#include "sources/Features/Shop/Api/shop_protocol.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/VideoAds/Api/video_ads_protocol.h"
#include "sources/Tools/api_tools.h"

#include <utility>

namespace shop::api {

void ShopOfferChain::ChainInfo::init(const char* chainId, uint32_t cooldown, uint32_t watchCount,
                                     uint32_t lastWatch, uint32_t maxWatchCount, uint32_t delay,
                                     uint32_t actualLastWatch) {
    mChainId = String(chainId);
    mAdWatchCooldown = cooldown;
    mAdWatchCount = watchCount;
    mAdLastWatchTimestamp = lastWatch;
    mAdMaxWatchCount = maxWatchCount;
    mAdWatchDelay = delay;
    mActualAdLastWatchTimestamp = actualLastWatch;
}

uint32_t ShopOfferChain::ChainInfo::updateAdWatchCount(int* delay) {
    const int64_t now = api_tools::getServerTime();
    if (mAdWatchCount == mAdMaxWatchCount)
        mAdLastWatchTimestamp = 0;
    while (mAdWatchCount < mAdMaxWatchCount && mAdLastWatchTimestamp != 0) {
        const int64_t due = int64_t(mAdLastWatchTimestamp) + mAdWatchCooldown;
        if (now < due)
            break;
        ++mAdWatchCount;
        mAdLastWatchTimestamp = mAdWatchCount == mAdMaxWatchCount ? 0 : static_cast<uint32_t>(due);
    }
    if (delay)
        *delay = now < int64_t(mActualAdLastWatchTimestamp) + mAdWatchDelay ? static_cast<int>(mAdWatchDelay) : 0;
    return mAdWatchCount;
}

void ShopOfferChain::ChainInfo::onAdWatched() {
    if (!SHOP_CHECK(mAdWatchCount > 0))
        return;
    --mAdWatchCount;
    const uint32_t now = static_cast<uint32_t>(api_tools::getServerTime());
    if (mAdLastWatchTimestamp == 0)
        mAdLastWatchTimestamp = now;
    mActualAdLastWatchTimestamp = now;
}

bool ShopOfferChain::load(const proto_vantor::Offer& offer, const char* tabId, uint32_t startTime,
                          uint32_t endTime, std::shared_ptr<ChainInfo> info) {
    if (!loadOffer(offer, String(tabId ? tabId : ""), true, true))
        return false;
    mStartTime = startTime;
    mEndTime = endTime;
    mChainInfo = std::move(info);
    return true;
}

const char* ShopOfferChain::_chainId() const {
    return mChainInfo ? mChainInfo->mChainId.data() : "";
}

bool ShopOfferChain::isAvailableAt(bool check, bool, int* boughtSteps, int64_t now) {
    const bool available = _isAvailable(check, false, true, now);
    if (check && mAvailableCount == 0 && boughtSteps)
        ++*boughtSteps;
    return available;
}

void ShopOfferChain::_startBuyImpl(std::function<void()> done) {
    protocol::request_startBuyChainOffer(
        mId.data(), _chainId(), mProductId.data(),
        [done = std::move(done)](const proto_vantor::StartBuyChainOfferResponse*) { done(); });
}

void ShopOfferChain::_cancelBuyImpl(const char* reason, const String& productId, std::function<void()> done) {
    protocol::request_cancelBuyChainOffer(
        reason, mId.data(), _chainId(), productId.data(),
        [done = std::move(done)](const proto_vantor::CancelBuyChainOfferResponse*) { done(); });
}

bool ShopOfferChain::_startShowAds() {
    // The video logic holds the handler weakly and this step holds the only
    // strong reference, so a handler outliving its step is never called.
    mAdsHandler = std::make_shared<std::function<void(bool)>>([this](bool watched) {
        if (!watched) {
            _finishPurchase(false);
            return;
        }
        _startBuy([this] {
            if (mChainInfo)
                mChainInfo->onAdWatched();
            _finishPurchase(true);
        });
    });
    video_ads::api::AdOfferLogic* ads = video_ads::api::AdOfferLogic::get();
    if (!ads || !ads->canShowVideoAd(true) || !ads->showVideoAd(mId, String(_chainId()), mAdsHandler))
        return false;
    video_ads::api::protocol::action_startVideo(proto_vantor::CHAIN_OFFER_VIDEO);
    return true;
}

} // namespace shop::api
