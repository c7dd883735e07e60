#include "sources/Features/UnitsLogic/UI/Info/UnitInfoPopup.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitAllAttributesPopup.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitEnemyInfoPopup.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitLevelUpPopup.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitResetPopup.h"
#include "sources/Features/UnitsLogic/UI/Info/units_logic_ui_library_slots.h"
#include "sources/Features/UnitsLogic/UI/Popups/UnitsInventoryList.h"
#include "sources/Features/UnitsLogic/UI/units_quest_targets.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPButtonLock.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>

namespace units_logic::ui {
namespace {

struct Registration {
    Registration() {
        PopupPage::declarePointerParam<gameAPI::Unit>();
        PopupPage::declarePointerParam<const gameAPI::Unit>();
        PopupPage::declarePointerParam<const gameAPI::EquippedUnit>();
    }
} gRegistration;

using gameAPI::Unit;
using InnerTabType = UnitInfoPopup::InnerTabType;
using LevelUpResult = api::UnitLevelUpLogic::ResultCode;

constexpr unsigned kExperimentsConfig = 27;
constexpr const char* kTabGroup = "UnitInfoInnerTabs";
constexpr int kMarkerDrawOrder = 100;
// A marker on a top tab moves left, off the paper's edge.
constexpr float kTopButtonMarkerShift = -60.0f;
// The tutorial step after which the title's look button works.
constexpr int kLookButtonStep = 13;
// Equipment in no slot.
constexpr Unit::EquipSlot kNoSlot = Unit::EquipSlot::Num;

uint32_t uidOf(void* param) {
    return static_cast<uint32_t>(reinterpret_cast<std::uintptr_t>(param));
}

void destroyChild(UIElement* parent, const char* name) {
    if (UIElement* old = parent ? parent->getChild(name) : nullptr)
        old->destroy();
}

UIElement* findByPathOrName(UIElement* root, const std::string& path) {
    if (UIElement* found = root->getChildByPath(path.c_str()))
        return found;
    return root->findChild(path.c_str());
}

void toast(const char* key) {
    InGameNotification::show(ui_tools::localize(key));
}

std::shared_ptr<const Unit> heldWithoutOwning(const Unit* unit) {
    return std::shared_ptr<const Unit>(std::shared_ptr<const Unit>(), unit);
}

} // namespace

void registerInfoPopups() {
    static PopupCreator<UnitAllAttributesPopup> unitAllAttributesPopup(UnitAllAttributesPopup::getPageName());
    static PopupCreator<UnitEnemyInfoPopup> unitEnemyInfoPopup(UnitEnemyInfoPopup::getPageName());
    static PopupCreator<UnitInfoPopup> unitInfoPopup(UnitInfoPopup::getPageName());
    static PopupCreator<UnitLevelUpPopup> unitLevelUpPopup(UnitLevelUpPopup::getPageName());
    static PopupCreator<UnitResetPopup> unitResetPopup(UnitResetPopup::getPageName());
}

bool UnitInfoPopup::_validateCreationParam(Params& params) {
    return _takeUnit(params);
}

bool UnitInfoPopup::_takeUnit(Params& params) {
    const Unit* unit = nullptr;
    if (params.holds<Unit*>()) {
        unit = params.getValue<Unit*>();
        mUnit = heldWithoutOwning(unit);
    } else if (params.holds<const Unit*>()) {
        unit = params.getValue<const Unit*>();
        mUnit = heldWithoutOwning(unit);
    } else if (params.holds<std::shared_ptr<Unit>>()) {
        mUnit = params.getValue<std::shared_ptr<Unit>>();
        unit = mUnit.get();
    } else if (params.holds<const gameAPI::EquippedUnit*>()) {
        const gameAPI::EquippedUnit* equipped = params.getValue<const gameAPI::EquippedUnit*>();
        unit = equipped ? &equipped->getUnit() : nullptr;
        mUnit = heldWithoutOwning(unit);
    } else {
        return false;
    }
    if (!unit) {
        mUnit.reset();
        return false;
    }
    mUnitUID = unit->getUID();
    return true;
}

void UnitInfoPopup::_setUnit(const Unit* unit) {
    mUnit = heldWithoutOwning(unit);
    mUnitUID = unit ? unit->getUID() : 0;
}

std::shared_ptr<const Unit> UnitInfoPopup::_unit() const {
    return mUnitUID ? PlayerProfile::getUnit(mUnitUID, false) : nullptr;
}

UnitsInventoryList* UnitInfoPopup::_inventoryPopup() const {
    return mInventoryAlive.expired() ? nullptr : mInventoryPopup;
}

UIElement* UnitInfoPopup::_paper() const {
    return getRoot() ? getRoot()->getChildByPath("Skin.Paper") : nullptr;
}

void UnitInfoPopup::_onShow() {
    PopupPage::_onShow();
    if (_needEvents())
        for (const unsigned short id : kEvents)
            event::regListener(id, static_cast<event::SmartListener*>(this));
    UIElement* root = getRoot();
    ui_tools::clearParents();
    ui_tools::pushParent(root);

    if (page_manager::getPopupsCount() > 1) {
        auto* below = dynamic_cast<BasePage*>(page_manager::getPopup(1, true));
        const String inventoryName = getPageNameWithSuffix(UnitsInventoryList::getPageName());
        if (below && below->getName() == inventoryName.data()) {
            mInventoryPopup = dynamic_cast<UnitsInventoryList*>(below);
            mInventoryAlive = below->getLivenessToken();
        }
    }
    if (_inventoryPopup()) {
        const auto step = [alive = getLivenessToken(), this](lib::DirectionType direction) {
            if (!alive.expired())
                _switchUnit(direction);
        };
        ui_tools::placeInParent(lib::arrowButton(lib::DirectionType::Left, step));
        ui_tools::placeInParent(lib::arrowButton(lib::DirectionType::Right, step));
        _updateArrows();
    }

    UIElement* skin = ui_tools::placeInParent(
        ui_lib::skin::create(glm::vec2(896.0f, _needButtons() ? 593.0f : 522.0f), glm::vec2(0.0f, 16.0f), 2));
    _createScreenBtn(nullptr);
    if (_isUpgradable())
        _createResourcesPanel({gameAPI::resource::Type::Gold, gameAPI::resource::Type::Money,
                               gameAPI::resource::Type::Oil, gameAPI::resource::Type::UnitExp});
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(_needButtons() ? ui_lib::paper::createInPopupWithBottom(skin)
                                                              : ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));

