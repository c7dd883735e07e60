#include "sources/Features/Quests/Api/Logics/DailyLoginQuestsLogic.h"

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/quests.pb.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>

namespace quests::api {
namespace daily_login {

constexpr const char* kTimerTag = "DailyLogin";
constexpr uint32_t kMaxQuestPeriod = 1000000;

} // namespace daily_login

using namespace daily_login;

DailyLoginQuestsLogic* DailyLoginQuestsLogic::get() {
    QuestsLogic* quests = QuestsLogic::get();
    return quests ? &quests->getDailyLoginQuests() : nullptr;
}

DailyLoginQuestsLogic::DailyLoginQuestsLogic(QuestsLogic& feature)
    : BaseQuestsLogic(AggregatorType::DailyLogin), mFeature(feature) {}

bool DailyLoginQuestsLogic::load(const proto_vantor::DailyLoginQuests& quests) {
    if (!BaseQuestsLogic::load(quests.quests(), nullptr))
        return false;
    mEventNumber = quests.event_number();
    mStartDay = quests.start_day();
    mQuestPeriod = quests.time_for_complete_quest();
    mCollectPeriod = quests.collect_rewards_period();
    mStartTimestamp = quests.start_timestamp();
    mCollectBefore = quests.collect_rewards_before();
    _createTimer();
    return true;
}

void DailyLoginQuestsLogic::onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t param) {
    // A list the server never sent has no days to check: without this
    // every quest event of the game would report its zero period.
    if (mQuests.empty())
        return;
    const int64_t now = api_tools::getServerTime();
    if (now < mStartTimestamp) {
        VANTOR_REPORT_LESS("curTime", "mStartTimestamp", static_cast<int>(now));
        return;
    }
    if (now >= int64_t(UINT32_MAX) + 1) {
        VANTOR_REPORT_GREATER("curTime", "MAX_UINT", static_cast<int>(now));
        return;
    }
    if (mQuestPeriod < 1) {
        VANTOR_REPORT_LESS("mQuestPeriod", "1", static_cast<int>(mQuestPeriod));
        return;
    }
    if (mQuestPeriod > kMaxQuestPeriod) {
        VANTOR_REPORT_GREATER("mQuestPeriod", "1000000", static_cast<int>(mQuestPeriod));
        return;
    }
    _onQuestsChanged();
    const auto openDays = static_cast<size_t>((now - mStartTimestamp) / mQuestPeriod);
    for (size_t i = 0; i < openDays && i < mQuests.size(); ++i)
        if (!mQuests[i]->isFinished())
            mQuests[i]->onQuestEvent(type, value, static_cast<uint32_t>(param));
}

void DailyLoginQuestsLogic::_createTimer() {
    mFeature.disarmTimer(kTimerTag);
    const auto changed = [] { event::sendEvent(kChangedEvent); };
    if (!api_tools::isTimeReached(mCollectBefore)) {
        mFeature.armTimestampTimer(kTimerTag, mCollectBefore, changed);
        return;
    }
    if (const uint32_t seconds = getSecondsToNextQuest(); seconds > 0)
        mFeature.armTimer(kTimerTag, changed, static_cast<float>(seconds));
}

uint32_t DailyLoginQuestsLogic::getSecondsToNextQuest() const {
    if (mCollectBefore > 0)
        return 0;
    for (uint32_t i = 1; i <= mQuests.size(); ++i) {
        const uint32_t offset = i * mQuestPeriod;
        if (const uint32_t seconds = api_tools::getSecondsUntil(mStartTimestamp + offset); seconds > 0)
            return seconds;
    }
    return 0;
}

bool DailyLoginQuestsLogic::_isOver() const {
    return mCollectBefore > 0 && api_tools::isTimeReached(mCollectBefore);
}

bool DailyLoginQuestsLogic::isActive() const {
    if (mQuests.empty() || _isOver())
        return false;
    return std::any_of(mQuests.begin(), mQuests.end(),
                       [](const auto& quest) { return !quest->getRewardVip().isCollected(); });
}

uint32_t DailyLoginQuestsLogic::getCollectSecondsLeft() const {
    return api_tools::getSecondsUntil(mCollectBefore);
}

bool DailyLoginQuestsLogic::_isVipOpen() const {
    return vip::api::VipFacts::hasAbility(vip::api::VipFacts::LevelAbility::DailyLoginVipReward,
                                          mEventNumber + 1);
}

bool DailyLoginQuestsLogic::hasRewardToCollect() const {
    if (_isOver())
        return false;
    const bool vipOpen = _isVipOpen();
    return std::any_of(mQuests.begin(), mQuests.end(), [vipOpen](const auto& quest) {
        return quest->isFinished() &&
               (!quest->getReward().isCollected() || (vipOpen && !quest->getRewardVip().isCollected()));
    });
}

CollectRewardResult DailyLoginQuestsLogic::canCollectQuestReward(uint32_t uid, bool isVip) {
    if (isVip && !_isVipOpen())
        return CollectRewardResult::NotAvailable;
    return _canCollectRewardImpl(uid, isVip);
}

bool DailyLoginQuestsLogic::collectQuestReward(uint32_t uid, bool isVip) {
    if (!VANTOR_CHECK((canCollectQuestReward(uid, isVip) == CollectRewardResult::Ok)))
        return false;
    const bool collected = _collectRewardImpl(uid, isVip, false);
    const bool allCollected = std::all_of(mQuests.begin(), mQuests.end(),
                                          [](const auto& quest) { return quest->getReward().isCollected(); });
    if (collected && !isVip && allCollected) {
        mCollectBefore = api_tools::getServerTimeAfter(mCollectPeriod);
        event::sendEvent(kChangedEvent);
        if (mCollectPeriod != 0)
            _createTimer();
    }
    return collected;
}

} // namespace quests::api
