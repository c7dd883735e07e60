#include "sources/Features/Quests/Api/BattlePass.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/saturating.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Features/Quests/Api/battle_pass_protocol.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"

#include <cmath>

namespace battle_pass::api {
namespace {

// The remote config "quests_battle_pass".
constexpr unsigned kPassConfig = 42;
constexpr const char* kTimerTag = "Timer";
constexpr float kDefaultGoldPerPoint = 1.0f;
constexpr int kDefaultBuyHours = 72;
// Outside the sources announced to the rewards logic.
constexpr auto kRewardSource = static_cast<gameAPI::RewardedActivityType>(13);

plist::Elem configValue(const char* section, const char* key) {
    const plist::Elem config(config::getNum() > 0 ? config::get(kPassConfig) : nullptr);
    const std::string path = std::string(section) + "." + key;
    return config.getElemByPath(path.c_str());
}

} // namespace

BattlePass* BattlePass::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<BattlePass*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void BattlePass::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new BattlePass; } : nullptr);
}

BattlePass::BattlePass() : BattlePass(String("krubattlepass")) {}

BattlePass::BattlePass(String productId) : mProductId(std::move(productId)) {}

BattlePass::~BattlePass() {
    // A store answer arriving later must not reach a half-destroyed seller.
    detachFromStore();
    if (mBanner)
        mBanner->release();
}

const proto_vantor::BattlePass& BattlePass::_message(const proto_vantor::OwnerEnterResponse& response) const {
    return response.battle_pass();
}

bool BattlePass::_load(const proto_vantor::OwnerEnterResponse& response) {
    const proto_vantor::BattlePass& message = _message(response);
    PlayerProfile::get().setResourceAmount({getPointsResourceType(), message.bp_points()});
    _loadCheckpoints(message.checkpoints());
    mIsPremium = message.is_premium();
    _finishLoad(message.start_timestamp(), message.end_timestamp(), message.content().background_url());
    return true;
}

void BattlePass::_loadCheckpoints(
    const google::protobuf::RepeatedPtrField<proto_vantor::Checkpoint>& checkpoints) {
    mCheckpoints.clear();
    mCheckpoints.reserve(static_cast<size_t>(checkpoints.size()));
    for (const proto_vantor::Checkpoint& checkpoint : checkpoints) {
        Checkpoint loaded;
        loaded.reward.load(checkpoint.reward(), kRewardSource, true);
        loaded.premiumReward.load(checkpoint.premium_reward(), kRewardSource, true);
        loaded.condition = checkpoint.condition();
        mCheckpoints.push_back(std::move(loaded));
    }
}

void BattlePass::_finishLoad(uint64_t startTimestamp, uint64_t endTimestamp,
                             const proto_vantor::ResourceUrl& banner) {
    mStartTimestamp = startTimestamp;
    mEndTimestamp = endTimestamp;
    _createTimer();
    _loadBanner(banner);
}

bool BattlePass::isActive() const {
    return !mCheckpoints.empty() && getSecondsLeft() > 0;
}

uint32_t BattlePass::getSecondsLeft() const {
    return api_tools::getSecondsUntil(static_cast<int64_t>(mEndTimestamp));
}

uint32_t BattlePass::getPoints() const {
    const uint64_t amount = PlayerProfile::get().getResourceAmount(getPointsResourceType());
    return amount > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(amount);
}

bool BattlePass::_isValidIndex(int index) const {
    // clang-format off
    return VANTOR_CHECK_NOT_BELOW((int)index, 0) &&
           VANTOR_CHECK_NOT_ABOVE((int)index, (int)mCheckpoints.size()-1);
    // clang-format on
}

bool BattlePass::_isValidCount(int count) const {
    static_assert(kMaxBuyCount == 1000000, "the report names the bound as written");
    return VANTOR_CHECK_NOT_BELOW(count, 1) && VANTOR_CHECK_NOT_ABOVE(count, 1000000);
}

uint32_t BattlePass::getCheckpointCondition(int index) const {
    return _isValidIndex(index) ? mCheckpoints[static_cast<size_t>(index)].condition : 0;
}

