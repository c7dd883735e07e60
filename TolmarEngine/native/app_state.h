// What the engine's front door knows of the running engine: the start record,
// the server settings, the initialisation number and the life-cycle flags.
// Modules of every layer read these; only the front door (app.cpp) writes them.
// Getters: any thread. Writers: the main thread, from app.cpp only. The
// records returned here belong to the engine.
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

// The engine modules app::init can start, one bit each; a start record's
// `modules` mask selects them (tests start only what they need).
enum ModuleBit : uint64_t {
    MODULE_MEMORY_LOG = 1ull << 0,
    MODULE_SERVER_SETTINGS = 1ull << 1,
    MODULE_CLOCK = 1ull << 2,
    MODULE_PLIST = 1ull << 3,
    MODULE_FILES = 1ull << 4,
    MODULE_FRAME_QUEUES = 1ull << 5,
    MODULE_TIMERS = 1ull << 6,
    MODULE_EVENTS = 1ull << 7,
    MODULE_TASKS = 1ull << 8,
    MODULE_TEXT_RENDERER = 1ull << 9,
    MODULE_RENDER = 1ull << 10,
    MODULE_TEXT_BATCHER = 1ull << 11,
    MODULE_DEBUG_DRAW = 1ull << 12,
    MODULE_LOCALIZATION = 1ull << 13,
    MODULE_FMOD = 1ull << 14,
    MODULE_GAME_SOUNDS = 1ull << 15,
    MODULE_NETWORK_STREAMS = 1ull << 16,
    MODULE_GS_PROTOCOL = 1ull << 17,
    MODULE_ACCOUNT = 1ull << 18,
    MODULE_CONTENT = 1ull << 19,
    MODULE_NOTIFICATIONS = 1ull << 20,
    MODULE_RESOURCE_LOADER = 1ull << 21,
    MODULE_PAGE_MANAGER = 1ull << 22,
    MODULE_UI_ELEMENTS = 1ull << 23,
    MODULE_ADS = 1ull << 24,
    MODULE_GAME_CENTER = 1ull << 25,
    MODULE_PURCHASES = 1ull << 26,
    MODULE_CONFIGS = 1ull << 27,
    MODULE_TEXTURE_CACHE = 1ull << 28,
    MODULE_JPG_LOADER = 1ull << 29,
    MODULE_PLATFORM_TABLE = 1ull << 30,
};
// The runtime every engine start needs: logging, the clock, property lists,
// files, frame queues, timers, events, tasks and the platform table.
constexpr uint64_t kCoreModules = MODULE_MEMORY_LOG | MODULE_SERVER_SETTINGS | MODULE_CLOCK | MODULE_PLIST |
                                  MODULE_FILES | MODULE_FRAME_QUEUES | MODULE_TIMERS | MODULE_EVENTS |
                                  MODULE_TASKS | MODULE_PLATFORM_TABLE;
constexpr uint64_t kAllModules = ~0ull;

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
    uint64_t modules = kAllModules; // ModuleBit mask of the modules to start
};

// Filled by the game's hook during app::init.
struct ServerSettings {
    String serverURL;
    int forcedLanguage = 18; // 0..17 always supported by localization; 18 none
};

// The number of the running initialisation, 0 while the engine is down.
uint32_t getInitCount();
bool isInitialLoadingComplete();
bool isActive();
bool isInBackground();
const InitParams& getInitParams();
const ServerSettings& getServerSettings();

// Writers for the front door.
namespace state {
// Clears the records and flags, copies `params`, takes the next
// initialisation number and sets the active flag.
void begin(const InitParams& params);
// Initialisation number 0 and the flags cleared.
void end();
ServerSettings& serverSettings();
void setInitialLoadingComplete(bool complete);
void setActive(bool active);
void setInBackground(bool inBackground);
} // namespace state

} // namespace app
