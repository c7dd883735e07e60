// The daily login: one quest per period opened one after another from a
// start time, each with a reward and a VIP reward; once every regular reward
// is collected a last window lets the VIP rewards be taken. Main thread only;
// the quests feature owns the list.
#pragma once

#include "sources/Features/Quests/Api/Logics/BaseQuestsLogic.h"

#include <cstdint>

namespace proto_vantor {
class DailyLoginQuests;
}

namespace quests::api {

class QuestsLogic;

class DailyLoginQuestsLogic : public BaseQuestsLogic {
public:
    // Sent when a day or the deadline passed, or the last regular reward
    // was collected.
    static constexpr unsigned short kChangedEvent = 204;

    // The daily login of the context's quests feature; null without it.
    static DailyLoginQuestsLogic* get();

    explicit DailyLoginQuestsLogic(QuestsLogic& feature);

    bool load(const proto_vantor::DailyLoginQuests& quests);
    void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t param) override;
    CollectRewardResult canCollectQuestReward(uint32_t uid, bool isVip) override;
    bool collectQuestReward(uint32_t uid, bool isVip) override;

    // Has quests, its deadline (when set) lies ahead, and a VIP reward waits.
    bool isActive() const;
    uint32_t getCollectSecondsLeft() const;
    // Seconds until the next day opens; 0 once the deadline is set.
    uint32_t getSecondsToNextQuest() const;
    bool hasRewardToCollect() const;
    uint32_t getEventNumber() const { return mEventNumber; }
    uint32_t getStartDay() const { return mStartDay; }
    int64_t getCollectBefore() const { return mCollectBefore; }
    void _createTimer();

private:
    bool _isVipOpen() const;
    bool _isOver() const;

    QuestsLogic& mFeature;
    uint32_t mEventNumber = 0;
    uint32_t mStartDay = 0;
    uint32_t mQuestPeriod = 0;
    uint32_t mCollectPeriod = 0;
    int64_t mStartTimestamp = 0;
    int64_t mCollectBefore = 0;
};

} // namespace quests::api
