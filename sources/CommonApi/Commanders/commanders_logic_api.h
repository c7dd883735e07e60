// The commander logic as the commanders inventory sees it: the journal of
// opened commanders and the check whether a commander can be levelled up.
// The commander logic installs both at start-up; without them nothing is
// journalled and no level-up is possible. Main thread only; the journal stays
// its installer's.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"

#include <functional>
#include <vector>

namespace commanders_logic::api {

class CommandersJournal {
public:
    // Marks a Name opened once and lists it as new; a Name of 40 or more is
    // reported and ignored.
    void openCommander(gameAPI::Commander::Name name);
    bool isOpened(gameAPI::Commander::Name name) const;
    const std::vector<gameAPI::Commander::Name>& getNewNames() const { return mNewNames; }

private:
    std::vector<gameAPI::Commander::Name> mOpened;
    std::vector<gameAPI::Commander::Name> mNewNames;
};

CommandersJournal* getCommandersJournal();
// Null uninstalls.
void setCommandersJournal(CommandersJournal* journal);

// The answers of the level-up check.
enum LevelUpResult : int {
    LevelUpOk = 0,
    LevelUpNoResources = 1,
    LevelUpWarBaseLimit = 2,
    LevelUpAboveMaxLevel = 3,
    LevelUpUnknownCommander = 4,
};
// (commander uid, number of levels) -> a LevelUpResult.
using LevelUpCheck = std::function<int(uint32_t uid, uint32_t levels)>;
// An empty check uninstalls.
void setLevelUpCheck(LevelUpCheck check);
// The installed check's answer; LevelUpUnknownCommander without one.
int canLevelUp(uint32_t uid, uint32_t levels);

// The commanders feature's rising logic; none without the feature.
class CommanderRisingLogic {
public:
    // Recollects the commanders that can be risen automatically.
    virtual void collectCommandersForAutoRise() = 0;

protected:
    ~CommanderRisingLogic() = default;
};
inline CommanderRisingLogic* getCommanderRisingLogic() {
    return nullptr;
}

} // namespace commanders_logic::api
