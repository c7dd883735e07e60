#include "sources/Features/Quests/Api/Logics/BootcampQuestsLogic.h"

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/quests.pb.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Quests/Api/quests_protocol.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>

namespace quests::api {
namespace bootcamp {

constexpr const char* kTimerTag = "Bootcamp";
constexpr const char* kSaveGroup = "bootcamp";
constexpr const char* kSaveName = "update_timestamp";

} // namespace bootcamp

using namespace bootcamp;

BootcampQuestsLogic* BootcampQuestsLogic::get() {
    QuestsLogic* quests = QuestsLogic::get();
    return quests ? &quests->getBootcampQuests() : nullptr;
}

BootcampQuestsLogic::BootcampQuestsLogic(QuestsLogic& feature) : mFeature(feature) {
    gameAPI::QuestEvent::addListener(this);
}

BootcampQuestsLogic::~BootcampQuestsLogic() {
    gameAPI::QuestEvent::removeListener(this);
}

bool BootcampQuestsLogic::load(const proto_vantor::BootcampQuests& bootcamp) {
    mQuests.clear();
    mRewards.clear();
    mVipRewards.clear();
    mIsSeen = false;
    mEventNumber = bootcamp.event_number();
    for (const proto_vantor::Quest& message : bootcamp.quests()) {
        auto quest = std::make_unique<Quest>(AggregatorType::Bootcamp);
        if (quest->load(message))
            mQuests.push_back(std::move(quest));
    }
    const auto loadAll = [](const auto& messages, std::vector<gameAPI::Reward>& into) {
        for (const auto& message : messages) {
            gameAPI::Reward reward;
            if (reward.load(message, gameAPI::RewardedActivityType::Num, true))
                into.push_back(std::move(reward));
        }
    };
    loadAll(bootcamp.rewards(), mRewards);
    loadAll(bootcamp.vip_rewards(), mVipRewards);
    mCompleteBefore = bootcamp.completing_before_timestamp();
    mCollectBefore = bootcamp.collect_before_timestamp();
    if (!VANTOR_CHECK(!mRewards.empty()) || !VANTOR_CHECK(mRewards.size() == mVipRewards.size()))
        return false;
    _createTimer();
    mIsSeen = mFeature.getSavedData(kSaveName, kSaveGroup).getInt64(0) == mCollectBefore;
    return true;
}

void BootcampQuestsLogic::_createTimer() {
    mFeature.disarmTimer(kTimerTag);
    const int64_t deadline = !api_tools::isTimeReached(mCompleteBefore)  ? mCompleteBefore
                             : !api_tools::isTimeReached(mCollectBefore) ? mCollectBefore
                                                                         : 0;
    if (deadline == 0)
        return;
    // The collect deadline is armed once the completion deadline passed.
    mFeature.armTimestampTimer(kTimerTag, deadline, [this] {
        event::sendEvent(kChangedEvent);
        _createTimer();
    });
}

void BootcampQuestsLogic::onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t param) {
    if (isCompletingOver())
        return;
    for (const auto& quest : mQuests)
        quest->onQuestEvent(type, value, static_cast<uint32_t>(param));
}

bool BootcampQuestsLogic::isActive() const {
    return !mQuests.empty() && getCollectSecondsLeft() > 0;
}

uint32_t BootcampQuestsLogic::getCollectSecondsLeft() const {
    return api_tools::getSecondsUntil(mCollectBefore);
}

uint32_t BootcampQuestsLogic::getCompleteSecondsLeft() const {
    return api_tools::getSecondsUntil(mCompleteBefore);
}

bool BootcampQuestsLogic::isCompletingOver() const {
    return api_tools::isTimeReached(mCompleteBefore);
}

uint32_t BootcampQuestsLogic::getFinishedCount() const {
    return static_cast<uint32_t>(
        std::count_if(mQuests.begin(), mQuests.end(), [](const auto& quest) { return quest->isFinished(); }));
}

bool BootcampQuestsLogic::_checkIndex(int rewardIndex, const std::vector<gameAPI::Reward>& storage) const {
    // clang-format off
    return VANTOR_CHECK_NOT_BELOW((int)rewardIndex, 0) &&
           VANTOR_CHECK_NOT_ABOVE((int)rewardIndex, (int)storage.size()-1);
    // clang-format on
}

const gameAPI::Reward& BootcampQuestsLogic::getReward(int rewardIndex, bool isVip) const {
    const std::vector<gameAPI::Reward>& storage = isVip ? mVipRewards : mRewards;
    return _checkIndex(rewardIndex, storage) ? storage[rewardIndex] : gameAPI::Reward::emptyReward();
}

bool BootcampQuestsLogic::_isVipOpen() const {
    return vip::api::VipFacts::hasAbility(vip::api::VipFacts::LevelAbility::BootcampVipReward,
                                          mEventNumber + 1);
}

bool BootcampQuestsLogic::canCollectReward(int rewardIndex, bool isVip) const {
    if (getCollectSecondsLeft() == 0)
        return false;
    const std::vector<gameAPI::Reward>& storage = isVip ? mVipRewards : mRewards;
    if (!_checkIndex(rewardIndex, storage))
        return false;
    if (mQuests.empty() || static_cast<uint32_t>(rewardIndex) >= getFinishedCount() ||
        storage[rewardIndex].isCollected())
        return false;
    return !isVip || _isVipOpen();
}

bool BootcampQuestsLogic::collectReward(int rewardIndex, bool isVip) {
    if (!VANTOR_CHECK(canCollectReward(rewardIndex, isVip)))
        return false;
    std::vector<gameAPI::Reward>& storage = isVip ? mVipRewards : mRewards;
    if (!VANTOR_CHECK(storage[rewardIndex].collect()))
        return false;
    protocol::action_collectQuestReward(AggregatorType::Bootcamp, static_cast<uint32_t>(rewardIndex), isVip);
    return true;
}

bool BootcampQuestsLogic::hasRewardToCollect() const {
    if (getCollectSecondsLeft() == 0)
        return false;
    const size_t finished = getFinishedCount();
    const auto anyOpen = [finished](const std::vector<gameAPI::Reward>& storage) {
        for (size_t i = std::min(finished, storage.size()); i > 0; --i)
            if (!storage[i - 1].isCollected())
                return true;
        return false;
    };
    return anyOpen(mRewards) || (_isVipOpen() && anyOpen(mVipRewards));
}

void BootcampQuestsLogic::markSeen() {
    if (mIsSeen)
        return;
    mIsSeen = true;
    mFeature.setSavedData(static_cast<int64_t>(static_cast<uint32_t>(mCollectBefore)), kSaveName, kSaveGroup);
}

} // namespace quests::api
