#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferRetention.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/Context/Protocol/Proto/offers.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffersTab.h"
#include "sources/Features/Shop/Api/Logics/shop_checks.h"
#include "sources/Tools/api_tools.h"

#include <memory>

namespace shop::api {
namespace {

constexpr int64_t kDay = 86400;

} // namespace

bool ShopOfferRetention::load(const proto_vantor::Offer& offerInfo) {
    if (!loadOffer(offerInfo, String(), false, true))
        return false;
    if (!SHOP_CHECK(offerInfo.offer_type() == proto_vantor::OfferType::RETENTION_OFFER) ||
        !SHOP_CHECK(offerInfo.reward_list_size() == 3) || !SHOP_CHECK(offerInfo.content_list_size() == 3))
        return false;
    gameAPI::Reward* steps[] = {&mReward, &mSecondReward, &mThirdReward};
    for (int step = 0; step < 3; ++step) {
        steps[step]->load(offerInfo.reward_list(step), gameAPI::RewardedActivityType::Num, true);
        _addContent(offerInfo, offerInfo.content_list(step), static_cast<unsigned int>(step));
    }
    return true;
}

int ShopOfferRetention::_stepKind() const {
    if (!mReward.isCollected())
        return 0;
    return mSecondReward.isCollected() ? 2 : 1;
}

Material* ShopOfferRetention::getBackgroundMaterial() {
    return ShopOffer::getBackgroundMaterial(_stepKind());
}

bool ShopOfferRetention::isContentReady() const {
    return ShopOffer::isContentReady() && isContentOfKindReady(1, false) && isContentOfKindReady(2, false);
}

bool ShopOfferRetention::isAvailableAt(bool check, bool second, int*, int64_t now) {
    const bool available = _isAvailable(check, true, false, now) && isContentOfKindReady(1, true) &&
                           isContentOfKindReady(2, true);
    if (!check)
        return available;
    if (mReward.isCollected())
        return available && !second;
    return available && now < mEndTime;
}

gameAPI::Reward ShopOfferRetention::takeNextReward() {
    gameAPI::Reward* step = &mReward;
    if (mReward.isCollected())
        step = mSecondReward.isCollected() ? &mThirdReward : &mSecondReward;
    const gameAPI::Reward taken = *step;
    step->_markAsCollected();
    if (step == &mThirdReward && mAvailableCount > 0)
        --mAvailableCount;
    if (step == &mReward) {
        const std::shared_ptr<ShopOffersTab> tab = getTab();
        if (TOLMAR_SOFT_ASSERT(tab))
            tab->setPriority(kStartedTabPriority);
    }
    return taken;
}

int64_t ShopOfferRetention::getNextRewardDay() const {
    if (!mReward.isCollected())
        return 0;
    const int64_t last =
        mSecondReward.isCollected() ? mSecondReward.getCollectedAt() : mReward.getCollectedAt();
    // The day after the last collection, also when that lies days back, so
    // a step counts as open from then on.
    return last / kDay + 1;
}

void ShopOfferRetention::_onBought() {
    if (!TOLMAR_SOFT_ASSERT(mAvailableCount > 0))
        return;
    gameAPI::Reward reward = takeNextReward();
    event::send<game_event::Id::ShopPurchaseGranted>();
    reward.collect();
    if (mProductId == kFree)
        gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::CollectFreeInPremium, 1, 0);
}

} // namespace shop::api
