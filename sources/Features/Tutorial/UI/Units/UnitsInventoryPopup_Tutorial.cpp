#include "sources/Features/Tutorial/UI/Units/UnitsInventoryPopup_Tutorial.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/Units/unit_level_up_logic.h"
#include "sources/CommonApi/player_gameplay.h"
#include "sources/Features/Tutorial/UI/Units/UnitInfoPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/Units/tutorial_units_steps.h"
#include "sources/Features/Tutorial/UI/Units/units_hint_scripts.h"
#include "sources/Features/Tutorial/UI/tutorial_lookups.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <array>

namespace tutorial_logic::ui {

using namespace units_steps;

namespace {

// The hint lessons take the inventory's card only from these local steps.
bool hintMayPickCard(GlobalStepType lesson) {
    const uint32_t local = steps::getLocalStep();
    return steps::getGlobalStep() == lesson && (local == 0 || local == 2 || local == 3);
}

// A VYX player's lesson moves on after one upgrade, the others' after four.
int upgradeLessonTaps() {
    return gameAPI::player_gameplay::getType() == gameAPI::player_gameplay::kVYX ? 1 : 4;
}

} // namespace

void registerUnitsPopups() {
    static PopupCreator<UnitsInventoryPopup_Tutorial> inventory(UnitsInventoryPopup_Tutorial::kPageName,
                                                                {2, 2});
    static PopupCreator<UnitInfoPopup_Tutorial> info(UnitInfoPopup_Tutorial::kPageName);
    using scripts::Where;
    using Inventory = UnitsInventoryPopup_Tutorial;
    using Info = UnitInfoPopup_Tutorial;
    scripts::setPageLookup<Inventory>("unitsInventory.page", Where::TopPopup);
    scripts::setElementLookup<Inventory>("unitsInventory.lessonCard", Where::TopPopup,
                                         [](Inventory& popup) { return popup.getUpgradeUnitCard(); });
    scripts::setElementLookup<Info>("unitInfo.params", Where::TopPopup,
                                    [](Info& popup) { return popup.getParams(); });
    scripts::setElementLookup<Info>("unitInfo.upgradeCost", Where::TopPopup,
                                    [](Info& popup) { return popup.getUpgradeCost(); });
    scripts::setElementLookup<Info>("unitInfo.upgradeButton", Where::TopPopup,
                                    [](Info& popup) { return popup.getUpgradeButton(); });
    scripts::setElementLookup<Info>("unitInfo.equipButton", Where::TopPopup,
                                    [](Info& popup) { return popup.getEquipButton(); });
    scripts::setElementLookup<Info>("unitInfo.close", Where::TopPopup,
                                    [](Info& popup) { return popup.getCloseButton(); });
    scripts::setPageAction<Info>("unitInfo.countUpgradeTaps", Where::TopPopup, [](Info& popup, const auto&) {
        popup.setCallbackForUpgradeButton();
        popup.setUpgradeTapsLeft(upgradeLessonTaps());
        return true;
    });
    scripts::setPageAction<Info>("unitInfo.equipCallback", Where::TopPopup, [](Info& popup, const auto&) {
        popup.setCallbackForEquipButton();
        return true;
    });
    units_hints::install();
}

UIElement* UnitsInventoryPopup_Tutorial::getUpgradeUnitCard() {
    const bool vyx = gameAPI::player_gameplay::getType() == gameAPI::player_gameplay::kVYX;
    UIElement* elem =
        _findUpgradableCard(unsigned(vyx ? gameAPI::Unit::Type::Infantry : gameAPI::Unit::Type::Tank));
    TOLMAR_SOFT_ASSERT(elem);
    return elem;
}

UIElement* UnitsInventoryPopup_Tutorial::getAnyUpgradeUnitCard() {
    UIElement* elem = _findUpgradableCard(kAnyType);
    TOLMAR_SOFT_ASSERT(elem);
    return elem;
}

UIElement* UnitsInventoryPopup_Tutorial::_findUpgradableCard(unsigned type) {
    const gameAPI::UnitsInventory& units = PlayerProfile::getUnitsInventory();
    for (const uint32_t uid : mShownUids) {
        const gameAPI::UnitsInventory::UnitPtr unit = units.getUnit(uid);
        if (!unit || units_logic::api::UnitLevelUpLogic::checkLevelUp(uid, 1) !=
                         units_logic::api::UnitLevelUpLogic::ResultCode::Ok)
            continue;
        if (type == kAnyType || type == unsigned(gameAPI::Unit::getTypeByName(unit->getName())))
            return revealCard(uid);
    }
    return nullptr;
}

void UnitsInventoryPopup_Tutorial::_onShowAnimFinished() {
    UnitsInventoryPopup::_onShowAnimFinished();
    if (hintMayPickCard(kAfterWarbaseHint1))
        steps::step({kAfterWarbaseHint1, kInventorySelectCard});
    else if (hintMayPickCard(kAfterWarbaseHardBattleHint1))
        steps::step({kAfterWarbaseHardBattleHint1, kInventorySelectCard});
    steps::step({kUpgradeUnit, kInventorySelectCard});
}

void UnitsInventoryPopup_Tutorial::_showUnitInfo(gameAPI::Unit* unit) {
    static constexpr std::array<StepInfo, 3> kOpening{{{kUpgradeUnit, kUnitInfoWaitOpen},
                                                       {kAfterWarbaseHint1, kUnitInfoWaitOpen},
                                                       {kAfterWarbaseHardBattleHint1, kUnitInfoWaitOpen}}};
    steps::tryStep(kOpening);
    UnitsInventoryPopup::_showUnitInfo(unit);
}

} // namespace tutorial_logic::ui
