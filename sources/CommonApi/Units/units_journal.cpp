#include "sources/CommonApi/Units/units_journal.h"

#include "sources/CommonApi/proto_enum.h"

#include <algorithm>

namespace units_logic::api {
namespace {
UnitsJournal* gUnitsJournal = nullptr;
} // namespace

void UnitsJournal::openUnit(gameAPI::Unit::Name name) {
    if (!VANTOR_CHECK_ENUM(Unit::Name, name, gameAPI::Unit::Name::Num) || isOpened(name))
        return;
    mOpened.push_back(name);
    mNewNames.push_back(name);
}

bool UnitsJournal::isOpened(gameAPI::Unit::Name name) const {
    return std::find(mOpened.begin(), mOpened.end(), name) != mOpened.end();
}

UnitsJournal* getUnitsJournal() {
    return gUnitsJournal;
}

void setUnitsJournal(UnitsJournal* journal) {
    gUnitsJournal = journal;
}

} // namespace units_logic::api
