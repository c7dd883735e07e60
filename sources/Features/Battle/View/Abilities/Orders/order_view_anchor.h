// The anchor of the file that joins the commander order views to the ability
// view factory: naming it from the factory keeps the linker from dropping
// that file out of the static library. Main thread only; empty.
#pragma once

namespace battle::view::ability_view_anchors {

void orderViews();

} // namespace battle::view::ability_view_anchors
