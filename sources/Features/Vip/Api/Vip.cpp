#include "sources/Features/Vip/Api/Vip.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Vip/Api/vip_protocol.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>

namespace vip::api {
namespace {

using gameAPI::resource::Type::VipPoints;

// Read by the benchmarks through the testing seam.
uint64_t gBonusRewardCalls = 0;

gameAPI::Reward contractReward(uint32_t level, const char* key) {
    const plist::Elem reward = VipFacts::getLevelConfig(level).getElem(key);
    return reward.isValid() ? gameAPI::Reward::fromPlist(reward) : gameAPI::Reward();
}

} // namespace

Vip* Vip::get() {
    return dynamic_cast<Vip*>(VipFacts::get());
}

void Vip::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new Vip; } : nullptr);
}

Vip::Vip() {
    regEvent<game_event::Id::ResourceChanged>([this](int type) {
        if (type == static_cast<int>(VipPoints))
            _updateLevel(_points());
    });
}

uint64_t Vip::_points() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    return profile ? profile->getResourceAmount(VipPoints) : 0;
}

bool Vip::_load(const proto_vantor::OwnerEnterResponse& response) {
    const proto_vantor::VipLevel& vipLevel = response.profile().vip_level();
    mLevel = vipLevel.level();
    _updateProgress(_points());
    for (const proto_vantor::rewards::Reward& message : vipLevel.rewards()) {
        gameAPI::Reward& reward = mLevelRewards.emplace_back();
        reward.load(message, gameAPI::RewardedActivityType::Num, true);
    }
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile && !profile->getAccount().isBuyer())
        regEvent<game_event::Id::PurchaseSucceeded>(
            [this](const gameAPI::PurchaseInfo*) { _onFirstPurchase(); });
    return true;
}

void Vip::_onFirstPurchase() {
    // Once: the points of the bonus levels go to the player, which raises the
    // level through the resource event.
    regEvent(event::number(game_event::Id::PurchaseSucceeded), {});
    PlayerProfile::get().addResourceWithLimit({VipPoints, getExpRequired(getFirstPurchaseBonusLevels())});
}

gameAPI::Reward Vip::getCommonContractReward(uint32_t level) {
    return contractReward(level, "common_contract");
}

gameAPI::Reward Vip::getSuperContractReward(uint32_t level) {
    return contractReward(level, "super_contract");
}

bool Vip::_checkLevelRewardIndex(uint32_t level) const {
    // clang-format off
    return VANTOR_CHECK_NOT_BELOW((int)level - 1, 0) &&
           VANTOR_CHECK_NOT_ABOVE((int)level - 1, (int)mLevelRewards.size()-1);
    // clang-format on
}

const gameAPI::Reward& Vip::getLevelReward(uint32_t level) const {
    return _checkLevelRewardIndex(level) ? mLevelRewards[level - 1] : gameAPI::Reward::emptyReward();
}

bool Vip::isLevelRewardCollected(uint32_t level) const {
    if (level == 0 || level > mLevelRewards.size())
        return false;
    const gameAPI::Reward& reward = mLevelRewards[level - 1];
    return !reward.isEmpty() && reward.isCollected();
}

bool Vip::canCollectLevelReward(uint32_t level) const {
    return _checkLevelRewardIndex(level) && !mLevelRewards[level - 1].isCollected() && mLevel >= level;
}

bool Vip::collectLevelReward(uint32_t level) {
    if (!TOLMAR_SOFT_ASSERT(level > 0u && level <= mLevelRewards.size()))
        return false;
    // A collected reward reports itself and grants nothing; the server would
    // refuse a second action for it.
    if (!mLevelRewards[level - 1].collect())
        return false;
    protocol::action_collectVipLevelReward(level);
    event::send<game_event::Id::VipLevelRewardCollected>(level);
    return true;
}

gameAPI::Reward Vip::getBonusReward(gameAPI::Reward& base, LevelAbility ability, bool preview,
                                    bool resolvePerMinute) const {
    ++gBonusRewardCalls;
    uint32_t level = mLevel;
    switch (ability) {
    case LevelAbility::CampaignStageReward:
    case LevelAbility::SecondCampaignReward:
    case LevelAbility::EventReward:
    case LevelAbility::EventPointReward:
    case LevelAbility::BattlePassReward:
    case LevelAbility::OilBattlePassReward:
        if (preview)
            level = std::max(getAbilityStartLevel(ability, 1), mLevel);
        break;
    case LevelAbility::DailyQuestVipReward:
    case LevelAbility::WeeklyQuestVipReward:
    case LevelAbility::CampaignQuestVipReward:
    case LevelAbility::IdleQuestVipReward:
        level = std::max(getAbilityStartLevel(ability, 1), mLevel);
        break;
    default:
        return {};
    }
    const int32_t percent = getAbilityValueAtLevel(ability, level);
    if (percent <= 0)
        return {};
    if (resolvePerMinute)
        base.resolvePerMinuteResources();
    return base.getPercentPart(static_cast<uint32_t>(percent), false);
}

uint64_t Vip::testing::getBonusRewardCalls() {
    return gBonusRewardCalls;
}

} // namespace vip::api
