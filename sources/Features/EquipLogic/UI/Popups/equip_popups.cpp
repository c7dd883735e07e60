#include "sources/Features/EquipLogic/UI/Popups/equip_popups.h"

#include "sources/Features/EquipLogic/UI/Popups/EquipInfoPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/SelectEquipPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/SummonEquipByRandomSetPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/SummonEquipBySetPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/UpgradeEquipPopup.h"

namespace equip_logic::ui {
namespace {

PopupCreator<UpgradeEquipPopup> CreatorUpgradeEquipPopup(UpgradeEquipPopup::getPageName(), {2, 2});
PopupCreator<EquipInfoPopup> CreatorEquipInfoPopup(EquipInfoPopup::getPageName());
PopupCreator<SelectEquipPopup> CreatorSelectEquipPopup(SelectEquipPopup::getPageName());
PopupCreator<SummonEquipBySetPopup> CreatorSummonEquipBySetPopup(SummonEquipBySetPopup::getPageName());
PopupCreator<SummonEquipByRandomSetPopup>
    CreatorSummonEquipByRandomSetPopup(SummonEquipByRandomSetPopup::getPageName());

} // namespace

void keepPopups() {}

} // namespace equip_logic::ui
