// The selection rules: which card touches are taps, what a tap places or
// removes in each mode, the refusals, the sounds, and the VYX long press.
#include "sources/Features/Battle/UI/BattlePageUnits.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/UI/BattlePageBase.h"
#include "sources/Features/Battle/View/BattleUnitSlots/BattleUnitSlotsView.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/UnitsLogic/UI/Popups/UnitEnemyInfoParams.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cmath>

namespace battle::ui {

namespace {

using api::Battlefield;
using gameAPI::Unit;
constexpr int kVYX = 3;
constexpr size_t kTypeLimit = 2;
constexpr size_t kUnitsLimit = 6;

// The tap limits, from the logical screen height.
struct TapLimits {
    float x;
    float y;
    TapLimits() {
        const float height = render::get()->getScreenSize().y;
        x = 0.015f * height;
        y = 0.03f * height * 4.0f;
    }
};

// The touch's moves: horizontal in the upper, vertical in the lower half.
glm::vec2 dragMove(uint64_t param) {
    const auto packed = uint32_t(param);
    return {float(int16_t(packed >> 16)), float(int16_t(packed & 0xFFFFu))};
}

void toast(const char* key) {
    InGameNotification::show(ui_tools::localize(key));
}

api::BattleUnitSlotsBase* unitSlots() {
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    return battlefield ? battlefield->getUnitSlots() : nullptr;
}

} // namespace

// ---- Card events

bool BattlePageUnits::_onUnitCardEvent(const gameAPI::EquippedUnitWithState* unit, unsigned propType,
                                       unsigned code, uint64_t param) {
    const TapLimits limits;
    if (mVYXLayout && propType == UIPButton::kType) {
        if (code == UIPButton::Press) {
            mPressedUnit = unit;
            mPressTime = 0.0f;
        } else if (code == UIPButton::Released) {
            mPressedUnit = nullptr;
        }
    }
    const int mode = mPage->_getCardGestureMode();
    switch (code) {
    case UIPButton::Press:
        if (mode != 0)
            mCardShift = glm::vec2(0.0f);
        return false;
    case UIPButton::DragMove: {
        if (mode == 0)
            return false;
        const glm::vec2 move = dragMove(param);
        mCardShift.x += std::abs(move.x);
        mCardShift.y -= move.y;
        mDropSlot = nullptr;
        return true;
    }
    case UIPButton::Released:
        if (mode == 1)
            return true;
        if (mode == 0 || (mCardShift.x < limits.x && mCardShift.y < limits.y)) {
            _onUnitCardTap(unit, false);
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool BattlePageUnits::_onCommanderCardEvent(const std::shared_ptr<gameAPI::Commander>& commander,
                                            unsigned code, uint64_t param) {
    const TapLimits limits;
    switch (code) {
    case UIPButton::Press:
        mCardShift = glm::vec2(0.0f);
        return false;
    case UIPButton::DragMove: {
        const glm::vec2 move = dragMove(param);
        mCardShift.x += std::abs(move.x);
        mCardShift.y -= move.y;
        return true;
    }
    case UIPButton::Released:
        if (mCardShift.x < limits.x && mCardShift.y < limits.y) {
            _onCommanderCardTap(commander, false);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// ---- Taps

void BattlePageUnits::_onUnitCardTap(const gameAPI::EquippedUnitWithState* unit, bool /*fromTutorial*/) {
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    api::BattleUnitSlotsBase* slots = unitSlots();
    if (!unit || !view::getBattlefieldView() || !slots)
        return;
    const bool placed = slots->findSlotOfUnit(Team::Left, unit->getUnit()) != nullptr;
    // A page that keeps its lineup leaves a placed unit's card as it is.
    if (placed && !mPage->_canSetSlotUnit(nullptr))
        return;
    bool selected = true;
    if (placed) {
        slots->removeUnit(Team::Left, unit->getUnit());
        _noteTakenOut(unit->getUnit().getUID(), true);
        _refreshSlots();
        selected = false;
    } else if (battlefield->hasUnitWithName(unit->getUnit().getName(), int(Team::Left))) {
        toast("IDS_BATTLE_BEFORE_BATTLE_DUPLICATED_UNIT");
        selected = false;
    } else {
        if (mPage->getModeType() == kVYX)
            _makeRoomForType(*unit);
        if (slots->addUnit(Team::Left, &unit->getUnit())) {
            _noteTakenOut(unit->getUnit().getUID(), false);
            _refreshSlots();
        } else {
            toast("IDS_BATTLE_BEFORE_BATTLE_ALL_SLOTS_FILLED");
        }
    }
    mPage->_onArmyChanged(Team::Left);
    _updateMarkers();
    tolmar_fmod::playEvent(selected ? "Global_Unit_Select" : "Global_Unit_Deselect");
}

// The VYX limit of units of one type (of any type with the config): the
// weakest counted unit, the earliest on a tie, leaves first.
void BattlePageUnits::_makeRoomForType(const gameAPI::EquippedUnitWithState& unit) {
    api::BattleUnitSlotsBase* slots = unitSlots();
    const bool anyType = api::vyx_current_battle_context::isTwoPlusUnitsOfSameTypeAllowed();
    const Unit::Type type = Unit::getTypeByName(unit.getUnit().getName());
    const size_t limit = anyType ? kUnitsLimit : kTypeLimit;
    size_t counted = 0;
    const Unit* weakest = nullptr;
    uint32_t weakestPower = 0;
    const gameAPI::Squad& squad = api::BattleContext::get()->getSquad(Team::Left);
    for (const api::BattleUnitSlot& slot : slots->getSlots(Team::Left)) {
        // The squad's own record, as the strip weighs it.
        const gameAPI::EquippedUnitWithState* placed =
            slot.getUnit() ? squad.getUnit(slot.getUnit()->getUnit().getUID()) : nullptr;
        if (!placed || (!anyType && Unit::getTypeByName(placed->getUnit().getName()) != type))
            continue;
        ++counted;
        const uint32_t power = placed->getUnit().getPower();
        if (!weakest || power < weakestPower) {
            weakest = &placed->getUnit();
            weakestPower = power;
        }
    }
    if (counted >= limit && weakest)
        slots->removeUnit(Team::Left, *weakest);
}

bool BattlePageUnits::_onCommanderCardTap(std::shared_ptr<gameAPI::Commander> commander,
                                          bool /*fromTutorial*/) {
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (!commander || !view::getBattlefieldView() || !battlefield)
        return false;
    bool placed = false;
    bool twin = false;
    for (const Battlefield::CommanderSlot& slot : battlefield->getCommanderSlots(Team::Left)) {
        if (const std::shared_ptr<gameAPI::Commander> held = slot.getCommander()) {
            placed = placed || held->getUID() == commander->getUID();
            twin = twin || (held->getUID() != commander->getUID() && held->getName() == commander->getName());
        }
    }
    bool result = false;
    if (twin && !placed)
        toast("IDS_COMMANDERS_BATTLE_DUPLICATED");
    if (twin) {
        result = false;
    } else if (placed) {
        battlefield->removeCommander(Team::Left, *commander);
    } else {
        if (!battlefield->addCommander(Team::Left, commander))
            toast("IDS_BATTLE_BEFORE_BATTLE_ALL_SLOTS_FILLED");
        result = true;
    }
    mPage->_onArmyChanged(Team::Left);
    _updateMarkers();
    tolmar_fmod::playEvent(result ? "Global_Unit_Select" : "Global_Unit_Deselect");
    return result;
}

void BattlePageUnits::_setSlotUnit(Team team, api::BattleUnitSlot* slot,
                                   const gameAPI::EquippedUnitWithState* unit) {
    api::BattleUnitSlotsBase* slots = unitSlots();
    if (slots && slot && mPage->_canSetSlotUnit(unit))
        slots->setUnit(team, *slot, unit ? &unit->getUnit() : nullptr);
}

void BattlePageUnits::_refreshSlots() {
    if (view::BattlefieldView* battleView = view::getBattlefieldView())
        if (view::BattleUnitSlotsView* slotsView = battleView->getUnitSlotsView())
            slotsView->refresh();
}

// ---- The long press

void BattlePageUnits::update(float dt) {
    if (!mPressedUnit)
        return;
    mPressTime += dt;
    if (mPressTime <= kLongPress)
        return;
    const UnitList units = _filteredUnits(UnitsFilterType(mCurrentFilter));
    const auto found = std::find(units.begin(), units.end(), mPressedUnit);
    units_logic::ui::UnitEnemyInfoParams::PopupParam param;
    for (const gameAPI::EquippedUnitWithState* unit : units)
        param.units.push_back(&unit->getUnit());
    param.index = found == units.end() ? 0 : int32_t(found - units.begin());
    mPressedUnit = nullptr;
    PopupPage::show(units_logic::ui::UnitEnemyInfoParams::getPageName(), Page::Params(param), nullptr);
}

} // namespace battle::ui
