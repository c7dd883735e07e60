// Anchors of the files whose view classes join the ability view factory at
// static initialisation: naming them from the factory keeps the linker from
// dropping those files out of the static library. Main thread only; empty.
#pragma once

namespace battle::view::ability_anchors {

void supportViews();
void hostileViews();
void orderViews();
void battleRageView();
void strikeAndMarkViews();

} // namespace battle::view::ability_anchors
