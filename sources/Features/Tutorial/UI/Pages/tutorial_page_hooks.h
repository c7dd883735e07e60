// The lessons' hooks into the page bases and the page context: the tutorial
// layer is offered a touch first and may take it, a page is guided while a
// hand or helper points, an opening page or popup may start its mini
// tutorial, and the steps start at the owner enter and stop at a reset; the
// quest markers point with the lessons' hand. The game root installs them at
// start. Main thread only.
#pragma once

namespace tutorial_logic::ui::pages {

// Installs the hooks; false removes them.
void installLessonHooks(bool install = true);
// The quest markers' hand alone, which installLessonHooks installs too.
void installMarkerHands(bool install = true);

} // namespace tutorial_logic::ui::pages