    if (_needLockButton()) {
        _createTopButton("button_icon_reset", nullptr, -192.0f, &UnitInfoPopup::_toggleLock);
        _updateLockIcon();
    }
    if (_needResetButton())
        _createTopButton("button_icon_reset", nullptr, -107.0f, &UnitInfoPopup::_reset);
    if (_needFireButton()) {
        UIElement* fire = _createTopButton("button_icon_trash", "FireButton", -22.0f, &UnitInfoPopup::_fire);
        UIElement* marker = UIPNotification::create(glm::vec2(-91.0f, 0.0f), 0.6f);
        UIPNotification::setVisible(marker, true);
        fire->addChild(marker);
        _updateFireButton();
    }

    UIElement* params = ui_tools::placeInParent(
        ui_lib::text_area::create2("Params", glm::vec2(339.0f, 341.0f), glm::vec2(247.0f, 7.0f)));
    params->setZOrder(3);
    ui_tools::placeInParent(ui_lib::empty::create("GlowHolder", glm::vec2(10.0f), glm::vec2(-291.0f, 27.0f)));
    ui_tools::placeInParent(
        ui_lib::line::create(glm::vec2(205.0f, 2.0f), glm::vec2(-35.0f, 140.0f), 0xFFE6D0ACu, 1.0f));
    UIPButton::createGroup(kTabGroup);
    _createInnerTab(InnerTabType::Abilities, glm::vec2(164.0f, 187.0f));
    _createInnerTab(InnerTabType::Stats, glm::vec2(331.0f, 187.0f));
    ui_tools::popParent();

    UIElement* buttons = ui_tools::placeInParent(ui_lib::empty::create(
        "Buttons", glm::vec2(skin->getSize().x - 24.0f, 90.0f), glm::vec2(0.0f, 238.0f)));
    buttons->setZOrder(10);
    ui_tools::clearParents();
    if (_needButtons())
        _updateButtons();
    _updateCard();
    _updateContent(true);
    _updateSlots();
    _updateContent(false);
}

UIElement* UnitInfoPopup::_createTopButton(const char* icon, const char* name, float along,
                                           void (UnitInfoPopup::*click)()) {
    UIElement* button = ui_tools::placeInParent(ui_lib::button::createTabIconBase(
        ui_lib::button::TabSize::Size0, ui_lib::button::TabSide::Side0,
        [alive = getLivenessToken(), this, click] {
            if (!alive.expired())
                (this->*click)();
        },
        icon, name, along));
    mTopButtons.push_back(button);
    return button;
}

