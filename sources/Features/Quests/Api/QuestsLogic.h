// The least of the quests feature that the toolkit and the HUD ask: the quest
// the daily list recommends now and the quests it shows, the routine quest
// the main menu points at, whether story quests are listed, the quest lists'
// VIP safes, the daily list's waiting new-quest banners, and the notices
// after medal upgrades and summons (least neighbour: records what it is
// asked).
// Main thread only; the logic and its quests are the module's.
#pragma once

#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Quests/Api/Quest.h"
#include "sources/Features/RewardsLogic/Api/SafeBox.h"

#include <array>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quests::api {

// What a list shows of one of its quests.
struct ListedQuest {
    int32_t type = 0;
    bool rewardCollected = false;
    uint32_t progress = 0;
    uint32_t required = 0;
};

// The quests a list offers for display, at most one a type (least form: as
// scripted).
class BaseQuestsLogic {
public:
    const std::vector<ListedQuest>& getListedQuests() const { return mListed; }
    void setListedQuests(std::vector<ListedQuest> quests) { mListed = std::move(quests); }

private:
    std::vector<ListedQuest> mListed;
};

// The campaign's quest list.
class CampaignQuestsLogic : public BaseQuestsLogic {};

// A list whose quests restart every period; the least of it.
class RestartingQuestsLogic : public BaseQuestsLogic {
public:
    // Null when the list recommends none.
    const Quest* getCurrentQuest() const { return mCurrentQuest.get(); }
    void setCurrentQuest(std::unique_ptr<Quest> quest) { mCurrentQuest = std::move(quest); }

    // The quests the list shows, one per kind in display order (least form:
    // the quests it was given, in that order).
    std::vector<const Quest*> getQuests() const;
    void setQuests(std::vector<std::unique_ptr<Quest>> quests) { mQuests = std::move(quests); }

    // The banners announcing the list's new quests wait until a page can show
    // them: this shows the next one when one waits, nothing otherwise.
    void showNextBanner();
    void queueBanner() { ++mWaitingBanners; }
    unsigned getWaitingBanners() const { return mWaitingBanners; }
    unsigned getShownBanners() const { return mShownBanners; }

private:
    std::unique_ptr<Quest> mCurrentQuest;
    std::vector<std::unique_ptr<Quest>> mQuests;
    unsigned mWaitingBanners = 0;
    unsigned mShownBanners = 0;
};

// The story quests: a list the HUD shows its button for while it holds
// quests; it announces changes with engine events 263 (the list) and 264 (one
// quest).
class StoryQuestsLogic : public BaseQuestsLogic {
public:
    static constexpr unsigned short kChangedEvent = 263;
    static constexpr unsigned short kQuestChangedEvent = 264;

    bool hasQuests() const { return mHasQuests; }
    void setHasQuests(bool hasQuests) { mHasQuests = hasQuests; }

private:
    bool mHasQuests = false;
};

class QuestsLogic {
public:
    // The player's quests; null before they are made.
    static QuestsLogic* get();

    RestartingQuestsLogic& getDailyQuests() { return mDailyQuests; }
    const RestartingQuestsLogic& getDailyQuests() const { return mDailyQuests; }
    RestartingQuestsLogic& getWeeklyQuests() { return mWeeklyQuests; }
    CampaignQuestsLogic& getCampaignQuests() { return mCampaignQuests; }
    StoryQuestsLogic& getStoryQuests() { return mStoryQuests; }
    // The list of a kind: 0 daily, 1 weekly, 2 campaign, 5 story; null for
    // the others.
    const BaseQuestsLogic* getList(Quest::AggregatorType kind) const;
    // The three VIP safes of the quest lists; null where none is held. A safe
    // box's change is announced with engine event 203.
    static constexpr unsigned kSafeBoxCount = 3;
    static constexpr unsigned short kSafeBoxChangedEvent = 203;
    rewards_logic::api::SafeBox* getSafeBox(unsigned index) const {
        return index < kSafeBoxCount ? mSafeBoxes[index].get() : nullptr;
    }
    void setSafeBox(unsigned index, std::unique_ptr<rewards_logic::api::SafeBox> box) {
        if (index < kSafeBoxCount)
            mSafeBoxes[index] = std::move(box);
    }

    // Quest event 148 "upgrade_medal_tier" with 1, then the recheck of the
    // quests that follow the game state.
    void onMedalTierUpgraded();
    // Quest event 104 "upgrade_medal" with 1, then the same recheck.
    void onMedalUpgraded();
    // Rechecks the quests whose progress follows the owner's medals.
    void refreshMedalsQuests();
    // A unit reached `level` at `tier` (least form: recorded with both).
    void onUnitLevelUp(uint32_t level, gameAPI::Unit::Tier tier);
    // Rechecks every quest.
    void refresh();

    struct testing {
        static QuestsLogic* create();
        static void remove();
        // The names of the notices above (a unit level-up with its level and
        // tier), in the order they came.
        static const std::vector<std::string>& calls();
    };

private:
    RestartingQuestsLogic mDailyQuests;
    RestartingQuestsLogic mWeeklyQuests;
    CampaignQuestsLogic mCampaignQuests;
    std::vector<std::string> mCalls;
    StoryQuestsLogic mStoryQuests;
    std::array<std::unique_ptr<rewards_logic::api::SafeBox>, kSafeBoxCount> mSafeBoxes;
};

} // namespace quests::api
