// The tutorial's battles: the opening ones (global steps 0 to 2) are the
// owner's units joined by the extra units of config 55, with its commander
// order coefficients, against the campaign's current mission; later ones are
// the campaign's. A won lesson's next step is reported with the win. Main
// thread only; installed once at game start.
#pragma once

namespace tutorial_logic::api::battles {

// Installs the set-up, the owned-unit filter and the report after a win into
// the tutorial (or, with false, removes them).
void installHooks(bool install = true);
// Installs (or removes) the new player's start once every feature loaded: at
// the first battle, the campaign's opening missions count as won and the
// tutorial goes on at the second battle (KRU, QOR) or the fourth (ZUL, VYX).
void installNewPlayerStart(bool install = true);

} // namespace tutorial_logic::api::battles
