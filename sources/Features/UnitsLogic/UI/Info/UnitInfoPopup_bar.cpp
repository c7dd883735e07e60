// The unit info popup's bottom bar: equipping and unequipping the unit, the
// level-up button that levels once on a tap and repeatedly while held, the
// "max" shortcut, the promotion button at a tier's last level, the war base
// warning, the upgrade banner and the cost of the next level.
#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitInfoPopup.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitLevelUpPopup.h"
#include "sources/Features/UnitsLogic/UI/Popups/PromotePopupParams.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_level_up.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/resource_tool.h"

#include <algorithm>

namespace units_logic::ui {
namespace {

using gameAPI::Unit;
using LevelUpResult = api::UnitLevelUpLogic::ResultCode;
using ui_lib::button::Color;
using ui_lib::button::Type;

constexpr uint32_t kEquipPossibility = 16;
constexpr glm::vec2 kUpgradeButtonPos{328.0f, 0.0f};

LevelUpResult oneLevelCheck(uint32_t uid) {
    const api::UnitLevelUpLogic* logic = api::getUnitLevelUpLogic();
    return logic ? logic->canLevelUp(uid, 1) : LevelUpResult::MaxLevelReached;
}

ui_lib::text::Info barTextStyle(Font::Size size) {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaRegular;
    info.size = size;
    info.color = 0xFFFFFFFFu;
    return info;
}

UIElement* spacer() {
    return ui_lib::empty::create(glm::vec2(10.0f), glm::vec2(0.0f));
}

UIElement* withLeftMargin(UIElement* elem, int margin) {
    elem->getProp<UIPLayout>()->setMargins(0, 0, margin, 0);
    return elem;
}

} // namespace

void UnitInfoPopup::_updateButtons() {
    UIElement* buttons = getRoot() ? getRoot()->getChildByPath("Skin.Buttons") : nullptr;
    if (!buttons)
        return;
    buttons->removeAllChildren(true);
    mMaxHint = nullptr;
    const std::shared_ptr<const Unit> unit = _unit();
    if (!unit)
        return;
    const auto guarded = [alive = getLivenessToken(), this](void (UnitInfoPopup::*action)()) {
        return [alive, this, action] {
            if (!alive.expired())
                (this->*action)();
        };
    };

    UIElement* equip = ui_lib::button::create("EquipButton", Type::Short, Color::Color2,
                                              guarded(&UnitInfoPopup::_autoEquip), glm::vec2(-351.0f, 0.0f));
    ui_lib::button::setText("IDS_UNITS_INFO_USE_EQUIP", Font::Size::S17, equip, 2);
    equip->addChild(UIPNotification::createForPossibilities(glm::vec2(72.0f, -24.0f), {kEquipPossibility},
                                                            static_cast<int>(mUnitUID), 0.6f));
    buttons->addChild(equip);
    UIElement* unequip =
        ui_lib::button::createShortColor3(guarded(&UnitInfoPopup::_unequipAll), glm::vec2(-184.0f, 0.0f));
    ui_lib::button::setText("IDS_UNITS_INFO_DROP_EQUIP", Font::Size::S17, unequip, 2);
    buttons->addChild(unequip);

    switch (oneLevelCheck(mUnitUID)) {
    case LevelUpResult::BaseLevelTooLow:
        _buildBasePowerRow(buttons);
        return;
    case LevelUpResult::MaxLevelReached:
        _buildTierEnd(buttons, *unit);
        return;
    default:
        _buildUpgradeArea(buttons);
        return;
    }
}

// The war base gates levels by its level: the row shows it against the level
// the next unit level needs.
void UnitInfoPopup::_buildBasePowerRow(UIElement* buttons) {
    UIElement* row = ui_lib::empty::create("BasePower", glm::vec2(10.0f), glm::vec2(162.0f, 0.0f));
    buttons->addChild(row);
    row->addChild(ui_lib::text::createLocalized("IDS_UNITS_INFO_BASE_POWER_NOT_ENOUGHT",
                                                glm::vec2(400.0f, -1.0f), barTextStyle(Font::Size::S17),
                                                glm::vec2(0.0f, -19.0f), true));
    UIElement* align = ui_lib::empty::create("Align", glm::vec2(10.0f), glm::vec2(0.0f, 11.0f));
    UIPLayout* layout = align->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    row->addChild(align);
    align->addChild(withLeftMargin(ui_lib::image::create("player_icon_power_base", glm::vec2(0.0f)), 1));
    align->addChild(spacer());
    const war_base::api::WarBaseFacts* warBase = war_base::api::WarBaseFacts::get();
    const api::UnitLevelUpLogic* logic = api::getUnitLevelUpLogic();
    const String levels("<clr:#ff0000>%d</clr>/<sz:22>%d</sz>", warBase ? int(warBase->getHQLevel()) : 0,
                        logic ? int(logic->getRequiredBaseLevelFor(mUnitUID, 1)) : 0);
    align->addChild(ui_lib::text::create(levels.data(), glm::vec2(300.0f, -1.0f),
                                         barTextStyle(Font::Size::S20), glm::vec2(0.0f), true));
    align->addChild(spacer());
    UIElement* info = withLeftMargin(ui_lib::image::create("btn_info", glm::vec2(0.0f)), 2);
    info->getProp<UIPHint>()->setContent(
        ui_lib::hint::hintFactory("IDS_COMMON_BASE_POWER", "IDS_HINT_COMMON_BASE_POWER_2", {}),
        UIPHint::Align(3), glm::vec2(0.0f, -3.0f), glm::vec2(0.0f));
    align->addChild(info);
}

void UnitInfoPopup::_buildTierEnd(UIElement* buttons, const Unit& unit) {
    const int tier = static_cast<int>(unit.getTier());
    if (tier < 1 || tier >= static_cast<int>(Unit::getMaxTier(unit.getName()))) {
        UIElement* text = ui_lib::text::createLocalized("IDS_UNITS_INFO_MAX_LEVEL", glm::vec2(400.0f, -1.0f),
                                                        barTextStyle(Font::Size::S25), glm::vec2(0.0f), true);
        text->setAnchor(UIElement::Anchor::CenterRight);
        text->setPos(glm::vec2(400.0f, 0.0f), true);
        buttons->addChild(text);
        return;
    }
    const uint32_t uid = mUnitUID;
    buttons->addChild(ui_lib::button::createColor2(
        "IDS_UNITS_INFO_NEW_TIER",
        [uid] {
            PopupPage::show(PromotePopupParams::getPageName(), Params(PromotePopupParams::PopupParam{uid, 0}), nullptr);
        },
        kUpgradeButtonPos));
}

void UnitInfoPopup::_buildUpgradeArea(UIElement* buttons) {
    gameAPI::UnitsInventory& inventory = PlayerProfile::getUnitsInventory();
    const std::vector<uint32_t> worthUpgrading = inventory.getUnitsToLevelUp(true);
    mHasUpgradeNotification =
        oneLevelCheck(mUnitUID) == LevelUpResult::Ok &&
        std::find(worthUpgrading.begin(), worthUpgrading.end(), mUnitUID) != worthUpgrading.end();
    if (mHasUpgradeNotification)
        buttons->addChild(ui_lib::level_up::upgradeBanner());
    buttons->addChild(ui_lib::empty::create("UpgradeCost", glm::vec2(10.0f), glm::vec2(105.0f, 0.0f)));

    UIElement* upgrade =
        ui_lib::button::create("UpgradeButton", "IDS_UNITS_INFO_NEW_LEVEL", nullptr, kUpgradeButtonPos);
    ui_lib::level_up::setHoldHandler(upgrade, getLivenessToken(), [this] { _startLevelUpHold(); },
                                     [this] { _stopLevelUpHold(false); });
    buttons->addChild(upgrade);

    mMaxHint = ui_lib::button::create(
        "MaxHint", Type::Normal, Color::Color3, "IDS_COMMON_MAX",
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _onMaxHint();
        },
        glm::vec2(0.0f, -90.0f));
    ui_lib::level_up::dressMaxHint(mMaxHint);
    upgrade->addChild(mMaxHint);
}

