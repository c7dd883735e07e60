#include "sources/Features/Tutorial/UI/WarBase/WarBasePopups_Tutorial.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Tutorial/UI/WarBase/tutorial_war_base_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

namespace tutorial_logic::ui {

using namespace war_base_steps;

void registerWarBasePopups() {
    static PopupCreator<BuildingsShopPopup_Tutorial> shop(BuildingsShopPopup_Tutorial::kPageName);
    static PopupCreator<CollectResourcesPopup_Tutorial> collect(CollectResourcesPopup_Tutorial::kPageName);
    static PopupCreator<BuildingUpgradePopup_Tutorial> upgrade(BuildingUpgradePopup_Tutorial::kPageName);
}

// ---- Buildings shop

bool BuildingsShopPopup_Tutorial::_validateCreationParam(Params& params) {
    lib::clearAll();
    return BuildingsShopPopup::_validateCreationParam(params);
}

void BuildingsShopPopup_Tutorial::_onShowAnimFinished() {
    BuildingsShopPopup::_onShowAnimFinished();
    steps::step(kBuyBuildingInShop);
}

void BuildingsShopPopup_Tutorial::_onStartClose() {
    BuildingsShopPopup::_onStartClose();
    steps::step(kSelectBuildingOnMap);
}

UIElement* BuildingsShopPopup_Tutorial::_createBuildingItem(Type type, const glm::vec2& pos, int index) {
    UIElement* item = BuildingsShopPopup::_createBuildingItem(type, pos, index);
    if (item) {
        item->setTag(int(type));
        mItems.push_back(item);
    }
    return item;
}

void BuildingsShopPopup_Tutorial::_recreateContent() {
    mItems.clear();
    BuildingsShopPopup::_recreateContent();
}

// ---- Resource collection

bool CollectResourcesPopup_Tutorial::_validateCreationParam(Params&) {
    lib::clearAll();
    return true;
}

void CollectResourcesPopup_Tutorial::_onShowAnimFinished() {
    CollectResourcesPopup::_onShowAnimFinished();
    if (isAt(kTapToCollectIcon))
        steps::step(kRewardCollect);
}

void CollectResourcesPopup_Tutorial::_onStartClose() {
    CollectResourcesPopup::_onStartClose();
    if (!isAt(kRewardCollect))
        return;
    lib::clearAll();
    steps::step(kCollectTapToStoryQuests);
}

// ---- Building upgrade

bool BuildingUpgradePopup_Tutorial::_validateCreationParam(Params& params) {
    lib::clearAll();
    return BuildingUpgradePopup::_validateCreationParam(params);
}

void BuildingUpgradePopup_Tutorial::_onShowAnimFinished() {
    BuildingUpgradePopup::_onShowAnimFinished();
    if (isAt(kOpenUpgradePopup))
        steps::step(kTapToUpgradeButton);
}

void BuildingUpgradePopup_Tutorial::onBuildingUpgraded(unsigned int buildingId) {
    BuildingUpgradePopup::onBuildingUpgraded(buildingId);
    if (buildingId == mParam.buildingId && isAt(kTapToUpgradeButton))
        steps::step(kTapToFinishNowButton);
}

void BuildingUpgradePopup_Tutorial::onBuildingStateChanged(unsigned int buildingId) {
    BuildingUpgradePopup::onBuildingStateChanged(buildingId);
    if (buildingId != mParam.buildingId || (!isAt(kTapToUpgradeButton) && !isAt(kTapToFinishNowButton)))
        return;
    close();
    lib::clearAll();
    steps::step(kUpgradeTapToStoryQuests);
}

} // namespace tutorial_logic::ui
