#include "sources/Features/WarBase/UI/Popups/main_loop_popups.h"

#include "sources/Features/WarBase/UI/BuildingUpgradePopup.h"
#include "sources/Features/WarBase/UI/Popups/BuildersAreBusyPopup.h"
#include "sources/Features/WarBase/UI/Popups/BuildingsShopPopup.h"
#include "sources/Features/WarBase/UI/Popups/CollectResourcesPopup.h"

namespace war_base::ui {

void keepMainLoopPopups() {
    // Naming a member of each popup keeps its file, and with it its creator.
    (void)&BuildersAreBusyPopup::_onShow;
    (void)&BuildingUpgradePopup::_onShow;
    (void)&BuildingsShopPopup::_onShow;
    (void)&CollectResourcesPopup::_onShow;
}

} // namespace war_base::ui
