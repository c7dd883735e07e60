// The units journal as the units inventory sees it: the unit kinds the player
// has opened, newest last, each with its reward not yet collected. The units
// logic installs its journal at start-up; without one getUnitsJournal answers
// null. Main thread only; the journal stays its installer's.
#pragma once

#include "sources/CommonApi/Units/Unit.h"

#include <vector>

namespace units_logic::api {

class UnitsJournal {
public:
    // Marks a Name opened once and lists it as new; a Name of 78 or more is
    // reported and ignored.
    void openUnit(gameAPI::Unit::Name name);
    bool isOpened(gameAPI::Unit::Name name) const;
    const std::vector<gameAPI::Unit::Name>& getNewNames() const { return mNewNames; }

private:
    std::vector<gameAPI::Unit::Name> mOpened;
    std::vector<gameAPI::Unit::Name> mNewNames;
};

UnitsJournal* getUnitsJournal();
// Null uninstalls.
void setUnitsJournal(UnitsJournal* journal);

} // namespace units_logic::api
