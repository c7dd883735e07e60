#include "sources/Features/Battle/UI/ZUL/ZULSquadDrag.h"

#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"
#include "sources/Features/Battle/UI/BattlePageUnits.h"
#include "sources/Features/Battle/UI/ZUL/ZULBattlePage.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/ZUL/ZULBattlefieldView.h"
#include "sources/Features/Battle/View/battle_view_params.h"

#include <glm/geometric.hpp>

namespace battle::ui {

namespace {

using api::ZULGridSlot;

constexpr uint32_t kBegan = 0, kMoved = 1, kEnded = 2;
constexpr int kIdle = 0, kSelected = 1, kDragging = 2;

glm::vec2 touchPoint(const InputEvent& event) {
    return event.changed.count > 0 ? event.changed.positions[0] : glm::vec2(0.0f);
}

glm::vec2 toField(const InputEvent& event) {
    glm::vec2 point = touchPoint(event);
    return view::params::toBattle(view::params::screenToField(point));
}

api::ZULBattlefield* battlefield() {
    return dynamic_cast<api::ZULBattlefield*>(api::Battlefield::findDefaultInstance());
}

view::ZULBattlefieldView* gridView() {
    return dynamic_cast<view::ZULBattlefieldView*>(view::getBattlefieldView());
}

ZULGridSlot* cellAt(const glm::vec2& screenPoint) {
    view::ZULBattlefieldView* grid = gridView();
    return grid ? grid->findSlotAtScreenPosition(screenPoint) : nullptr;
}

view::SquadView* squadViewOf(const ZULGridSlot& cell) {
    view::BattlefieldView* battleView = view::getBattlefieldView();
    const api::BattleUnit* unit = cell.getBattleUnit();
    return battleView && unit ? battleView->findSquadView(unit->getUID()) : nullptr;
}

// A living squad whose view exists stands in the cell.
bool isTakeable(const ZULGridSlot* cell) {
    return cell && cell->getBattleUnit() && cell->getBattleUnit()->getHealth() > 0.0f && squadViewOf(*cell);
}

} // namespace

ZULSquadDrag::ZULSquadDrag(ZULBattlePage* page) : mPage(page) {}

ZULSquadDrag::~ZULSquadDrag() = default;

bool ZULSquadDrag::onInput(const InputEvent& event) {
    InputEvent touch = event;
    switch (event.kind) {
    case kBegan:
        if (mState == kIdle || mState == kSelected) {
            mTouchStart = toField(event);
            mPressedCell = cellAt(touchPoint(event));
        }
        return !mPage->_onDragInput(touch);
    case kEnded:
        _release(&event);
        return false;
    case kMoved:
        if (mState == kIdle) {
            const glm::vec2 point = toField(event);
            // Cells may stand closer than the distance: leaving the cell the
            // finger came down on starts the drag as well, with that cell's squad.
            if (glm::distance(point, mTouchStart) > kDragStartDistance ||
                cellAt(touchPoint(event)) != mPressedCell) {
                ZULGridSlot* cell = mPressedCell;
                if (isTakeable(cell)) {
                    mState = kDragging;
                    mSourceCell = cell;
                    _updateHighlights(cell, nullptr);
                    mDragOffset = view::params::toBattle(squadViewOf(*cell)->getPosition()).y - point.y;
                    mDragStart = point;
                }
            }
        } else if (mState == kDragging && mSourceCell && mSourceCell->getBattleUnit()) {
            const glm::vec2 point = toField(event);
            const glm::vec2 screen = touchPoint(event);
            _updateHighlights(mSourceCell, &screen);
            const glm::vec2 moved = point - mDragStart;
            view::SquadView* source = squadViewOf(*mSourceCell);
            if ((mDragCopy || glm::dot(moved, moved) > kCopyDistanceSquared) && source) {
                if (!mDragCopy) {
                    const gameAPI::Unit& unit = mSourceCell->getBattleUnit()->getUnit();
                    mDragCopy = gridView()->createSlotUnitPreview(
                        unit.getName(), unit.getTier(), unit.getLevel(),
                        battlefield() ? battlefield()->getTimeLeft() : 0.0f);
                }
                if (mDragCopy)
                    BattlePageUnits::_moveSquad(*mDragCopy, point + glm::vec2(mDragOffset));
            }
        }
        return !mPage->_onDragInput(touch);
    default:
        return true;
    }
}

void ZULSquadDrag::cancel() {
    _release(nullptr);
}

void ZULSquadDrag::onUnitRemoved(unsigned int uid) {
    if (mState == kIdle || !mSourceCell || !mSourceCell->getBattleUnit())
        return;
    if (unsigned(mSourceCell->getBattleUnit()->getUID()) == uid)
        _reset();
}

void ZULSquadDrag::_release(const InputEvent* event) {
    if (mState == kIdle) {
        if (!event)
            return;
        ZULGridSlot* cell = cellAt(touchPoint(*event));
        if (isTakeable(cell)) {
            mState = kSelected;
            mSourceCell = cell;
            _updateHighlights(cell, nullptr);
        }
        return;
    }
    if (mSourceCell) {
        mTargetCell = event ? cellAt(touchPoint(*event)) : nullptr;
        api::ZULBattlefield* grid = battlefield();
        if (mTargetCell && mTargetCell != mSourceCell && grid)
            grid->moveUnit(grid->getSlotIndex(*mSourceCell), grid->getSlotIndex(*mTargetCell));
        if (mTargetCell)
            mPage->_onArmyChanged(Team::Left);
        _reset();
    }
    mState = kIdle;
}

void ZULSquadDrag::_reset() {
    mTargetCell = nullptr;
    _updateHighlights(nullptr, nullptr);
    mSourceCell = nullptr;
    mDragOffset = 0.0f;
    mDragStart = glm::vec2(0.0f);
    mDragCopy.reset();
}

void ZULSquadDrag::_updateHighlights(ZULGridSlot* source, const glm::vec2* point) {
    api::ZULBattlefield* grid = battlefield();
    if (!grid)
        return;
    for (ZULGridSlot& cell : grid->getSlots())
        cell.kind = None;
    if (source) {
        source->kind = Source;
        for (ZULGridSlot& cell : grid->getSlots())
            if (&cell != source && cell.getBattleUnit() && grid->canMerge(*source, cell))
                cell.kind = MergeCandidate;
        if (ZULGridSlot* under = point ? cellAt(*point) : nullptr; under && under != source)
            under->kind = !under->getBattleUnit() || grid->canMerge(*source, *under) ? Takes : Swaps;
    }
    if (view::ZULBattlefieldView* view = gridView())
        view->refreshSlots(source != nullptr);
}

} // namespace battle::ui
