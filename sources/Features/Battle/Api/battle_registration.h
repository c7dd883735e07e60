// The battle group's registration with the game context below it: loading
// a feature's battle into the shared battle context and resetting it, and
// the saved formations feature in slot 0. Main thread only, called by the
// game root at start and at stop.
#pragma once

namespace battle::api {

// With `install` false the context's battle hooks are emptied and slot 0
// gets its stand-in back.
void registerContextHooks(bool install = true);

} // namespace battle::api
