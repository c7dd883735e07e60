// One quest of a server quest list: what it counts, its progress by the kind's
// rule, its normal and VIP rewards, and the recounts of the kinds that follow
// the player's collection. Main thread only; a quest list owns its quests, a
// quest owns its two rewards.
#pragma once

#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <cstdint>

namespace proto_vantor {
class Quest;
enum QuestAggregatorType : int;
} // namespace proto_vantor

namespace quests::api {

class Quest {
public:
    // The server-defined quest lists a quest belongs to.
    enum class AggregatorType : int {
        Daily = 0,
        Weekly = 1,
        Campaign = 2,
        Bootcamp = 3,
        DailyLogin = 4,
        Story = 5,
        Num = 6,
    };

    // Type none, empty rewards, every number 0.
    explicit Quest(AggregatorType aggregatorType);
    ~Quest();
    Quest(const Quest&) = default;
    Quest& operator=(const Quest&) = default;

    // False tells the list to drop the quest: an unknown kind, a zero
    // condition, or an ad quest while no rewarded video is ready.
    bool load(const proto_vantor::Quest& message);
    // Ignored once the normal reward is collected, for another type or for
    // another param (the level of the kinds that count units or commanders).
    void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, uint32_t param);

    // The normal reward is collected, or the counter reached the condition.
    bool isFinished() const;
    const gameAPI::Reward& getReward() const { return mReward; }
    // Recomputed first for the daily, weekly and campaign lists.
    const gameAPI::Reward& getRewardVip();
    // Pays the normal or the VIP reward once; false after a report otherwise.
    bool collectReward(bool isVip);
    // Marks the VIP reward collected without paying it (the list's safe box
    // keeps it instead).
    bool markVipRewardCollected();
    // complete_any_daily_quest, complete_any_weekly_quest, complete_any_quest.
    bool isCompleteAnyQuest() const;
    // The kinds that count units (94..100) or commanders (89..92) of a level,
    // and the medal kinds (105..112): a count that differs from the counter
    // is reported on the quest-event bus, so every list's quest of that kind
    // and level takes it.
    void refreshUnitsQuest();
    void refreshMedalsQuest();

    gameAPI::QuestEvent::Type getType() const { return mType; }
    uint32_t getCounter() const { return mCounter; }
    uint32_t getCondition() const { return mCondition; }
    uint32_t getUid() const { return mUid; }
    AggregatorType getAggregatorType() const { return mAggregatorType; }
    uint32_t getParam() const { return mParam; }
    uint32_t getConfigIndex() const { return mConfigIndex; }
    uint32_t getPrevCounter() const { return mPrevCounter; }

private:
    void _updateCondition();
    void _refreshVipReward();
    // The summed stacks of the owned medals of the kind's minimum tier.
    uint32_t _refreshMedalsQuest() const;

    gameAPI::QuestEvent::Type mType = gameAPI::QuestEvent::Type::Num;
    gameAPI::Reward mReward;
    gameAPI::Reward mRewardVip;
    uint32_t mCounter = 0;
    uint32_t mCondition = 0;
    uint32_t mUid = 0;
    AggregatorType mAggregatorType;
    uint32_t mParam = 0;
    uint32_t mConfigIndex = 0;
    uint32_t mPrevCounter = 0;
};

// The list's protocol number, value + 1; an invalid value is reported and
// gives 0.
proto_vantor::QuestAggregatorType toProto(Quest::AggregatorType type);

} // namespace quests::api
