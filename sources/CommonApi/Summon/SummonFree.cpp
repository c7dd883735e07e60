#include "sources/CommonApi/Summon/SummonFree.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/Summon/summon_config.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"
#include "sources/Tools/time_tools.h"

#include <map>

namespace gameAPI {
namespace summon_free {

std::map<Feature::Type, bool>& switches() {
    static std::map<Feature::Type, bool> known;
    return known;
}

bool isValidType(Feature::Type type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value < static_cast<int>(Feature::Type::Num);
}

} // namespace summon_free

void SummonFree::init(Feature::Type type) {
    if (!summon_free::isValidType(type)) {
        TOLMAR_SOFT_ASSERT(!"Empty feature type");
        return;
    }
    const plist::Elem config = summon_config::getSummonConfig(type);
    mDailyCount = static_cast<uint32_t>(std::max(config.getElem("daily_free_summons").getInt(1), 0));
    mResetInterval = tools::parseTimeIntervalSec(config.getElem("free_summon_timer").getString(""));
    mFeatureType = type;
    mInited = true;
}

void SummonFree::load(const proto_vantor::DailyCounter& counter) {
    if (!mInited) {
        TOLMAR_SOFT_ASSERT(!"First needs to init from the config");
        return;
    }
    mUsed = counter.count();
    mResetTime = counter.update_at();
    _updateCountResetTimer();
}

void SummonFree::init(Feature::Type type, const proto_vantor::DailyCounter& counter) {
    init(type);
    load(counter);
}

bool SummonFree::isOn(Feature::Type type) {
    if (type == Feature::Type::UnitsLogic)
        return true;
    auto& known = summon_free::switches();
    const auto found = known.find(type);
    if (found != known.end())
        return found->second;
    const bool on = summon_config::getSummonConfig(type).getElem("free_summons_on").getBool(false);
    known.emplace(type, on);
    return on;
}

uint32_t SummonFree::getAvailableCount() const {
    if (!isOn(mFeatureType))
        return 0;
    uint64_t total = mDailyCount;
    if (mFeatureType == Feature::Type::UnitsLogic) {
        if (const vip::api::VipFacts* vip = vip::api::VipFacts::get())
            total += static_cast<uint64_t>(
                std::max(vip->getAbilityValue(vip::api::VipFacts::LevelAbility::FreeSummon), 0));
    }
    return mUsed > total ? 0 : static_cast<uint32_t>(total - mUsed);
}

void SummonFree::use(uint32_t count) {
    if (!VANTOR_CHECK(getAvailableCount() > (count - 1)))
        return;
    mUsed += count;
}

uint32_t SummonFree::getResetTimeLeft() const {
    return api_tools::getSecondsUntil(mResetTime);
}

void SummonFree::_updateCountResetTimer() {
    mResetTimer.reset();
    mResetTimer = VantorTimer::createTimestamp(
        mResetTime, [this] { onReset(); }, "");
}

void SummonFree::onReset() {
    mUsed = 0;
    // An interval of 0 means no periodic reset: re-arming at "now" would fire
    // every second.
    if (mResetInterval > 0) {
        mResetTime = api_tools::getServerTimeAfter(mResetInterval);
        _updateCountResetTimer();
    } else {
        mResetTimer.reset();
    }
    event::send<game_event::Id::FreeSummonsReset>();
}

void SummonFree::testing::resetSwitches() {
    summon_free::switches().clear();
}

} // namespace gameAPI
