// One server quest list of the quests feature: its quests in owner-state
// order, their selection and ordering for display, the reward checks and
// collection with their owner action, and the list's VIP safe box. Main
// thread only; the list owns its quests and safe box, and pointers it hands
// out stay valid until the list is loaded again.
#pragma once

#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/Quests/Api/Quest.h"
#include "sources/Features/RewardsLogic/Api/SafeBox.h"

#include <google/protobuf/repeated_ptr_field.h>

#include <memory>
#include <vector>

namespace proto_vantor {
class Quest;
namespace rewards {
class VipSafe;
}
} // namespace proto_vantor

namespace quests::api {

using AggregatorType = Quest::AggregatorType;

enum class CollectRewardResult : int {
    Ok = 0,
    NotFinished = 1,
    AlreadyCollected = 2,
    NoUnitSlots = 3,
    NotFound = 4,
    NotAvailable = 5,
};

// What the debriefing shows of one quest of a list.
struct ListedQuest {
    int32_t type = 0;
    bool rewardCollected = false;
    uint32_t progress = 0;
    uint32_t required = 0;
};

class BaseQuestsLogic : public gameAPI::QuestEvent::Listener {
public:
    // getQuests filters.
    static constexpr int kFilterLoose = 0;
    static constexpr int kFilterStrict = 1;
    static constexpr int kFilterNone = 2;

    explicit BaseQuestsLogic(AggregatorType type);
    virtual ~BaseQuestsLogic();
    BaseQuestsLogic(const BaseQuestsLogic&) = delete;
    BaseQuestsLogic& operator=(const BaseQuestsLogic&) = delete;

    void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t param) override = 0;
    // Null: only some lists recommend a quest.
    virtual Quest* getCurrentQuest() const { return nullptr; }
    // The reward's check, then, when it passes, the VIP reward's.
    virtual CollectRewardResult canCollectQuestReward(uint32_t uid, bool isVip);
    virtual bool collectQuestReward(uint32_t uid, bool isVip) = 0;

    // Replaces the list; a quest that fails to load is dropped, duplicates
    // are reported and kept. Always true.
    bool load(const google::protobuf::RepeatedPtrField<proto_vantor::Quest>& quests,
              const proto_vantor::rewards::VipSafe* safe);
    void clear();
    bool hasQuests() const { return !mQuests.empty(); }
    // Each quest's units-and-commanders recount, then its medals recount.
    void refreshQuests();
    // One quest per type, filtered and ordered for display.
    std::vector<Quest*> getQuests(int filter, bool byConfigIndex) const;
    // The first quest with the id; null when none.
    Quest* findQuest(uint32_t uid) const;
    // The VIP reward (recomputed) or the reward; empty for an unknown id.
    gameAPI::Reward getReward(uint32_t uid, bool isVip) const;
    // What collecting the quest gives now: the VIP part too unless a closed
    // safe box takes it.
    gameAPI::Reward getQuestReward(uint32_t uid) const;
    CollectRewardResult _canCollectRewardImpl(uint32_t uid, bool isVip) const;
    bool _collectRewardImpl(uint32_t uid, bool isVip, bool silent);
    bool openSafeBox(bool sendAction);
    rewards_logic::api::SafeBox* getSafeBox() const { return mSafeBox.get(); }
    // Gives the list a safe box in place of the server's (pages' tests).
    void setSafeBox(std::unique_ptr<rewards_logic::api::SafeBox> box) { mSafeBox = std::move(box); }

    const std::vector<std::unique_ptr<Quest>>& getAllQuests() const { return mQuests; }
    AggregatorType getAggregatorType() const { return mAggregatorType; }

    // Every quest in list order; a view rebuilt after loads and events.
    const std::vector<ListedQuest>& getListedQuests() const;
    // Shows these in place of the list's own until its next change.
    void setListedQuests(std::vector<ListedQuest> quests);

    // The first safe of `type` in an answer's safes; null when none.
    static const proto_vantor::rewards::VipSafe*
    findSafe(const google::protobuf::RepeatedPtrField<proto_vantor::rewards::VipSafe>& safes,
             rewards_logic::api::SafeBox::Type type);

protected:
    // The reward with its owner action, then the VIP reward silently (into
    // a closed safe box); both always run.
    bool _collectBothRewards(uint32_t uid);
    // The list's quests changed, so the debriefing's view is stale.
    void _onQuestsChanged() { mListedStale = true; }

    std::vector<std::unique_ptr<Quest>> mQuests;
    AggregatorType mAggregatorType;
    std::unique_ptr<rewards_logic::api::SafeBox> mSafeBox;

private:
    mutable std::vector<ListedQuest> mListed;
    mutable bool mListedStale = true;
};

} // namespace quests::api
