// What the battle view knows of a unit kind's animations: the animation
// kinds a unit view plays. Main thread only; plain values.
#pragma once

namespace battle::view {

enum class UnitAnimType : int {
    Move = 0,
    Attack1,
    Attack2,
    Attack3,
    Attack4,
    Attack5,
    Attack6,
    Attack7,
    Dead,
    Idle,
    Num,
};

} // namespace battle::view