void UnitInfoPopup::_onMaxHint() {
    tolmar_fmod::playEvent("Unit_Level_Up_Max");
    PopupPage::show(UnitLevelUpPopup::getPageName(),
                    Params(UnitLevelUpPopup::PopupParam{1, PlayerProfile::getUnit(mUnitUID, false).get()}),
                    nullptr);
    if (mMaxHint)
        mMaxHint->setVisible(false);
}

void UnitInfoPopup::_updateUpgradeCost() {
    const LevelUpResult check = oneLevelCheck(mUnitUID);
    UIElement* cost = getRoot() ? getRoot()->getChildByPath("Skin.Buttons.UpgradeCost") : nullptr;
    const api::UnitLevelUpLogic* logic = api::getUnitLevelUpLogic();
    if (!cost || !logic || (check != LevelUpResult::Ok && check != LevelUpResult::NotEnoughResources))
        return;
    cost->removeAllChildren(true);
    cost->addChild(ui_lib::resources::cost(logic->getLevelUpCost(mUnitUID, 1), glm::vec2(0.0f)));
}

// ---- Hold to level up

void UnitInfoPopup::_startLevelUpHold() {
    mHold.start(kHoldLevelsBeforeMaxHint);
}

void UnitInfoPopup::_stopLevelUpHold(bool noLevel) {
    if (mHold.isActive())
        if (UIElement* button = getRoot() ? getRoot()->findChild("UpgradeButton") : nullptr)
            // Silent: the release it would send comes back here.
            button->getProp<UIPButton>()->cancelPress(true);
    const bool pending = mHold.stop();
    if (pending && !noLevel)
        _levelUp();
}

