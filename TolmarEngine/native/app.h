// The engine's front door: start and stop, the frame entry points, touches and
// life-cycle notices, and the start-up chain up to event 5. Main thread only;
// the records and flags it fills are read through app_state.h.
#pragma once

#include "TolmarEngine/native/app_state.h"

#include <cstddef>
#include <cstdint>

namespace app {

// The game's hook that fills the server settings before the engine modules
// start; the game installs it before app::init. Without one the settings keep
// their defaults (tools and tests run the engine without a game).
using ServerSettingsHook = void (*)(ServerSettings* settings);
void setServerSettingsHook(ServerSettingsHook hook);

// Starts the modules `params->modules` selects, in their start order.
void init(const InitParams* params);
// Stops the started modules in their stop order.
void shutdown();
void update(float dt);
void draw();
void onTouches(const InputEvent* touches);
void onActivate();
void onDeactivate();
void onEnterBackground();
void onEnterForeground();
void onMemoryWarning();
// Allocation failure: sends event 7 with the size so listeners can free caches.
void onOutOfMemory(unsigned size);

// The screen audit (ui/ui_audit.h) for the run ahead, and the frames it reads:
// whether it wants the next frame's pixels, then the drawn frame (BGRA, in
// device pixels; null for a frame not drawn for it).
void enableScreenAudit();
bool isScreenAuditOn();
bool screenAuditWantsFrame();
void onFrameDrawnForAudit(const uint8_t* bgra, int width, int height, size_t stride);

} // namespace app
