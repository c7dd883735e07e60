#include "sources/Features/ActivityReward/Api/ActivityReward.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/percent.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/context.h"
#include "sources/Features/ActivityReward/Api/activity_reward_protocol.h"
#include "sources/Features/Supply/Api/Supply.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"
#include "sources/Tools/time_tools.h"

#include <utility>

namespace activity_reward::api {
namespace {

constexpr int kConfig = 4;
constexpr const char* kItemTimer = "ActivityReward_Item";
constexpr const char* kNextDayTimer = "ActivityReward_NextDay";
constexpr const char* kDiscountTimer = "ActivityReward_Discount";

plist::Elem config() {
    return plist::Elem(config::getNum() > kConfig ? config::get(kConfig) : nullptr);
}

bool supplyHasUncollectedRewards() {
    const supply::api::Supply* supply = supply::api::Supply::get();
    return supply && supply->hasUncollectedRewards();
}

// The reward's items merged again, neither collected nor timed.
gameAPI::Reward renewed(const gameAPI::Reward& reward) {
    gameAPI::Reward fresh;
    for (const gameAPI::RewardItem& item : reward.getItems())
        fresh.addItem(item, true);
    return fresh;
}

} // namespace

const String ActivityReward::kProductId("kru_activity_reward");
const String ActivityReward::kDiscountProductId("kru_activity_reward_with_discount");

ActivityReward* ActivityReward::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<ActivityReward*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void ActivityReward::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new ActivityReward; } : nullptr);
}

ActivityReward::~ActivityReward() {
    // A store answer arriving later must not reach a half-destroyed seller.
    detachFromStore();
}

bool ActivityReward::_load(const proto_vantor::OwnerEnterResponse& response) {
    const proto_vantor::ActivityReward& message = response.activity_reward();
    mCooldown = message.cooldown();
    mIsBonusPurchased = message.is_bonus_reward_purchased();
    mDiscountEndTime = message.discount_available_until();
    mDiscountValue = static_cast<int32_t>(
        gameAPI::heldPercent(message.discount_value(), "The activity reward's discount_value"));
    mNextDayTime = message.update_datetime();
    for (const proto_vantor::ActivityRewardSlot& slot : message.slots()) {
        Item item;
        item.reward.load(slot.reward(), gameAPI::RewardedActivityType::ActivityReward, true);
        item.bonusReward.load(slot.bonus_reward(), gameAPI::RewardedActivityType::Num, true);
        item.collectAt = slot.collect_at();
        mItems.push_back(std::move(item));
    }
    _createTimers();
    if (supplyHasUncollectedRewards())
        regEvent(kSupplyChangedEvent, [this](void*) { _onSupplyChanged(); });
    return true;
}

bool ActivityReward::isActive() const {
    return api_tools::getServerTime() < mNextDayTime;
}

bool ActivityReward::hasUncollectedRewards() const {
    for (const Item& item : mItems)
        if (!item.reward.isCollected() || !item.bonusReward.isCollected())
            return true;
    return false;
}

int ActivityReward::getCurrentItemIndex() const {
    for (size_t i = 0; i < mItems.size(); ++i)
        if (!mItems[i].reward.isCollected())
            return static_cast<int>(i);
    return -1;
}

bool ActivityReward::_isValidIndex(int index) const {
    return VANTOR_CHECK_NOT_BELOW(index, 0) &&
           VANTOR_CHECK_NOT_ABOVE(index, static_cast<int>(mItems.size()) - 1);
}

const gameAPI::Reward& ActivityReward::getReward(int index, bool bonus) const {
    if (!_isValidIndex(index))
        return gameAPI::Reward::emptyReward();
    const Item& item = mItems[static_cast<size_t>(index)];
    return bonus ? item.bonusReward : item.reward;
}

uint32_t ActivityReward::getTimeToCollect(int index) const {
    return _isValidIndex(index) ? api_tools::getSecondsUntil(mItems[static_cast<size_t>(index)].collectAt)
                                : 0;
}

bool ActivityReward::isRewardCollected(int index, bool bonus) const {
    return _isValidIndex(index) && getReward(index, bonus).isCollected();
}

bool ActivityReward::canCollectReward(int index, bool bonus) const {
    if (!isActive() || index < 0 || index >= getItemsCount())
        return false;
    const Item& item = mItems[static_cast<size_t>(index)];
    if ((bonus ? item.bonusReward : item.reward).isCollected())
        return false;
    if (bonus && !mIsBonusPurchased)
        return false;
    if (mIsBonusPurchased)
        return true;
    return getCurrentItemIndex() == index && api_tools::getServerTime() >= item.collectAt;
}

uint32_t ActivityReward::getTimeToNextDay() const {
    return api_tools::getSecondsUntil(mNextDayTime);
}

bool ActivityReward::isDiscountActive() const {
    return api_tools::getServerTime() < mDiscountEndTime;
}

uint32_t ActivityReward::getDiscountTimeLeft() const {
    return api_tools::getSecondsUntil(mDiscountEndTime);
}

