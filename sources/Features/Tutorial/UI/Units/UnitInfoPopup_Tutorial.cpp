#include "sources/Features/Tutorial/UI/Units/UnitInfoPopup_Tutorial.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/player_gameplay.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Tutorial/UI/Popups/lesson_popups_close.h"
#include "sources/Features/Tutorial/UI/Units/tutorial_units_steps.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Popups/UnitsInventoryList.h"

#include <array>

namespace tutorial_logic::ui {

using namespace units_steps;

namespace {

bool inUpgradeLesson() {
    return steps::getGlobalStep() == kUpgradeUnit;
}

} // namespace

UIElement* UnitInfoPopup_Tutorial::getParams() const {
    return getRoot() ? getRoot()->getChildByPath("Skin.Paper.Params") : nullptr;
}

UIElement* UnitInfoPopup_Tutorial::getUpgradeButton() const {
    return getRoot() ? getRoot()->getChildByPath("Skin.Buttons.UpgradeButton") : nullptr;
}

UIElement* UnitInfoPopup_Tutorial::getUpgradeCost() const {
    return getRoot() ? getRoot()->getChildByPath("Skin.Buttons.UpgradeCost") : nullptr;
}

UIElement* UnitInfoPopup_Tutorial::getEquipButton() const {
    return getRoot() ? getRoot()->getChildByPath("Skin.Buttons.EquipButton") : nullptr;
}

UIElement* UnitInfoPopup_Tutorial::getCloseButton() const {
    return getRoot() ? getRoot()->getChildByPath("Skin.Paper.Close") : nullptr;
}

void UnitInfoPopup_Tutorial::setCallbackForUpgradeButton() {
    if (UIElement* button = getUpgradeButton())
        button->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this] {
            if (!alive.expired())
                _onUpgradeTap();
        });
}

void UnitInfoPopup_Tutorial::setCallbackForEquipButton() {
    if (UIElement* button = getEquipButton())
        button->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this] {
            if (!alive.expired())
                _onEquipTap();
        });
}

void UnitInfoPopup_Tutorial::_onUpgradeTap() {
    _levelUp();
    const int taps = mUpgradeTapsLeft;
    if (taps > 0)
        mUpgradeTapsLeft = taps - 1;
    if (taps >= 2) {
        event::send<game_event::Id::TutorialUpgradeTapsLeft>(taps - 1);
        return;
    }
    steps::step({kUpgradeUnit, kUnitInfoHelperDialog2});
}

void UnitInfoPopup_Tutorial::_onEquipTap() {
    _autoEquip();
    steps::step({kUpgradeUnit, kUnitInfoCloseButton});
}

bool UnitInfoPopup_Tutorial::_validateCreationParam(Params& params) {
    const bool valid = UnitInfoPopup::_validateCreationParam(params);
    if (valid && inUpgradeLesson())
        setInnerTab(InnerTabType::Stats);
    return valid;
}

void UnitInfoPopup_Tutorial::_onShowAnimFinished() {
    UnitInfoPopup::_onShowAnimFinished();
    static constexpr std::array<StepInfo, 3> kShown{{{kUpgradeUnit, kUnitInfoHelperDialog1},
                                                     {kAfterWarbaseHint1, kUnitInfoHelperDialog1},
                                                     {kAfterWarbaseHardBattleHint1, kUnitInfoHelperDialog1}}};
    steps::tryStep(kShown);
}

void UnitInfoPopup_Tutorial::_stopLevelUpHold(bool noLevel) {
    UnitInfoPopup::_stopLevelUpHold(noLevel);
    static constexpr std::array<StepInfo, 2> kHeld{{{kAfterWarbaseHint1, kUnitInfoHelperDialog2},
                                                    {kAfterWarbaseHardBattleHint1, kUnitInfoHelperDialog2}}};
    steps::tryStep(kHeld);
}

void UnitInfoPopup_Tutorial::_onStartClose() {
    UnitInfoPopup::_onStartClose();
    if (!inUpgradeLesson())
        return;
    steps::step({kUpgradeUnit, kUnitInfoClose});
    _closeInventorySoon();
}

void UnitInfoPopup_Tutorial::_closeInventorySoon() {
    auto* inventory = dynamic_cast<PopupPage*>(_inventoryPopup());
    if (!inventory)
        return;
    lesson_popups::closeFromNextFrame(inventory);
}

void UnitInfoPopup_Tutorial::_autoEquip() {
    if (gameAPI::player_gameplay::getType() != gameAPI::player_gameplay::kVYX || !inUpgradeLesson()) {
        UnitInfoPopup::_autoEquip();
        return;
    }
    units_logic::api::UnitsLogic* logic = units_logic::api::UnitsLogic::get();
    if (!logic || !_unit())
        return;
    if (!logic->isBestEquipped(mUnitUID))
        _equipFirstBestItem();
    if (!logic->isBestMedalsPutOn(mUnitUID))
        logic->autoPutOnMedals(mUnitUID);
}

void UnitInfoPopup_Tutorial::_equipFirstBestItem() {
    units_logic::api::UnitsLogic& logic = *units_logic::api::UnitsLogic::get();
    logic.takeOffAllEquips(mUnitUID);
    const std::vector<uint32_t> best = logic.getBestEquipUIDs(mUnitUID);
    if (!best.empty())
        logic.putOnEquips(mUnitUID, {best.front()});
    tolmar_fmod::playEvent("Equipment_Equip_Auto_Select");
}

} // namespace tutorial_logic::ui
