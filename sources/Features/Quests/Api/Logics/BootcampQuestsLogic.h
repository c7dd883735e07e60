// The bootcamp: quests to finish before one deadline and a ladder of
// milestone rewards, each with a VIP counterpart, collectable until a second
// deadline. Main thread only; the quests feature owns the list, the list its
// quests and rewards.
#pragma once

#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/Quests/Api/Quest.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace proto_vantor {
class BootcampQuests;
}

namespace quests::api {

class QuestsLogic;

class BootcampQuestsLogic : public gameAPI::QuestEvent::Listener {
public:
    // Sent when a deadline passed.
    static constexpr unsigned short kChangedEvent = 205;

    // The bootcamp of the context's quests feature; null without it.
    static BootcampQuestsLogic* get();

    explicit BootcampQuestsLogic(QuestsLogic& feature);
    virtual ~BootcampQuestsLogic();
    BootcampQuestsLogic(const BootcampQuestsLogic&) = delete;
    BootcampQuestsLogic& operator=(const BootcampQuestsLogic&) = delete;

    // Replaces the bootcamp; false, arming no timer, without rewards or with
    // unequal reward counts.
    bool load(const proto_vantor::BootcampQuests& bootcamp);
    void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t param) override;

    // Has quests and the collect deadline lies ahead.
    bool isActive() const;
    uint32_t getCollectSecondsLeft() const;
    uint32_t getCompleteSecondsLeft() const;
    bool isCompletingOver() const;
    uint32_t getQuestsCount() const { return static_cast<uint32_t>(mQuests.size()); }
    uint32_t getFinishedCount() const;
    uint32_t getEventNumber() const { return mEventNumber; }
    const std::vector<std::unique_ptr<Quest>>& getQuests() const { return mQuests; }
    // The shared empty reward after a report for a bad index.
    const gameAPI::Reward& getReward(int rewardIndex, bool isVip) const;
    // Reward i opens once i + 1 quests are finished.
    bool canCollectReward(int rewardIndex, bool isVip) const;
    bool collectReward(int rewardIndex, bool isVip);
    bool hasRewardToCollect() const;
    bool isSeen() const { return mIsSeen; }
    // Saves the event as seen, once.
    void markSeen();
    void _createTimer();

private:
    bool _isVipOpen() const;
    bool _checkIndex(int rewardIndex, const std::vector<gameAPI::Reward>& storage) const;

    QuestsLogic& mFeature;
    uint32_t mEventNumber = 0;
    std::vector<std::unique_ptr<Quest>> mQuests;
    std::vector<gameAPI::Reward> mRewards;
    std::vector<gameAPI::Reward> mVipRewards;
    int64_t mCompleteBefore = 0;
    int64_t mCollectBefore = 0;
    bool mIsSeen = false;
};

} // namespace quests::api
