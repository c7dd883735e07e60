// The least of the quests feature that the toolkit asks: the quest the daily
// list recommends now, the routine quest the main menu points at. Main thread
// only; the logic and its quests are the module's.
#pragma once

#include "sources/Features/Quests/Api/Quest.h"

#include <memory>
#include <utility>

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

    struct testing {
        static QuestsLogic* create();
        static void remove();
    };

private:
    RestartingQuestsLogic mDailyQuests;
};

} // namespace quests::api