gameAPI::Reward BattlePass::getReward(int index, bool premium, bool vipPreview) const {
    if (!_isValidIndex(index))
        return gameAPI::Reward::emptyReward();
    const Checkpoint& checkpoint = mCheckpoints[static_cast<size_t>(index)];
    const gameAPI::Reward& stored = premium ? checkpoint.premiumReward : checkpoint.reward;
    gameAPI::Reward copy;
    for (const gameAPI::RewardItem& item : stored.getItems())
        copy.addItem(item, true);
    const vip::api::Vip* vip = vip::api::Vip::get();
    if (vip && (getType() == Type::BattlePass || getType() == Type::OilBattlePass)) {
        const auto ability = getType() == Type::BattlePass ? vip::api::Vip::LevelAbility::BattlePassReward
                                                           : vip::api::Vip::LevelAbility::OilBattlePassReward;
        copy.addReward(vip->getBonusReward(copy, ability, vipPreview, false), true);
    }
    if (stored.isCollected())
        copy._markAsCollected();
    return copy;
}

int BattlePass::getCurrentCheckpointIndex() const {
    const uint32_t points = getPoints();
    for (size_t i = 0; i < mCheckpoints.size(); ++i)
        if (mCheckpoints[i].condition > points)
            return static_cast<int>(i);
    return -1;
}

bool BattlePass::canCollectReward(int index, bool premium) const {
    if (premium && !mIsPremium)
        return false;
    // The first premium reward opens with the purchase, whatever the points.
    const bool firstPremium = index == 0 && premium;
    if (!firstPremium && getPoints() < getCheckpointCondition(index))
        return false;
    const gameAPI::Reward reward = getReward(index, premium, false);
    if (reward.isEmpty() || reward.isCollected())
        return false;
    return api_tools::getServerTime() < static_cast<int64_t>(mEndTimestamp);
}

bool BattlePass::collectReward(int index, bool premium) {
    if (!VANTOR_CHECK(canCollectReward(index, premium)))
        return false;
    getReward(index, premium, false).collect();
    Checkpoint& checkpoint = mCheckpoints[static_cast<size_t>(index)];
    (premium ? checkpoint.premiumReward : checkpoint.reward)._markAsCollected();
    gameAPI::protocol::collectRewardFromBattlePass(getType(), static_cast<uint32_t>(index), premium);
    return true;
}

bool BattlePass::hasRewardsToCollect() const {
    const int current = getCurrentCheckpointIndex();
    const size_t reached = current < 0 ? mCheckpoints.size() : static_cast<size_t>(current);
    for (size_t j = reached; j > 0; --j) {
        const Checkpoint& checkpoint = mCheckpoints[j - 1];
        if (!checkpoint.reward.isCollected() || (mIsPremium && !checkpoint.premiumReward.isCollected()))
            return true;
    }
    return false;
}

uint32_t BattlePass::getPointsToFinish() const {
    if (!VANTOR_CHECK(!mCheckpoints.empty()))
        return 0;
    const uint32_t last = mCheckpoints.back().condition;
    const uint32_t points = getPoints();
    return points >= last ? 0 : last - points;
}

float BattlePass::getGoldPerPoint() const {
    const plist::Elem elem = configValue(_configSection(), "gold_per_battle_pass_point");
    if (!TOLMAR_SOFT_ASSERT(elem.isValid()))
        return kDefaultGoldPerPoint;
    const float value = elem.getFloat(kDefaultGoldPerPoint);
    // A factor that is not a price would make every count free or unbounded.
    if (!std::isfinite(value) || value < 0.0f) {
        TOLMAR_SOFT_ASSERT_MSG(!"gold_per_battle_pass_point", "value '%f'", static_cast<double>(value));
        return kDefaultGoldPerPoint;
    }
    return value;
}

uint64_t BattlePass::getBuyPointsDuration() const {
    const plist::Elem elem = configValue(_configSection(), "num_hours_to_buy_points");
    const int64_t hours =
        TOLMAR_SOFT_ASSERT(elem.isValid()) ? elem.getInt(kDefaultBuyHours) : kDefaultBuyHours;
    return hours > 0 ? static_cast<uint64_t>(hours) * 3600u : 0u;
}

uint64_t BattlePass::getBuyPointsStartTime() const {
    const uint64_t duration = getBuyPointsDuration();
    return duration < mEndTimestamp ? mEndTimestamp - duration : 0;
}

bool BattlePass::isBuyPointsTimeReached() const {
    return api_tools::getServerTime() >= static_cast<int64_t>(getBuyPointsStartTime());
}

gameAPI::Resources BattlePass::getBuyPointsPrice(int count) const {
    if (!_isValidCount(count))
        return {};
    const float gold = std::ceil(getGoldPerPoint() * static_cast<float>(count));
    return gameAPI::Resources{{gameAPI::resource::Type::Gold, gameAPI::saturating::toUnsigned(gold)}};
}

