#include "sources/CommonApi/Commanders/commanders_logic_api.h"

#include <utility>

namespace commanders_logic::api {
namespace {

struct Hooks {
    CommanderObtainedHook onCommanderObtained;
    AutoRiseHook collectAutoRise;
    LevelUpCheck levelUpCheck;
};

Hooks& hooks() {
    static Hooks installed;
    return installed;
}

} // namespace

void setCommandersJournal(CommanderObtainedHook onCommanderObtained) {
    hooks().onCommanderObtained = std::move(onCommanderObtained);
}

void notifyCommanderObtained(gameAPI::Commander::Name name) {
    if (hooks().onCommanderObtained)
        hooks().onCommanderObtained(name);
}

void setAutoRiseCollector(AutoRiseHook collect) {
    hooks().collectAutoRise = std::move(collect);
}

void recollectAutoRiseList() {
    if (hooks().collectAutoRise)
        hooks().collectAutoRise();
}

void setLevelUpCheck(LevelUpCheck check) {
    hooks().levelUpCheck = std::move(check);
}

int canLevelUp(uint32_t uid, uint32_t levels) {
    const LevelUpCheck& check = hooks().levelUpCheck;
    return check ? check(uid, levels) : LevelUpUnknownCommander;
}

} // namespace commanders_logic::api
