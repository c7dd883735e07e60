#include "sources/Features/EquipLogic/UI/Popups/equip_popups.h"

#include "sources/Features/EquipLogic/UI/Popups/EquipInfoPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/InventoryPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/SelectEquipPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/SummonEquipByRandomSetPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/SummonEquipBySetPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/UpgradeEquipPopup.h"

namespace equip_logic::ui {
void registerPopups() {
    static PopupCreator<UpgradeEquipPopup> upgradeEquipPopup(UpgradeEquipPopup::getPageName(), {2, 2});
    static PopupCreator<EquipInfoPopup> equipInfoPopup(EquipInfoPopup::getPageName());
    static PopupCreator<SelectEquipPopup> selectEquipPopup(SelectEquipPopup::getPageName());
    static PopupCreator<SummonEquipBySetPopup> summonEquipBySetPopup(SummonEquipBySetPopup::getPageName());
    static PopupCreator<SummonEquipByRandomSetPopup> summonEquipByRandomSetPopup(
        SummonEquipByRandomSetPopup::getPageName());
    static PopupCreator<InventoryPopup> inventoryPopup(InventoryPopup::getPageName());
}

} // namespace equip_logic::ui
