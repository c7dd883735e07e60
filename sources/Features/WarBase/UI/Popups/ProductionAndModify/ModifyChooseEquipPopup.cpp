#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ModifyChooseEquipPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Features/EquipLogic/Api/EquipLogic.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <vector>

namespace war_base::ui {
namespace {

using equip_logic::api::EquipLogic;
using gameAPI::Unit;
namespace equip_lib = equip_logic::ui::lib;

constexpr const char* kTabGroup = "ModifyChooseEquipTabs";
constexpr int kSlots = 4;
constexpr float kFirstCardX = -134.0f;
constexpr float kCardStep = 126.0f;
constexpr float kRowStep = 125.0f;

std::shared_ptr<gameAPI::Equip> modifiableAt(const Unit& unit, int slot) {
    std::shared_ptr<gameAPI::Equip> equip = unit.getEquip(static_cast<Unit::EquipSlot>(slot));
    return equip && EquipLogic::hasModificationPrice(equip->getTier()) ? equip : nullptr;
}

bool wearsModifiable(const Unit& unit) {
    for (int slot = 0; slot < kSlots; ++slot)
        if (modifiableAt(unit, slot))
            return true;
    return false;
}

UIElement* widened(UIElement* button) {
    if (UIPButton* prop = button->getProp<UIPButton>())
        prop->setTouchPadding({5.0f, 5.0f});
    return button;
}

} // namespace

bool ModifyChooseEquipPopup::_validateCreationParam(Params& params) {
    if (params.holds<OnChoose>())
        mOnChoose = params.getValue<OnChoose>();
    return true;
}

void ModifyChooseEquipPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create({784.0f, 593.0f}, glm::vec2(0.0f), 2));
    _createScreenBtn(nullptr);
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_BUILDINGS_MODIFY_CHOOSE_EQUIP_TITLE"));

    UIPButton::createGroup(kTabGroup);
    const auto tab = [alive = getLivenessToken(), this](Unit::Type type) {
        return [alive, this, type] {
            if (!alive.expired())
                _updateContent(type);
        };
    };
    UIElement* all = ui_tools::placeInParent(
        ui_lib::button::createTabWithText("IDS_COMMON_ALL", tab(Unit::Type::Num), kTabGroup, -117.0f));
    all->getProp<UIPButton>()->setSelected(true);
    ui_tools::placeInParent(ui_lib::button::createTabWithIcon("icon_unit_type_infantry",
                                                              tab(Unit::Type::Infantry), kTabGroup, -40.0f));
    ui_tools::placeInParent(
        ui_lib::button::createTabWithIcon("icon_unit_type_tank", tab(Unit::Type::Tank), kTabGroup, 37.0f));
    ui_tools::placeInParent(ui_lib::button::createTabWithIcon("icon_unit_type_artillery",
                                                              tab(Unit::Type::Artillery), kTabGroup, 114.0f));
    ui_tools::placeInParent(ui_lib::scroller::createVertical("Scroller", {747.0f, 458.0f}, {0.0f, 23.0f}));
    ui_tools::clearParents();
    _updateContent(Unit::Type::Num);
}

void ModifyChooseEquipPopup::_updateContent(Unit::Type type) {
    // Rows leave the list without being destroyed, for the next tab.
    for (const auto& [uid, row] : mItems) {
        if (row->getParent())
            row->getParent()->removeChild(row);
        getRoot()->addChild(row);
        row->setHidden(true, 0);
    }
    UIElement* scroller = getRoot()->getChildByPath("Skin.Paper.Scroller");
    UIPScroller* list = scroller ? scroller->getProp<UIPScroller>() : nullptr;
    if (!list)
        return;
    list->clear(false);
    std::vector<std::shared_ptr<Unit>> units =
        PlayerProfile::getUnitsInventory().getUnitsIf([type](const std::shared_ptr<Unit>& unit) {
            return (type == Unit::Type::Num || Unit::getTypeByName(unit->getName()) == type) &&
                   wearsModifiable(*unit);
        });
    std::map<uint32_t, uint32_t> powers;
    for (const auto& unit : units)
        powers[unit->getUID()] = unit->getPower();
    std::sort(units.begin(), units.end(), [&powers](const auto& a, const auto& b) {
        if (a->getTier() != b->getTier())
            return a->getTier() > b->getTier();
        if (powers[a->getUID()] != powers[b->getUID()])
            return powers[a->getUID()] > powers[b->getUID()];
        return a->getName() < b->getName();
    });
    float y = 10.0f;
    for (const auto& unit : units) {
        UIElement* row = _getItem(unit->getUID());
        if (row->getParent())
            row->getParent()->removeChild(row);
        row->setPos({0.0f, y}, true);
        row->setHidden(false, 0);
        ui_tools::setAlign(row, UIElement::Align::TopCenter);
        ui_tools::setAnchor(row, UIElement::Anchor::TopCenter);
        list->addElement(row);
        y += kRowStep;
    }
    list->updateContent();
}

UIElement* ModifyChooseEquipPopup::_getItem(uint32_t unitUid) {
    UIElement*& row = mItems[unitUid];
    if (!row)
        row = _createItem(unitUid);
    return row;
}

UIElement* ModifyChooseEquipPopup::_createItem(uint32_t unitUid) {
    UIElement* row = ui_lib::empty::create("Empty", {114.0f, 114.0f}, glm::vec2(0.0f));
    const std::shared_ptr<Unit> unit = PlayerProfile::getUnit(unitUid, true);
    if (!unit)
        return row;
    UIElement* card = units_logic::ui::lib::card(unit.get(), true, 0.3f, {-273.0f, 0.0f});
    if (UIPButton* button = card->getProp<UIPButton>())
        button->setClickCallback([unit] { PopupPage::show("UnitEnemyInfoPopup", Params(unit), nullptr); });
    row->addChild(widened(card));
    row->addChild(ui_lib::line::create({30.0f, 2.0f}, {-211.0f, 0.0f}, 14140579u, 1.0f));
    float x = kFirstCardX;
    int places = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::shared_ptr<gameAPI::Equip> equip = modifiableAt(*unit, slot);
        if (!equip)
            continue;
        UIElement* piece = equip_lib::card(equip_lib::EquipInfo(equip.get()), false, 0.4f, {x, 0.0f},
                                           static_cast<int>(equip->getCount()));
        const uint32_t equipUid = equip->getUID();
        piece->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this, equipUid] {
            if (!alive.expired())
                _onEquipChosen(equipUid);
        });
        row->addChild(widened(piece));
        x += kCardStep;
        ++places;
    }
    for (; places < kSlots; ++places, x += kCardStep) {
        UIElement* empty = ui_lib::image::create("Placeholder", "icon_equip_card_bkg_crude", {x, 0.0f}, 0.4f);
        empty->getProp<UIPImage>()->setColor(0xFF000000u);
        empty->setAlpha(0.1f, false);
        row->addChild(empty);
    }
    return row;
}

void ModifyChooseEquipPopup::_onEquipChosen(uint32_t equipUid) {
    const std::shared_ptr<gameAPI::Equip> equip = PlayerProfile::getEquip(equipUid);
    if (!equip)
        return;
    if (equip->isModifiedWithEmblem()) {
        InGameNotification::show(ui_tools::localize("IDS_EQUIPS_ALREADY_MODIFIED"));
        return;
    }
    if (mOnChoose)
        mOnChoose(equipUid);
    _close();
}

void ModifyChooseEquipPopup::_onClose() {
    for (const auto& [uid, row] : mItems)
        UIElement::destroyElement(row);
    mItems.clear();
    PopupPage::_onClose();
}

} // namespace war_base::ui
