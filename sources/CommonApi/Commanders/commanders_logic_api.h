// The commander logic as the model below it sees it: what the main commanders
// inventory tells the commanders journal, the recollection of the auto-rise
// list that the Military Academy asks for, and the check whether a commander
// can be levelled up. The commanders feature installs them while it lives;
// without them nothing is journalled, nothing recollected and no level-up is
// possible. Main thread only.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"

#include <functional>

namespace commanders_logic::api {

// Told the name of every commander the main inventory adds; an empty hook
// uninstalls.
using CommanderObtainedHook = std::function<void(gameAPI::Commander::Name name)>;
void setCommandersJournal(CommanderObtainedHook onCommanderObtained);
// Runs the installed hook; nothing without one.
void notifyCommanderObtained(gameAPI::Commander::Name name);

// Rebuilds the rising logic's auto-rise list; an empty hook uninstalls.
using AutoRiseHook = std::function<void()>;
void setAutoRiseCollector(AutoRiseHook collect);
// Runs the installed hook; nothing without one.
void recollectAutoRiseList();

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

} // namespace commanders_logic::api