void UnitInfoPopup::_createInnerTab(InnerTabType tab, const glm::vec2& pos) {
    UIElement* button = ui_lib::button::createShortColor3(
        [alive = getLivenessToken(), this, tab] {
            if (alive.expired())
                return;
            mInnerTab = tab;
            _updateContent(false);
        },
        pos);
    UIElement* label = ui_lib::button::setText(tab == InnerTabType::Abilities ? "IDS_UNITS_INFO_TAB_ABILITIES"
                                                                              : "IDS_UNITS_INFO_TAB_STATS",
                                               Font::Size::S17, button, 2);
    if (label)
        label->setPos(glm::vec2(0.0f, 5.0f), true);
    UIPButton* prop = button->getProp<UIPButton>();
    prop->setStateInfo(UIPButton::State::Normal, "button_short_panel", glm::vec2(0.0f), glm::vec2(1.0f),
                       0xFF6C7D86u);
    for (const auto state : {UIPButton::State::Pressed, UIPButton::State::Disabled})
        prop->setStateInfo(state, "button_short_panel", glm::vec2(0.0f, 5.0f), glm::vec2(1.0f), 0xFF00CCFFu);
    prop->setTouchFlag(true);
    prop->setGroup(kTabGroup);
    button->setZOrder(1);
    prop->setSelected(tab == mInnerTab);
    ui_tools::placeInParent(button);
}

void UnitInfoPopup::_onShowAnimFinished() {
    video_ads::ui::lib::tryShowMegaForceAd(false, nullptr, false);
}

// ---- Top buttons

void UnitInfoPopup::_updateLockIcon() {
    const std::shared_ptr<const Unit> unit = _unit();
    UIElement* icon = mTopButtons.empty() ? nullptr : mTopButtons.front()->getChild("_icon");
    if (!_needLockButton() || !unit || !icon)
        return;
    icon->getProp<UIPImage>()->setMaterial(unit->isLocked() ? "button_icon_lock" : "button_icon_unlock",
                                           true);
}

void UnitInfoPopup::_updateFireButton() {
    if (!_needFireButton() || mTopButtons.empty())
        return;
    const std::shared_ptr<const Unit> unit = _unit();
    const Unit::Tier tier = unit ? unit->getTier() : Unit::Tier::Common;
    mTopButtons.back()->setVisible(static_cast<int>(tier) < 1);
}

void UnitInfoPopup::_toggleLock() {
    const std::shared_ptr<const Unit> unit = _unit();
    api::UnitsLogic* logic = api::UnitsLogic::get();
    if (!unit || !logic)
        return;
    const bool wasLocked = unit->isLocked();
    logic->setUnitLocked(mUnitUID, !wasLocked);
    toast(wasLocked ? "IDS_UNITS_INFO_NOTIFY_AFTER_UNLOCK" : "IDS_UNITS_INFO_NOTIFY_AFTER_LOCK");
    tolmar_fmod::playEvent(unit->isLocked() ? "Unit_Lock" : "Unit_Unlock");
    _updateLockIcon();
}

void UnitInfoPopup::_reset() {
    const std::shared_ptr<Unit> unit = PlayerProfile::getUnit(mUnitUID, false);
    if (!unit)
        return;
    if (unit->isLocked()) {
        toast("IDS_UNITS_INFO_NOTIFY_AFTER_LOCK");
    } else if (unit->getLevel() == 1) {
        toast("IDS_UNITS_INFO_NOTIFY_CANT_RESET_FIRST_LEVEL");
    } else {
        PopupPage::show(UnitResetPopup::getPageName(),
                        Params(UnitResetPopup::PopupParam{0, unit.get(), nullptr}), nullptr);
    }
}

void UnitInfoPopup::_fire() {
    const std::shared_ptr<Unit> unit = PlayerProfile::getUnit(mUnitUID, false);
    if (!unit)
        return;
    const rating_arena::api::RatingArenaBattleLogic* arena = rating_arena::api::RatingArenaBattleLogic::get();
    if (unit->isLocked()) {
        toast("IDS_UNITS_INFO_NOTIFY_FIRE_LOCKED_UNIT");
    } else if (arena && !arena->canConsumeUnit(mUnitUID)) {
        toast("IDS_CAMPAIGN_FACTION_REINFORCEMENT_UNIT_UNAVAILABLE");
    } else {
        PopupPage::show(UnitResetPopup::getPageName(),
                        Params(UnitResetPopup::PopupParam{1, unit.get(), nullptr}), nullptr);
    }
}

