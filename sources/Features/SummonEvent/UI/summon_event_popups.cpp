// The summon event popup's page creator, in a file of its own so that only
// the programs that ask for it link it.
#include "sources/Features/SummonEvent/UI/SummonEventPopup.h"

namespace summon_event::ui {
namespace {

PopupCreator<SummonEventPopup> CreatorSummonEventPopup(SummonEventPopup::kPageName);

} // namespace

void keepPopups() {
    (void)&CreatorSummonEventPopup;
}

} // namespace summon_event::ui
