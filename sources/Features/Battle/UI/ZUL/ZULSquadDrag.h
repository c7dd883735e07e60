// The finger's control of the base defence grid during the battle: a tap
// selects a living squad and a tap on another cell moves or merges it there,
// or a squad is dragged under a half-transparent copy and dropped on its new
// cell; the grid view lights the source, the squads it can merge with and
// the cell under the finger. Main thread only; the page owns the drag, the
// drag owns its copy, the cells stay the battlefield's.
#pragma once

#include "TolmarEngine/native/app_state.h"

#include <glm/vec2.hpp>

#include <memory>

namespace battle::api {
class ZULGridSlot;
}

namespace battle::view {
class SquadView;
}

namespace battle::ui {

class ZULBattlePage;

class ZULSquadDrag {
public:
    // Cell highlight states the grid view draws.
    enum Highlight : int { None = 0, Source = 1, MergeCandidate = 2, Takes = 3, Swaps = 5 };
    // A drag starts this far (battlefield units) from where the finger
    // touched down, or once it leaves that cell; the copy shows past the root
    // of this from the drag start.
    static constexpr float kDragStartDistance = 50.0f;
    static constexpr float kCopyDistanceSquared = 20.0f;

    explicit ZULSquadDrag(ZULBattlePage* page);
    ~ZULSquadDrag();
    ZULSquadDrag(const ZULSquadDrag&) = delete;
    ZULSquadDrag& operator=(const ZULSquadDrag&) = delete;

    // True when the touch is left to others, false when consumed.
    bool onInput(const InputEvent& event);
    // Ends a selection or drag without moving anything.
    void cancel();
    // The selected or dragged squad's unit died: its selection and copy go;
    // the next release ends the drag.
    void onUnitRemoved(unsigned int uid);

    // 0 idle, 1 a squad selected by a tap, 2 a squad dragged.
    int getState() const { return mState; }
    bool isDragging() const { return mState == 2; }
    api::ZULGridSlot* getSourceCell() const { return mSourceCell; }
    const view::SquadView* getDragCopy() const { return mDragCopy.get(); }

private:
    void _release(const InputEvent* event);
    void _reset();
    // Every cell's state from the source and the cell under `point`, when given.
    void _updateHighlights(api::ZULGridSlot* source, const glm::vec2* point);

    int mState = 0;
    std::unique_ptr<view::SquadView> mDragCopy;
    float mDragOffset = 0.0f;
    glm::vec2 mDragStart{0.0f};
    ZULBattlePage* mPage;
    api::ZULGridSlot* mTargetCell = nullptr;
    api::ZULGridSlot* mSourceCell = nullptr;
    glm::vec2 mTouchStart{0.0f};
    // The cell the finger touched down on, whose squad a drag takes.
    api::ZULGridSlot* mPressedCell = nullptr;
};

} // namespace battle::ui