// ---- Card, title and arrows

void UnitInfoPopup::_updateArrows() {
    const UnitsInventoryList* inventory = _inventoryPopup();
    if (!inventory)
        return;
    if (UIElement* left = getRoot()->getChild("Left"))
        left->setSaturation(inventory->getPrevUid(mUnitUID) ? 1.0f : 0.0f, true);
    if (UIElement* right = getRoot()->getChild("Right"))
        right->setSaturation(inventory->getNextUid(mUnitUID) ? 1.0f : 0.0f, true);
}

void UnitInfoPopup::_switchUnit(lib::DirectionType direction) {
    const UnitsInventoryList* inventory = _inventoryPopup();
    if (!inventory)
        return;
    const uint32_t uid = direction == lib::DirectionType::Right ? inventory->getNextUid(mUnitUID)
                                                                : inventory->getPrevUid(mUnitUID);
    const std::shared_ptr<Unit> next = uid ? PlayerProfile::getUnit(uid, false) : nullptr;
    if (!next)
        return;
    _setUnit(next.get());
    if (_needButtons())
        _updateButtons();
    _updateLockIcon();
    _updateFireButton();
    _updateCard();
    _updateContent(true);
    _updateSlots();
    _updateArrows();
}

void UnitInfoPopup::_updateCard() {
    UIElement* paper = _paper();
    if (!paper)
        return;
    for (const char* old : {"Header", "UnitCard", "Targeting"})
        destroyChild(paper, old);
    const std::shared_ptr<const Unit> unit = _unit();
    if (!unit)
        return;
    ui_tools::clearParents();
    ui_tools::pushParent(paper);
    const lib::UnitInfo info(unit.get());
    const unsigned tier = static_cast<unsigned>(info.tier);
    UIElement* header = ui_lib::header::create(paper, [info, tier](UIElement* text) {
        const std::string title = localization_tool::getLocalizedName(info.name) +
                                  " <clr:" + lib::getRarityColorTag(tier) + ">(" +
                                  localization_tool::getLocalizedTierName(tier) + ")</clr>";
        ui_tools::changeText(text, title.c_str());
    });
    ui_tools::placeInParent(header);
    if (UIElement* text = header->findChild("Text")) {
        UIElement* look =
            ui_lib::button::look([info] { PopupPage::show("UnitPresentationPopup", Params(info), nullptr); },
                                 glm::vec2(-20.0f, -4.0f));
        look->getProp<UIPButton>()->setTouchPadding(glm::vec2(12.0f));
        look->setAlign(5);
        look->getProp<UIPButtonLock>()->lockUntil(kLookButtonStep);
        text->addChild(look);
    }
    const bool smartArmy =
        battle::api::remoteConfig(kExperimentsConfig).getElemByPath("vyx.smart_army").getBool(false);
    if (smartArmy) {
        ui_tools::placeInParent(lib::card(unit.get(), true, 0.8f, glm::vec2(-281.0f, -10.0f)));
        ui_tools::placeInParent(lib::targetingInfo(Unit::getTypeByName(info.name), info.name,
                                                   glm::vec2(-281.0f, 183.0f), glm::vec2(214.0f, 70.0f)));
    } else {
        ui_tools::placeInParent(lib::card(unit.get(), true, 1.0f, glm::vec2(-291.0f, 27.0f)));
    }
    ui_tools::clearParents();
}

// ---- Content and slots

void UnitInfoPopup::_updateContent(bool keepButtons) {
    _updateSimpleContent(keepButtons);
    const std::shared_ptr<const Unit> unit = _unit();
    if (!unit || !_isUpgradable() || mInnerTab != InnerTabType::Stats ||
        unit->getLevel() >= Unit::cfg_MaxLevel(Unit::getMaxTier(unit->getName())))
        return;
    _forEachAttributeRow([](UIElement* row, unsigned int) {
        if (UIElement* gain = row->getChild("TextAddValue"))
            gain->setVisible(true);
    });
}

