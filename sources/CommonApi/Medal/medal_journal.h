// The medal journal as the owner's inventory reaches it: the medal feature
// installs its journal while it lives, and each new medal record of the main
// inventory opens its type there. Main thread only; the journal stays its
// installer's.
#pragma once

#include "sources/CommonApi/Medal/Medal.h"

namespace medal_logic::api {

// What the inventory asks of the medal journal.
class MedalJournalHook {
public:
    // Opens a type once and lists it as newly opened.
    virtual void open(gameAPI::Medal::Type type) = 0;

protected:
    ~MedalJournalHook() = default;
};

// Null uninstalls.
void setMedalJournal(MedalJournalHook* journal);
// Opens the type in the installed journal; nothing without one.
void openInMedalJournal(gameAPI::Medal::Type type);

} // namespace medal_logic::api
