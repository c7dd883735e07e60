// A squad for battle view tests: the liveness anchor a squad view owns, which
// the test moves and lets go of to see what its followers do. Main thread of
// the test only; the test owns the anchor until it vanishes.
#pragma once

#include "sources/Features/Battle/View/Units/SquadAnchor.h"

#include <memory>

namespace battle_view_test {

class TestSquad {
public:
    explicit TestSquad(const glm::vec2& position)
        : mAnchor(std::make_shared<battle::view::SquadAnchor>(battle::view::SquadAnchor{position})) {}

    battle::view::SquadHandle handle() const { return mAnchor; }
    void moveTo(const glm::vec2& position) { mAnchor->position = position; }
    // As the squad view's destruction does: every handle expires.
    void vanish() { mAnchor.reset(); }

private:
    std::shared_ptr<battle::view::SquadAnchor> mAnchor;
};

} // namespace battle_view_test
