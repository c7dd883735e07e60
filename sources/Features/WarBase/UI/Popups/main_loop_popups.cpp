#include "sources/Features/WarBase/UI/Popups/main_loop_popups.h"

#include "sources/Features/WarBase/UI/BuildingUpgradePopup.h"
#include "sources/Features/WarBase/UI/Popups/BuildersAreBusyPopup.h"
#include "sources/Features/WarBase/UI/Popups/BuildingsShopPopup.h"
#include "sources/Features/WarBase/UI/Popups/CollectResourcesPopup.h"

namespace war_base::ui {

void registerMainLoopPopups() {
    static PopupCreator<BuildersAreBusyPopup> buildersAreBusyPopup(BuildersAreBusyPopup::getPageName());
    static PopupCreator<BuildingUpgradePopup> buildingUpgradePopup(BuildingUpgradePopup::getPageName());
    static PopupCreator<BuildingsShopPopup> buildingsShopPopup(BuildingsShopPopup::getPageName());
    static PopupCreator<CollectResourcesPopup> collectResourcesPopup(CollectResourcesPopup::getPageName());
}

} // namespace war_base::ui
