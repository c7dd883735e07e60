// The engine's front door: start and stop, the frame entry points, touches and
// life-cycle notices, and the start-up chain up to event 5. Main thread only,
// except the flag and record getters, which any thread may read. The records
// returned here belong to the engine.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

#include <glm/vec2.hpp>

#include <cstdint>

// The touch record of event 3, positions in pixels from the shell and in UI
// units once app::onTouches has scaled them.
struct InputEvent {
    static constexpr uint32_t kMaxTouches = 10;

    struct Touches {
        glm::vec2 positions[kMaxTouches];
        glm::vec2 previousPositions[kMaxTouches];
        uint32_t count;
    };

    uint32_t kind; // 0 began, 1 moved, 2 ended
    Touches changed;
    Touches all;
    uint8_t reserved[24];
};

namespace app {

// The start record: filled by the shell, copied whole by app::init.
struct InitParams {
    char dataPath[256] = {};       // root of storage "Data"
    char documentsPath[256] = {};  // root of storage "Documents"
    char persistentPath[256] = {}; // root of storage "PersistentStorage"
    char cachePath[256] = {};      // root of storage "Cache"
    char deviceId[64] = {};
    char advertisingId[64] = {};
    char androidDeviceId[64] = {};
    uint32_t renderBackend = 0xFFFFFFFF; // 0 OpenGL ES view, 1 Metal view, 0xFFFFFFFF none
    float uiScale = 1.0f;
    float screenScale = 1.0f;
    float touchScale = 1.0f;
    uint32_t screenMaxSide = 0;
    uint32_t screenMinSide = 0;
};

// Filled by the game's hook during app::init.
struct ServerSettings {
    String serverURL;
    int forcedLanguage = 18; // 0..17 always supported by localization; 18 none
};

void init(const InitParams* params);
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

// The number of the running initialisation, 0 while the engine is down.
uint32_t getInitCount();
bool isInitialLoadingComplete();
bool isActive();
bool isInBackground();
const InitParams& getInitParams();
const ServerSettings& getServerSettings();

// The game's hook that fills the server settings before the engine modules
// start. Installed before app::init and kept across restarts; without one
// (tools, tests) the settings keep their defaults.
using ServerSettingsHook = void (*)(ServerSettings* settings);
void setServerSettingsHook(ServerSettingsHook hook);

} // namespace app
