// The battle group's registration with the game context below it: loading
// a feature's battle into the shared battle context and resetting it. Main
// thread only, called by the game root at start and at stop.
#pragma once

namespace battle::api {

// With `install` false the context's battle hooks are emptied.
void registerContextHooks(bool install = true);

} // namespace battle::api
