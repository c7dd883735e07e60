// The medal journal as the inventory sees it: the medal types the player has
// opened, newest last. The medal logic installs its journal at start-up;
// without one getMedalJournal answers null. Main thread only; the journal
// stays its installer's.
#pragma once

#include "sources/CommonApi/Medal/Medal.h"

#include <vector>

namespace medal_logic::api {

class MedalJournal {
public:
    // Marks a type opened once and lists it as new; a type of 24 or more is reported and ignored.
    void openType(gameAPI::Medal::Type type);
    bool isOpened(gameAPI::Medal::Type type) const;
    const std::vector<gameAPI::Medal::Type>& getNewTypes() const { return mNewTypes; }

private:
    std::vector<gameAPI::Medal::Type> mOpened;
    std::vector<gameAPI::Medal::Type> mNewTypes;
};

MedalJournal* getMedalJournal();
// Null uninstalls.
void setMedalJournal(MedalJournal* journal);

} // namespace medal_logic::api
