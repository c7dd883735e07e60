// The drag of placed squads between unit slots before the battle, with its
// live preview; a tap takes the player's squad out or shows an enemy's
// tooltip.
#include "sources/Features/Battle/UI/BattlePageUnits.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/KRU/BattleUnitSlots/KRUBattleUnitSlots.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/UI/BattlePageBase.h"
#include "sources/Features/Battle/UI/BattleUnitTooltip.h"
#include "sources/Features/Battle/View/BattleUnitSlots/BattleUnitSlotsView.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"

namespace battle::ui {

namespace {

using api::Battlefield;
using api::BattleUnitSlot;

// The touch kinds.
constexpr uint32_t kBegan = 0, kMoved = 1, kEnded = 2;
// The unit slot view's states of a slot.
constexpr int kNormal = 0, kDragSource = 1, kDropTarget = 2;
// Squared battlefield distance a finger moves before the copy shows.
constexpr float kCopyDistance = 20.0f;
// The fields of events 3 (where a squad stands) and 8 (its health).
constexpr unsigned kMoveX = 16, kMoveY = 20, kMoveMoving = 24, kHealth = 16;

glm::vec2 touchPoint(const InputEvent& touch) {
    return touch.changed.count > 0 ? touch.changed.positions[0] : glm::vec2(0.0f);
}

// A screen point on the battlefield: x along the road, y across it.
glm::vec2 toField(const InputEvent& touch) {
    glm::vec2 point = touchPoint(touch);
    return view::params::toBattle(view::params::screenToField(point));
}

view::BattleUnitSlotsView* slotsView() {
    view::BattlefieldView* battleView = view::getBattlefieldView();
    return battleView ? battleView->getUnitSlotsView() : nullptr;
}

BattleUnitSlot* slotAt(const InputEvent& touch, bool nearest) {
    view::BattleUnitSlotsView* slots = slotsView();
    return slots ? slots->findSlot(touchPoint(touch), nearest) : nullptr;
}

void setSlotState(const BattleUnitSlot* slot, int state) {
    if (view::BattleUnitSlotsView* slots = slotsView(); slots && slot)
        slots->setHighlight(slot, state);
}

unsigned healthOf(const api::BattleUnit& unit) {
    return unsigned(unit.getHealthPercentInt());
}

} // namespace

view::SquadView* BattlePageUnits::_squadViewOf(const BattleUnitSlot* slot) const {
    view::BattlefieldView* battleView = view::getBattlefieldView();
    const api::BattleUnit* unit = slot ? slot->getBattleUnit() : nullptr;
    return battleView && unit ? battleView->findSquadView(unit->getUID()) : nullptr;
}

view::SquadView* BattlePageUnits::_copySquad(const view::SquadView& squad) const {
    const api::BattleUnit* unit = nullptr;
    if (Battlefield* battlefield = Battlefield::findDefaultInstance())
        unit = battlefield->getBattleUnit(int(squad.getUid()));
    if (!unit)
        return nullptr;
    const gameAPI::Unit& record = unit->getUnit();
    auto* copy =
        new view::SquadView(0.0f, squad.getUid(), record.getName(), record.getTier(), record.getLevel(),
                            squad.getTeam(), squad.getAngle(), healthOf(*unit), nullptr, 0, nullptr);
    BattleEvent health(BattleEvent::UnitHealth, int32_t(squad.getUid()), int32_t(squad.getUid()), 0.0f);
    health.set<int32_t>(kHealth, int32_t(healthOf(*unit)));
    copy->onBattleEvent(health);
    return copy;
}

void BattlePageUnits::_moveSquad(view::SquadView& squad, const glm::vec2& fieldPoint) {
    BattleEvent move(BattleEvent::UnitMove, int32_t(squad.getUid()), int32_t(squad.getUid()), 0.0f);
    move.set<float>(kMoveX, fieldPoint.x);
    move.set<float>(kMoveY, fieldPoint.y);
    move.set<uint8_t>(kMoveMoving, 0);
    squad.onBattleEvent(move);
}

void BattlePageUnits::_afterTeamChange() {
    tolmar_fmod::playEvent("Global_Unit_Select");
    _refreshSlots();
    mPage->_onArmyChanged(Team::Left);
    _updateMarkers();
}

bool BattlePageUnits::onInput(InputEvent& touch) {
    if (!mDragSource) {
        if (touch.kind == kBegan) {
            if (BattleUnitSlot* slot = slotAt(touch, false)) {
                _switchToTab(UCTabTypes::Units);
                if (view::SquadView* squad = _squadViewOf(slot)) {
                    mDragSource = slot;
                    mDragStarted = false;
                    mDragStart = toField(touch);
                    mCardShift.y = view::params::toBattle(squad->getPosition()).y - mDragStart.y;
                }
            }
            if (mPage->_onDragInput(touch))
                return false;
        }
        mDropSlot = nullptr;
        return true;
    }
    if (touch.kind == kMoved) {
        _onDragMove(touch);
        return false;
    }
    if (touch.kind == kEnded) {
        _onDragEnd(&touch);
        return false;
    }
    return true;
}

bool BattlePageUnits::_onDragMove(InputEvent& touch) {
    if (mDragSource->team == Team::Right || !mDragSource->getBattleUnit())
        return false;
    if (!mDragStarted) {
        setSlotState(mDragSource, kDragSource);
        _refreshSlots();
        mDragStarted = true;
    }
    const glm::vec2 point = toField(touch);
    const glm::vec2 moved = point - mDragStart;
    if (!mDragCopy && moved.x * moved.x + moved.y * moved.y <= kCopyDistance)
        return true;
    const float offset = mCardShift.y;
    if (view::SquadView* squad = _squadViewOf(mDragSource)) {
        if (!mDragCopy) {
            mDragCopy = _copySquad(*squad);
            squad->setAlpha(0.0f);
        }
        if (mDragCopy)
            _moveSquad(*mDragCopy, point + glm::vec2(offset));
    }
    BattleUnitSlot* slot = slotAt(touch, true);
    if (!slot) {
        if (mHoverSlot) {
            _undoHover();
            _refreshSlots();
        }
        return true;
    }
    if (slot == mHoverSlot)
        return true;
    if (mHoverSlot) {
        _undoHover();
        if (slot == mDragSource) {
            _refreshSlots();
            return true;
        }
    } else if (slot == mDragSource) {
        return true;
    }
    setSlotState(slot, kDropTarget);
    mHoverSlot = slot;
    if (view::SquadView* hovered = _squadViewOf(slot)) {
        mHoverView = hovered;
        hovered->setAlpha(0.0f);
        if (!mHoverCopy)
            mHoverCopy = _copySquad(*hovered);
        if (mHoverCopy)
            _moveSquad(*mHoverCopy, {mDragSource->x, mDragSource->y});
    }
    _refreshSlots();
    return true;
}

void BattlePageUnits::_undoHover() {
    setSlotState(mHoverSlot, kNormal);
    if (mHoverView)
        mHoverView->setAlpha(1.0f);
    delete mHoverCopy;
    mHoverCopy = nullptr;
    mHoverSlot = nullptr;
    mHoverView = nullptr;
}

void BattlePageUnits::_onDragEnd(InputEvent* touch) {
    if (!mDragSource) {
        mDropSlot = nullptr;
        return;
    }
    const bool hovered = mHoverSlot != nullptr;
    // The views come back before any change: a swap makes new battle units,
    // whose squad views replace the ones held here.
    if (mHoverView)
        mHoverView->setAlpha(1.0f);
    mHoverView = nullptr;
    if (view::SquadView* squad = _squadViewOf(mDragSource))
        squad->setAlpha(1.0f);
    const bool copied = mDragCopy != nullptr;
    delete mDragCopy;
    mDragCopy = nullptr;
    delete mHoverCopy;
    mHoverCopy = nullptr;
    bool changed = false;
    if (touch)
        mDropSlot = slotAt(*touch, copied);
    if (mDropSlot == mDragSource && !copied) {
        if (mDragSource->team == Team::Left) {
            // A tapped squad of a page that keeps its lineup stays.
            if (mPage->_canSetSlotUnit(nullptr)) {
                if (const api::BattleUnit* unit = mDragSource->getBattleUnit())
                    _noteTakenOut(unit->getUnit().getUID(), true);
                _setSlotUnit(Team::Left, mDragSource, nullptr);
                changed = true;
                _afterTeamChange();
            }
        } else if (const api::BattleUnit* unit = mDragSource->getBattleUnit()) {
            const UIElement* element =
                slotsView() ? slotsView()->getSlotElement(int(mDragSource->team), mDragSource->index - 1)
                            : nullptr;
            const Rect<float> rect = element ? element->getScreenRect() : Rect<float>{};
            BattleUnitTooltip::show(mDragSource->team, unit->getUnit(),
                                    {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f});
        }
    } else if (mDropSlot && mDropSlot != mDragSource && copied) {
        const Battlefield* battlefield = Battlefield::findDefaultInstance();
        if (auto* slots =
                battlefield ? dynamic_cast<api::KRUBattleUnitSlots*>(battlefield->getUnitSlots()) : nullptr) {
            slots->swapUnits(*mDragSource, *mDropSlot);
            changed = true;
            _afterTeamChange();
        }
    }
    setSlotState(mDragSource, kNormal);
    setSlotState(mHoverSlot, kNormal);
    const bool started = mDragStarted;
    mDropSlot = nullptr;
    mDragSource = nullptr;
    mHoverSlot = nullptr;
    mDragStarted = false;
    mCardShift = glm::vec2(0.0f);
    mDragStart = glm::vec2(0.0f);
    if (changed || started || hovered)
        _refreshSlots();
}

} // namespace battle::ui
