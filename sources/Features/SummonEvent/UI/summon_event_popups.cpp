// The summon event popup's page creator, in a file of its own so that only
// the programs that ask for it link it.
#include "sources/Features/SummonEvent/UI/SummonEventPopup.h"

namespace summon_event::ui {
void registerPopups() {
    static PopupCreator<SummonEventPopup> summonEventPopup(SummonEventPopup::kPageName);
}

} // namespace summon_event::ui
