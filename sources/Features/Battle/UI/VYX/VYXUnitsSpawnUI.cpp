#include "sources/Features/Battle/UI/VYX/VYXUnitsSpawnUI.h"

namespace battle::ui {

bool VYXUnitsSpawnUI::onBattlefieldTouch(InputEvent& /*touch*/) {
    return false;
}

void VYXUnitsSpawnUI::recreateUnitScroller() {}

void VYXUnitsSpawnUI::updateUnitButtons() {
    ++mUnitButtonsUpdates;
}

void VYXUnitsSpawnUI::updateAdsUnitEnergy() {}

void VYXUnitsSpawnUI::onBattleStarted() {}

UIElement* VYXUnitsSpawnUI::getFirstUnitElem() const {
    return nullptr;
}

} // namespace battle::ui