bool BattlePass::canBuyPoints(int count) const {
    if (!_isValidCount(count))
        return false;
    const int64_t now = api_tools::getServerTime();
    if (now < static_cast<int64_t>(getBuyPointsStartTime()) || now >= static_cast<int64_t>(mEndTimestamp) ||
        mCheckpoints.empty() || getPointsToFinish() == 0)
        return false;
    return PlayerProfile::getResources().hasEnough(getBuyPointsPrice(count), false);
}

bool BattlePass::buyPoints(int count) {
    if (!VANTOR_CHECK(canBuyPoints(count)))
        return false;
    PlayerProfile& profile = PlayerProfile::get();
    profile.spendResources(getBuyPointsPrice(count), "BattlePassPoints");
    _addPoints(static_cast<uint32_t>(count));
    event::sendEvent(kChangedEvent);
    gameAPI::protocol::buyBattlePassPoints(getType(), static_cast<uint32_t>(count));
    return true;
}

void BattlePass::_addPoints(uint32_t count) {
    PlayerProfile::get().addResourceWithLimit({getPointsResourceType(), count});
}

gameAPI::Reward BattlePass::getRewardForPoints(uint32_t extraPoints) const {
    gameAPI::Reward reward;
    const int current = getCurrentCheckpointIndex();
    if (current < 0)
        return reward;
    const uint64_t points = uint64_t{getPoints()} + extraPoints;
    for (size_t i = static_cast<size_t>(current);
         i < mCheckpoints.size() && points >= mCheckpoints[i].condition; ++i) {
        reward.addReward(mCheckpoints[i].reward, true);
        if (mIsPremium)
            reward.addReward(mCheckpoints[i].premiumReward, true);
    }
    return reward;
}

int BattlePass::getCheckpointsForPoints(uint32_t extraPoints) const {
    const int current = getCurrentCheckpointIndex();
    if (current < 0)
        return 0;
    const uint64_t points = uint64_t{getPoints()} + extraPoints;
    int count = 0;
    for (size_t i = static_cast<size_t>(current);
         i < mCheckpoints.size() && points >= mCheckpoints[i].condition; ++i)
        ++count;
    return count;
}

void BattlePass::buyPremium(std::function<void(bool)> callback) {
    if (!VANTOR_CHECK(!isPurchasing()))
        return;
    mPurchaseCallback = std::move(callback);
    purchase(mProductId);
}

gameAPI::Purchasable::PurchaseError BattlePass::checkPremiumPurchase() {
    return checkPurchase(mProductId);
}

String BattlePass::getPremiumPriceText() const {
    return purchase::getPriceText(mProductId.data());
}

gameAPI::Purchasable::PurchaseError BattlePass::checkPurchase(const String& item) {
    const PurchaseError error = getPurchaseError();
    if (error != NoErrors)
        return error;
    return !mIsPremium && item == mProductId ? NoErrors : Error;
}

bool BattlePass::onPurchaseFinished(bool success, const String& item) {
    if (item != mProductId)
        return false;
    if (success)
        mIsPremium = true;
    const std::function<void(bool)> callback = std::move(mPurchaseCallback);
    mPurchaseCallback = nullptr;
    if (callback)
        callback(success);
    return true;
}

bool BattlePass::getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) {
    if (item != mProductId)
        return false;
    info.kind = 0;
    info.index = getType() == Type::OilBattlePass ? 1 : 0;
    return true;
}

void BattlePass::_createTimer() {
    _removeTimer(kTimerTag);
    const int64_t now = api_tools::getServerTime();
    const auto end = static_cast<int64_t>(mEndTimestamp);
    // An ended or empty season needs no window, nor its config.
    if (now >= end)
        return;
    const auto buyStart = static_cast<int64_t>(getBuyPointsStartTime());
    _createTimestampTimer(kTimerTag, now < buyStart ? buyStart : end, [this] {
        event::sendEvent(kChangedEvent);
        if (getSecondsLeft() > 0)
            _createTimer();
        else
            _markAsOutOfDate();
    });
}

void BattlePass::_loadBanner(const proto_vantor::ResourceUrl& url) {
    if (url.url().empty())
        return;
    mBannerRequester = std::make_shared<image_loader::Requester>(
        [this](Material* material, const image_loader::ImageInfos::ImageInfo* info) {
            if (mBanner)
                mBanner->release();
            mBanner = nullptr;
            if (material) {
                material->addRef();
                mBanner = material;
            } else {
                mBanner = image_loader::createMaterial(info);
            }
        });
    image_loader::requestImage(image_loader::ImageInfos(url), mBannerRequester);
}

std::string BattlePass::getBannerName() const {
    return mBanner && mBanner->getName().data() ? mBanner->getName().data() : "";
}

} // namespace battle_pass::api
