#include "sources/CommonApi/Medal/medal_journal.h"

#include "sources/CommonApi/proto_enum.h"

#include <algorithm>

namespace medal_logic::api {
namespace {
MedalJournal* gMedalJournal = nullptr;
} // namespace

void MedalJournal::openType(gameAPI::Medal::Type type) {
    if (!VANTOR_CHECK_ENUM(Medal::Type, type, gameAPI::Medal::Type::Num) || isOpened(type))
        return;
    mOpened.push_back(type);
    mNewTypes.push_back(type);
}

bool MedalJournal::isOpened(gameAPI::Medal::Type type) const {
    return std::find(mOpened.begin(), mOpened.end(), type) != mOpened.end();
}

MedalJournal* getMedalJournal() {
    return gMedalJournal;
}

void setMedalJournal(MedalJournal* journal) {
    gMedalJournal = journal;
}

} // namespace medal_logic::api
