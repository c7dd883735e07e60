#include "sources/Features/WarBase/UI/Popups/war_base_misc_popups.h"

#include "sources/Features/WarBase/UI/Popups/AdditionalBuilderPopup.h"
#include "sources/Features/WarBase/UI/Popups/BuildWarbasePopup.h"
#include "sources/Features/WarBase/UI/Popups/ChooseGameModePopup.h"
#include "sources/Features/WarBase/UI/Popups/DisableAdsPopup.h"
#include "sources/Features/WarBase/UI/Popups/FastRewardPopup.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ModifyChooseEquipPopup.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ModifyConfirmPopup.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ModifyResultPopup.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ProductionChancePopup.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ProductionEquipmentPopup.h"

namespace war_base::ui {

void registerMiscPopups() {
    static PopupCreator<ChooseGameModePopup> chooseGameModePopup{ChooseGameModePopup::getPageName()};
    static PopupCreator<FastRewardPopup> fastRewardPopup(FastRewardPopup::getPageName());
    static PopupCreator<AdditionalBuilderPopup> additionalBuilderPopup(AdditionalBuilderPopup::getPageName());
    static PopupCreator<DisableAdsPopup> disableAdsPopup(DisableAdsPopup::getPageName(), {2, 2});
    static PopupCreator<BuildWarbasePopup> buildWarbasePopup(BuildWarbasePopup::getPageName(), {1, 1});
    static PopupCreator<ProductionEquipmentPopup> productionEquipmentPopup(
        ProductionEquipmentPopup::getPageName());
    static PopupCreator<ProductionChancePopup> productionChancePopup(ProductionChancePopup::getPageName());
    static PopupCreator<ModifyChooseEquipPopup> modifyChooseEquipPopup(ModifyChooseEquipPopup::getPageName());
    static PopupCreator<ModifyConfirmPopup> modifyConfirmPopup(ModifyConfirmPopup::getPageName(), {2, 2});
    static PopupCreator<ModifyResultPopup> modifyResultPopup(ModifyResultPopup::getPageName(), {2, 2});
}

} // namespace war_base::ui
