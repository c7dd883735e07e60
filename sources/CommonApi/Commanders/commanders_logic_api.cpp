#include "sources/CommonApi/Commanders/commanders_logic_api.h"

#include "sources/CommonApi/proto_enum.h"

#include <algorithm>

namespace commanders_logic::api {
namespace {
CommandersJournal* gCommandersJournal = nullptr;

LevelUpCheck& levelUpCheck() {
    static LevelUpCheck check;
    return check;
}
} // namespace

void CommandersJournal::openCommander(gameAPI::Commander::Name name) {
    if (!VANTOR_CHECK_ENUM(Commander::Name, name, gameAPI::Commander::Name::Num) || isOpened(name))
        return;
    mOpened.push_back(name);
    mNewNames.push_back(name);
}

bool CommandersJournal::isOpened(gameAPI::Commander::Name name) const {
    return std::find(mOpened.begin(), mOpened.end(), name) != mOpened.end();
}

CommandersJournal* getCommandersJournal() {
    return gCommandersJournal;
}

void setCommandersJournal(CommandersJournal* journal) {
    gCommandersJournal = journal;
}

void setLevelUpCheck(LevelUpCheck check) {
    levelUpCheck() = std::move(check);
}

int canLevelUp(uint32_t uid, uint32_t levels) {
    const LevelUpCheck& check = levelUpCheck();
    return check ? check(uid, levels) : LevelUpUnknownCommander;
}

} // namespace commanders_logic::api