void UnitInfoPopup::_updateSimpleContent(bool keepButtons) {
    UIElement* paper = _paper();
    UIElement* params = paper ? paper->getChild("Params") : nullptr;
    if (!params)
        return;
    destroyChild(paper, "OverallPower");
    params->removeAllChildren(true);
    const std::shared_ptr<const Unit> unit = _unit();
    if (!unit)
        return;
    const lib::UnitInfo info(unit.get());
    paper->addChild(lib::overallPower(info, glm::vec2(-105.0f, 183.0f), mPowerScale));
    UIElement* gradient = ui_lib::image::create("gradient", glm::vec2(0.0f));
    gradient->getProp<UIPImage>()->setColor(0xFFFFD24Au);
    gradient->setSize(params->getSize());
    gradient->setPos(glm::vec2(0.0f, -3.0f), true);
    params->addChild(gradient);
    if (mInnerTab == InnerTabType::Stats) {
        UIElement* all =
            ui_lib::button::info([info] { PopupPage::show("UnitAllAttributesPopup", Params(info), nullptr); },
                                 glm::vec2(145.0f, -147.0f));
        all->setZOrder(6);
        all->getProp<UIPButton>()->setTouchPadding(glm::vec2(12.0f));
        params->addChild(all);
        params->addChild(lib::attributesList(info, 0, false, glm::vec2(-153.0f, -160.0f), 4.0f));
    } else {
        params->addChild(lib::unitPentagram(info.name, glm::vec2(0.0f, -50.0f), 0.66f, 0.66f));
        params->addChild(
            ui_lib::line::create(glm::vec2(316.0f, 2.0f), glm::vec2(0.0f, 62.0f), 0xFFD4CBB1u, 0.3f));
        params->addChild(lib::abilitiesList(info, glm::vec2(0.0f, 113.0f), false, 85.0f));
    }
    if (!_isUpgradable() || !_needButtons())
        return;
    const api::UnitLevelUpLogic* logic = api::getUnitLevelUpLogic();
    const LevelUpResult check = logic ? logic->canLevelUp(mUnitUID, 1) : LevelUpResult::MaxLevelReached;
    if (check == LevelUpResult::Ok || check == LevelUpResult::NotEnoughResources)
        _updateUpgradeCost();
    else if (!keepButtons)
        _updateButtons();
}

void UnitInfoPopup::_forEachAttributeRow(const std::function<void(UIElement*, unsigned int)>& visit) const {
    UIElement* list = getRoot() ? getRoot()->getChildByPath("Skin.Paper.Params.AttributesList") : nullptr;
    if (!list || !visit)
        return;
    unsigned int index = 0;
    for (UIElement* row = list->getFirstChild(); row; row = row->getNext()) {
        const UIPCustomData* data = row->findProp<UIPCustomData>();
        if (data && data->getDataType() == UIPCustomData::Type::Int2)
            visit(row, index++);
    }
}

void UnitInfoPopup::_updateSlots() {
    UIElement* paper = _paper();
    if (!paper)
        return;
    destroyChild(paper, "Slots");
    if (const std::shared_ptr<const Unit> unit = _unit())
        paper->addChild(lib::unitSlots(unit.get(), _isSlotsInteractive(), glm::vec2(-90.0f, -115.0f)));
}

// ---- Events

void UnitInfoPopup::onEvent(unsigned short id, void* param) {
    const uint32_t uid = uidOf(param);
    if (id == 179 || id == 181) {
        closeImmediately();
        return;
    }
    if (!_unit()) {
        // The unit went with a change this popup was not told of.
        closeImmediately();
        return;
    }
    _onUnitEvent(id, uid);
}

void UnitInfoPopup::_onUnitEvent(unsigned short id, uint32_t uid) {
    switch (id) {
    case 178: {
        if (uid != mUnitUID)
            return;
        const api::UnitLevelUpLogic* logic = api::getUnitLevelUpLogic();
        if (!logic || !logic->isWithinMaxLevel(mUnitUID, 1)) {
            _stopLevelUpHold(false);
            if (_needButtons())
                _updateButtons();
        }
        _updateCard();
        _startLevelUpFirstFX();
        if (mHasUpgradeNotification && (!logic || logic->canLevelUp(mUnitUID, 1) != LevelUpResult::Ok)) {
            mHasUpgradeNotification = false;
            destroyChild(getRoot()->getChildByPath("Skin.Buttons"), "UpgradeButtonNotification");
        }
        return;
    }
    case 180:
        if (uid != mUnitUID)
            return;
        _updateCard();
        _updateContent(false);
        _updateSlots();
        if (_needButtons()) {
            _updateButtons();
            _updateUpgradeCost();
        }
        return;
    case 184:
    case 185:
        if (uid != mUnitUID)
            return;
        break;
    case 199:
    case 200:
    case 250:
    case 273:
    case 274:
        if (!_wearsItem(id, uid))
            return;
        break;
    default:
        return;
    }
    _updateContent(false);
    _updateSlots();
}