bool UnitInfoPopup::_onUpdate(float dt) {
    mHold.update(dt, [this] { _levelUp(); });
    return true;
}

bool UnitInfoPopup::_processInputEvent(InputEvent& touch) {
    // Looked at before the elements: the skin and the screen button take
    // every touch, so none would be left over to dismiss the hint.
    if (ui_lib::level_up::dismissesHint(mMaxHint, touch))
        mMaxHint->setVisible(false);
    return PopupPage::_processInputEvent(touch);
}

void UnitInfoPopup::_levelUp() {
    const std::shared_ptr<Unit> unit = PlayerProfile::getUnit(mUnitUID, false);
    api::UnitLevelUpLogic* logic = api::getUnitLevelUpLogic();
    if (!unit || !logic)
        return;
    if (logic->canLevelUp(mUnitUID, 1) != LevelUpResult::Ok) {
        if (!resource_tool::showNotEnoughtWarning(logic->getLevelUpCost(mUnitUID, 1)))
            LOG_ERROR("Unknown error\n");
        if (mHold.isActive())
            _stopLevelUpHold(true);
        return;
    }
    if (!lib::getImprovedAbilities(unit.get(), 1).empty()) {
        if (mHold.isActive()) {
            mHold.dropTap();
            _stopLevelUpHold(false);
            if (_needButtons())
                _updateButtons();
        }
        PopupPage::show(UnitLevelUpPopup::getPageName(), Params(UnitLevelUpPopup::PopupParam{0, unit.get()}),
                        nullptr);
        return;
    }
    const bool holding = mHold.isActive();
    logic->levelUp(mUnitUID, 1);
    if (holding && mHold.countLevel() && mMaxHint &&
        logic->getAffordableLevelsCount(mUnitUID) >= kMaxHintLevels)
        mMaxHint->setVisible(true);
    tolmar_fmod::playEvent("Unit_Level_Up");
}

// ---- Equipment

void UnitInfoPopup::_autoEquip() {
    api::UnitsLogic* logic = api::UnitsLogic::get();
    if (!logic || !_unit())
        return;
    if (!logic->isBestEquipped(mUnitUID) && logic->autoEquip(mUnitUID))
        tolmar_fmod::playEvent("Equipment_Equip_Auto_Select");
    if (!logic->isBestMedalsPutOn(mUnitUID))
        logic->autoPutOnMedals(mUnitUID);
}

void UnitInfoPopup::_unequipAll() {
    api::UnitsLogic* logic = api::UnitsLogic::get();
    const std::shared_ptr<const Unit> unit = _unit();
    if (!logic || !unit)
        return;
    const Unit::Type type = Unit::getTypeByName(unit->getName());
    logic->takeOffAllMedals(mUnitUID);
    if (logic->takeOffAllEquips(mUnitUID))
        tolmar_fmod::playEvent(type != Unit::Type::Infantry ? "Equipment_Unequip_Vehicle"
                                                            : "Equipment_Unequip_Infantry");
}

} // namespace units_logic::ui
