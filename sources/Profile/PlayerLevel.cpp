#include "sources/Profile/PlayerLevel.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/platform.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/range_report.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/Protocol/Proto/player_profile.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <string>

namespace player_level {
namespace {

constexpr int kAnalyticsService = 1;
constexpr uint32_t kMilestones[] = {5, 10, 15, 20, 25};
constexpr uint32_t kSocialMilestoneLevel = 10;
constexpr int kSocialMilestone = 1;

plist::Elem levelsTable() {
    return plist::Elem(config::get(PlayerLevel::kLevelsConfig));
}

} // namespace
} // namespace player_level

using namespace player_level;

PlayerLevel::PlayerLevel(PlayerProfile& profile) : mProfile(profile) {
    regEvent<game_event::Id::ResourceChanged>([this](int type) { _onResourceChanged(type); });
}

PlayerLevel::~PlayerLevel() = default;

bool PlayerLevel::load(const proto_vantor::PlayerLevel& message) {
    mLevel = message.level();
    mRequiredExp = getRequiredExpForNextLevel();
    return true;
}

uint32_t PlayerLevel::getMaxLevel() const {
    const plist::Elem levelsElem = levelsTable().getElem("required_exp");
    const unsigned count = levelsElem.getNumElems();
    return count < 2 ? 0 : count - 1;
}

uint64_t PlayerLevel::getRequiredExp(uint32_t level) const {
    const plist::Elem levelsElem = levelsTable().getElem("required_exp");
    TOLMAR_SOFT_ASSERT(levelsElem.isValid());
    TOLMAR_SOFT_ASSERT(levelsElem.getNumElems() > 0u);
    const int64_t exp =
        VANTOR_CHECK(level < levelsElem.getNumElems()) ? levelsElem.getElemAt(level).getInt64(0) : 0;
    if (exp < 1) {
        VANTOR_REPORT_LESS("exp", "1", static_cast<int>(exp));
        return kFallbackRequiredExp;
    }
    if (static_cast<uint64_t>(exp) > kMaxRequiredExp) {
        VANTOR_REPORT_GREATER("exp", "100000000", static_cast<int>(std::min<int64_t>(exp, INT32_MAX)));
        return kFallbackRequiredExp;
    }
    return static_cast<uint64_t>(exp);
}

uint64_t PlayerLevel::getRequiredExpForNextLevel() const {
    return getRequiredExp(std::min(mLevel + 1, getMaxLevel()));
}

uint64_t PlayerLevel::getExp() const {
    return mProfile.getResourceAmount(gameAPI::resource::Type::PlayerExp);
}

uint32_t PlayerLevel::getProgressPercent() const {
    if (mLevel >= getMaxLevel())
        return 100;
    return static_cast<uint32_t>(getExp() * 100 / getRequiredExp(mLevel + 1));
}

gameAPI::Reward PlayerLevel::getLevelReward() const {
    const plist::Elem rewardsElem = levelsTable().getElem("rewards");
    if (!VANTOR_CHECK(rewardsElem.isValid()))
        return {};
    return gameAPI::Reward::fromPlist(rewardsElem);
}

void PlayerLevel::_onResourceChanged(int type) {
    if (type != static_cast<int>(gameAPI::resource::Type::PlayerExp))
        return;
    if (getExp() >= mRequiredExp)
        _levelUp();
}

void PlayerLevel::_levelUp() {
    const uint32_t old = mLevel;
    uint64_t exp = getExp();
    const uint32_t maxLevel = getMaxLevel();
    while (exp >= mRequiredExp && mLevel < maxLevel) {
        const uint64_t previous = mRequiredExp;
        ++mLevel;
        mRequiredExp = getRequiredExp(std::min(mLevel + 1, maxLevel));
        getLevelReward().collect();
        exp -= previous;
    }
    if (mLevel == old)
        return;
    mProfile.setResourceAmount({gameAPI::resource::Type::PlayerExp, exp});
    event::send<game_event::Id::PlayerLevelUp>(mLevel);
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::AccountLevelUp, mLevel, 0);
    for (uint32_t milestone : kMilestones) {
        if (old >= milestone || milestone > mLevel)
            continue;
        platform::logAnalyticsEvent(kAnalyticsService, ("player_level_" + std::to_string(milestone)).c_str(),
                                    "");
        if (milestone == kSocialMilestoneLevel)
            game_analytics::logSocialEvent(kSocialMilestone);
    }
}