bool UnitInfoPopup::_wearsItem(unsigned short id, uint32_t itemUid) const {
    const std::shared_ptr<const Unit> unit = _unit();
    if (!unit || itemUid == 0)
        return false;
    if (id == 199 || id == 200) {
        const std::shared_ptr<gameAPI::Medal> medal = PlayerProfile::getInventory().getMedal(itemUid);
        return medal && unit->getMedalUid(medal->getSlot()) == itemUid;
    }
    const std::shared_ptr<gameAPI::Equip> equip = PlayerProfile::getInventory().getEquip(itemUid);
    return equip && equip->getSlot() != kNoSlot && unit->getEquipUid(equip->getSlot()) == itemUid;
}

// ---- Quest markers

bool UnitInfoPopup::_updateQuestsMarkers() {
    UIElement* root = getRoot();
    if (!root)
        return false;
    bool placed = false;
    for (const ui_quests_markers::Info& info : ui_quests_markers::getMarkersForPage(getName().c_str())) {
        if (info.kind == 0) {
            UIElement* target = info.elementPath.empty() ? nullptr : findByPathOrName(root, info.elementPath);
            if (!target)
                continue;
            ui_quests_markers::createMarkerElem(info.id, root, target, info.drawOrder, info.clickType);
            if (std::find(mTopButtons.begin(), mTopButtons.end(), target) != mTopButtons.end())
                if (UIElement* hand = ui_quests_markers::findHand(target))
                    hand->setPos(hand->getPos() + glm::vec2(kTopButtonMarkerShift, 0.0f), true);
            placed = true;
        } else if (info.kind == lib::kUnitTargetMarker) {
            const lib::QuestTarget target = lib::questTarget(info);
            if (UIElement* slot = _findTargetSlot(target.type, target.first))
                ui_quests_markers::createMarkerElem(info.id, root, slot, kMarkerDrawOrder,
                                                    ui_quests_markers::ClickNone);
        }
    }
    return placed;
}

UIElement* UnitInfoPopup::_findTargetSlot(uint32_t type, uint32_t firstParam) const {
    using lib::WornList;
    const std::shared_ptr<const Unit> unit = _unit();
    UIElement* root = getRoot();
    if (!unit)
        return nullptr;
    const lib::WornListOf lists = lib::wornList;
    const auto equipSlot = [root](uint32_t uid) -> UIElement* {
        const std::shared_ptr<gameAPI::Equip> equip = PlayerProfile::getInventory().getEquip(uid);
        if (!equip || equip->getSlot() == kNoSlot)
            return nullptr;
        return root->findChild(lib::getEquipSlotElemName(static_cast<int>(equip->getSlot())));
    };
    const auto medalSlot = [root](uint32_t uid) -> UIElement* {
        const std::shared_ptr<gameAPI::Medal> medal = PlayerProfile::getInventory().getMedal(uid);
        return medal ? root->findChild(lib::getMedalSlotElemName(static_cast<int>(medal->getSlot())))
                     : nullptr;
    };
    switch (type) {
    case 0:
        for (const uint32_t uid :
             lib::wornListOr(lists, mUnitUID, WornList::ModifiableEquips, WornList::Equips))
            if (UIElement* slot = equipSlot(uid))
                return slot;
        return nullptr;
    case 4: {
        const std::vector<uint32_t> equips =
            lib::wornListOr(lists, mUnitUID, WornList::UpgradableEquips, WornList::Equips);
        return equips.empty() ? nullptr : equipSlot(equips.front());
    }
    case 1:
    case 2: {
        const WornList primary = type == 1 ? WornList::UpgradableMedals : WornList::RisableMedals;
        const std::vector<uint32_t> medals = lib::wornListOr(lists, mUnitUID, primary, WornList::Medals);
        return medals.empty() ? nullptr : medalSlot(medals.front());
    }
    case 3: {
        std::shared_ptr<gameAPI::Medal> best;
        for (const uint32_t uid : lists(mUnitUID, WornList::RisableMedals)) {
            const std::shared_ptr<gameAPI::Medal> medal = PlayerProfile::getInventory().getMedal(uid);
            if (!medal)
                continue;
            if (static_cast<uint32_t>(medal->getTier()) >= firstParam)
                break;
            if (!best || medal->getTier() >= best->getTier())
                best = medal;
        }
        return best ? medalSlot(best->getUID()) : nullptr;
    }
    default:
        return nullptr;
    }
}

} // namespace units_logic::ui
