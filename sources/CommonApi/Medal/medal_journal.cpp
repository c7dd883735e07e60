#include "sources/CommonApi/Medal/medal_journal.h"

namespace medal_logic::api {
namespace {
MedalJournalHook* gMedalJournal = nullptr;
} // namespace

void setMedalJournal(MedalJournalHook* journal) {
    gMedalJournal = journal;
}

void openInMedalJournal(gameAPI::Medal::Type type) {
    if (gMedalJournal)
        gMedalJournal->open(type);
}

} // namespace medal_logic::api