const String& ActivityReward::getProductId(bool discount) {
    return discount ? kDiscountProductId : kProductId;
}

String ActivityReward::getPriceText(bool discount) {
    return purchase::getPriceText(getProductId(discount).data());
}

int32_t ActivityReward::getVipPoints() {
    return config().getElem("vip_points").getInt(0);
}

gameAPI::Reward ActivityReward::getPromoReward() {
    static gameAPI::Reward promo;
    if (promo.isEmpty()) {
        const plist::Elem elem = config().getElem("promo");
        if (elem.isValid())
            promo = renewed(gameAPI::Reward::fromPlist(elem));
    }
    return promo;
}

void ActivityReward::collectReward(int index, bool bonus) {
    if (!VANTOR_CHECK(canCollectReward(index, bonus)))
        return;
    const auto slot = static_cast<size_t>(index);
    const auto number = static_cast<uint32_t>(index + 1);
    if (bonus) {
        mItems[slot].bonusReward.collect();
        event::sendEvent(kChangedEvent);
        protocol::action_collectReward(true, number);
        return;
    }
    mItems[slot].reward.collect();
    protocol::action_collectReward(false, number);
    gameAPI::protocol::flushUserActions();
    if (slot + 1 < mItems.size())
        mItems[slot + 1].collectAt = api_tools::getServerTime() + mCooldown;
    _createTimers();
    event::sendEvent(kChangedEvent);
    event::sendEvent(kFreeCollectedEvent);
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::CollectActivityReward, 1, 0);
}

void ActivityReward::collectAllRewards() {
    if (!mIsBonusPurchased)
        return;
    uint32_t count = 0;
    for (Item& item : mItems)
        for (gameAPI::Reward* reward : {&item.reward, &item.bonusReward})
            if (!reward->isCollected() && reward->collect())
                ++count;
    event::sendEvent(kChangedEvent);
    protocol::action_collectAllRewards();
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::CollectActivityReward, count, 0);
}

gameAPI::Purchasable::PurchaseError ActivityReward::checkBonusPurchase() {
    return checkPurchase(_productSoldNow());
}

void ActivityReward::buyBonus(std::function<void(bool)> callback) {
    if (!VANTOR_CHECK(!isPurchasing()))
        return;
    mPurchaseCallback = std::move(callback);
    mIsWaitingPurchase = true;
    purchase(_productSoldNow());
}

gameAPI::Purchasable::PurchaseError ActivityReward::checkPurchase(const String& item) {
    const PurchaseError error = getPurchaseError();
    if (error != NoErrors)
        return error;
    if (mIsBonusPurchased)
        return Error;
    return item == kProductId || item == kDiscountProductId ? NoErrors : Error;
}

bool ActivityReward::onPurchaseFinished(bool success, const String& item) {
    if (item != kProductId && item != kDiscountProductId)
        return false;
    if (success) {
        const int32_t points = getVipPoints();
        if (points > 0)
            PlayerProfile::get().addResourceWithLimit(
                {gameAPI::resource::Type::VipPoints, static_cast<uint64_t>(points)});
        mIsBonusPurchased = true;
        event::sendEvent(kChangedEvent);
    }
    std::function<void(bool)> callback = std::exchange(mPurchaseCallback, nullptr);
    mIsWaitingPurchase = false;
    if (callback)
        callback(success);
    return true;
}

bool ActivityReward::getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) {
    if (item != kProductId && item != kDiscountProductId)
        return false;
    info.kind = kPurchaseKind;
    return true;
}

void ActivityReward::_createTimers() {
    const int current = getCurrentItemIndex();
    if (!mIsBonusPurchased && current >= 0 && !canCollectReward(current, false)) {
        const uint32_t wait = getTimeToCollect(current);
        if (wait != 0)
            _createTimestampTimer(kItemTimer, api_tools::getServerTime() + wait, [this] {
                event::sendEvent(kChangedEvent);
                _createTimers();
            });
    }
    if (isActive())
        _createTimestampTimer(kNextDayTimer, mNextDayTime, [this] { _onNextDay(); });
    if (isDiscountActive())
        _createTimestampTimer(kDiscountTimer, mDiscountEndTime, [] { event::sendEvent(kChangedEvent); });
}

void ActivityReward::_onNextDay() {
    // One day after the previous end, not after now.
    mNextDayTime += kDayLength;
    const int64_t now = api_tools::getServerTime();
    for (Item& item : mItems) {
        item.reward = renewed(item.reward);
        item.bonusReward = renewed(item.bonusReward);
        item.collectAt = now;
    }
    _createTimers();
    event::sendEvent(kChangedEvent);
}

void ActivityReward::_onSupplyChanged() {
    if (supplyHasUncollectedRewards() || mIsBonusPurchased)
        return;
    mDiscountEndTime = api_tools::getServerTime() +
                       tools::parseTimeIntervalSec(config().getElemByPath("discount.timer").getString(""));
    mDiscountValue = static_cast<int32_t>(gameAPI::heldPercent(config().getElemByPath("discount.value").getInt(0),
                                                               "The activity reward's discount.value"));
}

} // namespace activity_reward::api
