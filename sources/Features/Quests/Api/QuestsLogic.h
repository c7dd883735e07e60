// The least of the quests feature that the toolkit asks: the quest the daily
// list recommends now, the routine quest the main menu points at, and the
// notices after medal upgrades and summons (least neighbour: records what it
// is asked). Main thread only; the logic and its quests are the module's.
#pragma once

#include "sources/Features/Quests/Api/Quest.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quests::api {

// A list whose quests restart every period; the least of it.
class RestartingQuestsLogic {
public:
    // Null when the list recommends none.
    const Quest* getCurrentQuest() const { return mCurrentQuest.get(); }
    void setCurrentQuest(std::unique_ptr<Quest> quest) { mCurrentQuest = std::move(quest); }

private:
    std::unique_ptr<Quest> mCurrentQuest;
};

class QuestsLogic {
public:
    // The player's quests; null before they are made.
    static QuestsLogic* get();

    RestartingQuestsLogic& getDailyQuests() { return mDailyQuests; }
    const RestartingQuestsLogic& getDailyQuests() const { return mDailyQuests; }

    // Quest event 148 "upgrade_medal_tier" with 1, then the recheck of the
    // quests that follow the game state.
    void onMedalTierUpgraded();
    // Quest event 104 "upgrade_medal" with 1, then the same recheck.
    void onMedalUpgraded();
    // Rechecks the quests whose progress follows the owner's medals.
    void refreshMedalsQuests();

    struct testing {
        static QuestsLogic* create();
        static void remove();
        // The names of the notices above, in the order they came.
        static const std::vector<std::string>& calls();
    };

private:
    RestartingQuestsLogic mDailyQuests;
    std::vector<std::string> mCalls;
};

} // namespace quests::api
