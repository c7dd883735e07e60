#include "sources/Features/WarBase/UI/Popups/main_loop_popups.h"

#include "sources/Features/WarBase/UI/BuildingUpgradePopup.h"
#include "sources/Features/WarBase/UI/Popups/BuildersAreBusyPopup.h"
#include "sources/Features/WarBase/UI/Popups/BuildingsShopPopup.h"
#include "sources/Features/WarBase/UI/Popups/CollectResourcesPopup.h"

#include <typeinfo>

namespace war_base::ui {
namespace {

// Where the references below are written, so that none is left out.
const std::type_info* volatile gKept = nullptr;

} // namespace

void keepMainLoopPopups() {
    // Each popup's type record is emitted with its file: a real reference to
    // it keeps the file, and with it its creator. The address of a virtual
    // member names no symbol and keeps nothing.
    for (const std::type_info* type : {&typeid(BuildersAreBusyPopup), &typeid(BuildingUpgradePopup),
                                       &typeid(BuildingsShopPopup), &typeid(CollectResourcesPopup)})
        gKept = type;
}

} // namespace war_base::ui
