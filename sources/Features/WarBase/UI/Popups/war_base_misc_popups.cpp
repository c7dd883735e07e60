#include "sources/Features/WarBase/UI/Popups/war_base_misc_popups.h"

#include "sources/Features/WarBase/UI/Popups/AdditionalBuilderPopup.h"
#include "sources/Features/WarBase/UI/Popups/BuildWarbasePopup.h"
#include "sources/Features/WarBase/UI/Popups/DisableAdsPopup.h"
#include "sources/Features/WarBase/UI/Popups/FastRewardPopup.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ModifyChooseEquipPopup.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ModifyConfirmPopup.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ModifyResultPopup.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ProductionChancePopup.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ProductionEquipmentPopup.h"

namespace war_base::ui {

PopupCreator<FastRewardPopup> CreatorFastRewardPopup(FastRewardPopup::getPageName());
PopupCreator<AdditionalBuilderPopup> CreatorAdditionalBuilderPopup(AdditionalBuilderPopup::getPageName());
PopupCreator<DisableAdsPopup> CreatorDisableAdsPopup(DisableAdsPopup::getPageName(), {2, 2});
PopupCreator<BuildWarbasePopup> CreatorBuildWarbasePopup(BuildWarbasePopup::getPageName(), {1, 1});
PopupCreator<ProductionEquipmentPopup>
    CreatorProductionEquipmentPopup(ProductionEquipmentPopup::getPageName());
PopupCreator<ProductionChancePopup> CreatorProductionChancePopup(ProductionChancePopup::getPageName());
PopupCreator<ModifyChooseEquipPopup> CreatorModifyChooseEquipPopup(ModifyChooseEquipPopup::getPageName());
PopupCreator<ModifyConfirmPopup> CreatorModifyConfirmPopup(ModifyConfirmPopup::getPageName(), {2, 2});
PopupCreator<ModifyResultPopup> CreatorModifyResultPopup(ModifyResultPopup::getPageName(), {2, 2});

void keepMiscPopups() {}

} // namespace war_base::ui
