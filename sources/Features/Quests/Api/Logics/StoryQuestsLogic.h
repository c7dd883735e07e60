// The story quests: the current chapter's quests and its chapter reward,
// collected once every quest is finished and paid, after which the server
// sends the next chapter; and the reminder mark of the HUD's tasks button.
// Main thread only; the quests feature owns the list.
#pragma once

#include "sources/Features/Quests/Api/Logics/BaseQuestsLogic.h"

#include <cstdint>
#include <memory>

namespace proto_vantor {
class StoryQuests;
}

namespace quests::api {

class QuestsLogic;

class StoryQuestsLogic : public BaseQuestsLogic {
public:
    // The next chapter arrived after its reward was collected.
    static constexpr unsigned short kChangedEvent = 263;
    // A story quest progressed or was paid; the quest as the payload.
    static constexpr unsigned short kQuestChangedEvent = 264;
    // The current story quest progressed.
    static constexpr unsigned short kCurrentQuestChangedEvent = 265;

    explicit StoryQuestsLogic(QuestsLogic& feature);
    ~StoryQuestsLogic() override;

    // False, keeping the chapter number, when the chapter reward fails to
    // load.
    bool load(const proto_vantor::StoryQuests& quests);
    void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t param) override;
    // Among the quests not yet paid, the finished ones first, each group by
    // config index.
    Quest* getCurrentQuest() const override;
    // Refused with a report for the VIP reward: story quests have none.
    bool collectQuestReward(uint32_t uid, bool isVip) override;
    bool collectQuestRewardAndNotify(uint32_t uid, bool notify);

    const gameAPI::Reward& getChapterReward() const { return mChapterReward; }
    uint32_t getChapterNumber() const { return mChapterNumber; }
    uint32_t getQuestsCount() const { return static_cast<uint32_t>(mQuests.size()); }
    uint32_t getFinishedCount() const;
    // Every quest finished and paid, the chapter reward not yet paid, and
    // no chapter request on the way.
    bool canCollectChapterReward() const;
    // Pays the chapter reward and asks the server for the next chapter.
    bool collectChapterReward();
    bool isChapterRequestPending() const { return mChapterRequestPending; }
    bool hasRewardToCollect() const;

    static bool isTasksButtonMarkShown();
    static void hideTasksButtonMark();

    struct testing {
        // Back to "not yet worked out", as at program start.
        static void resetTasksButtonMark();
    };

private:
    bool _allQuestsPaid() const;

    QuestsLogic& mFeature;
    gameAPI::Reward mChapterReward;
    uint32_t mChapterNumber = 0;
    bool mIsLoading = false;
    bool mChapterRequestPending = false;
    // The partial update's answer reaches the list only while it lives.
    std::shared_ptr<StoryQuestsLogic*> mSelf;
};

} // namespace quests::api
