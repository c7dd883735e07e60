#include "TolmarEngine/native/app.h"

#include "TolmarEngine/native/common/account.h"
#include "TolmarEngine/native/common/ads.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/content.h"
#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/common/notification.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/game/GameSound/GameSound.h"
#include "TolmarEngine/native/game/GameSound/GameSoundTemplate.h"
#include "TolmarEngine/native/graphics/3d/model_resources.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/TextureLoaders/JPGTextureLoader.h"
#include "TolmarEngine/native/graphics/render/debug_draw_render.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/media/sound/sound_resources.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/network/stream/network_stream.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/tools/debug_draw.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/ui_audit.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"
#include "TolmarEngine/native/tools/texture_cache.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>

namespace app {
namespace {

constexpr int kAppQueue = 0;
constexpr int kAnalyticsServices = 0;
// Worker jobs may still read files and send events: shutdown waits this long for them.
constexpr unsigned kJobsWaitMs = 10000;

struct FrontDoor {
    std::atomic<bool> isInited{false};
    // Installed by the game; kept across restarts, unlike the state.
    ServerSettingsHook serverSettingsHook = nullptr;
    // The modules the running initialisation started.
    uint64_t startedModules = 0;
};

FrontDoor _;

void onEvent(unsigned short id, void* param);

// ---- Start and stop steps that are more than one module call

void startServerSettings() {
    if (_.serverSettingsHook)
        _.serverSettingsHook(&state::serverSettings());
}

void startFrameQueues() {
    vary::init();
    vary::createQueue(kAppQueue, {32, 0.01f, 0.05f, "ENGINE_VARY_APP_QUEUE"});
}

void startRender() {
    const bool renderInit = render::init(static_cast<int>(getInitParams().renderBackend));
    TOLMAR_ASSERT(renderInit);
    if (Render* renderer = render::get())
        renderer->setScreenSizeCoef(1.0f / getInitParams().uiScale);
}

void startDebugDraw() {
    debug_draw::setRenderHooks(&render::debugDrawHooks());
    debug_draw::init();
}

void startMemoryLog() {
    tolmar_memory_log_init();
    memory_hooks::setOutOfMemoryHandler(onOutOfMemory);
}

void stopMemoryLog() {
    memory_hooks::setOutOfMemoryHandler(nullptr);
    tolmar_memory_log_shutdown();
}

// Game sounds preloaded in the background are the loader's wants.
void wantResource(int type, const char* name, const char* directory, int storage) {
    resource_loader::requestLoad(static_cast<resource_loader::ResourceType>(type), name, directory, storage);
}

void startResourceLoader() {
    resource_loader::init();
    model_resources::install();
    sound::installResourceLoader();
    GameSoundTemplate::setWantHook(wantResource);
}

// The loader unloads through its kinds' loaders, so they go after it.
void stopResourceLoader() {
    GameSoundTemplate::setWantHook(nullptr);
    resource_loader::shutdown();
    sound::removeResourceLoader();
    model_resources::remove();
}

// Files go only once no worker job can still read them.
void stopFiles() {
    if (!task::waitForActiveJobs(kJobsWaitMs))
        LOG_WARNING("Worker jobs still running at shutdown");
    file::shutdown();
}

// A module's start reports its own failures and the engine goes on, so the
// table keeps no result.
template <auto start> void startModule() {
    static_cast<void>(start());
}

// ---- The module table

// One row per module, in start order; `stopOrder` places it in the stop
// sequence, which is not simply the reverse: stand-alone services go first,
// the runtime they all use last.
struct Module {
    uint64_t bit;
    void (*start)();
    void (*stop)();
    int stopOrder;
};

constexpr Module kModules[] = {
    {MODULE_MEMORY_LOG, startMemoryLog, stopMemoryLog, 28},
    {MODULE_SERVER_SETTINGS, startServerSettings, nullptr, -1},
    {MODULE_CLOCK, tools::initClock, tools::shutdownClock, 27},
    {MODULE_PLIST, plist::init, plist::shutdown, 24},
    {MODULE_FILES, file::init, stopFiles, 21},
    {MODULE_FRAME_QUEUES, startFrameQueues, vary::shutdown, 20},
    {MODULE_TIMERS, timers::init, timers::shutdown, 19},
    {MODULE_EVENTS, event::init, event::shutdown, 25},
    {MODULE_TASKS, task::init, task::shutdown, 29},
    {MODULE_TEXT_RENDERER, startModule<textRenderer::init>, textRenderer::shutdown, 18},
    {MODULE_RENDER, startRender, render::shutdown, 17},
    {MODULE_TEXT_BATCHER, textBatcher::init, textBatcher::shutdown, 16},
    {MODULE_DEBUG_DRAW, startDebugDraw, debug_draw::shutdown, 15},
    {MODULE_LOCALIZATION, localization::init, localization::shutdown, 22},
    {MODULE_FMOD, tolmar_fmod::init, tolmar_fmod::shutdown, 14},
    {MODULE_GAME_SOUNDS, GameSound::init, GameSound::shutdown, 13},
    {MODULE_NETWORK_STREAMS, startModule<network_stream::init>, network_stream::shutdown, 10},
    {MODULE_GS_PROTOCOL, startModule<GSProtocol::init>, GSProtocol::shutdown, 9},
    {MODULE_ACCOUNT, account::init, account::shutdown, 8},
    {MODULE_CONTENT, content::init, content::shutdown, 11},
    {MODULE_NOTIFICATIONS, notification::init, notification::shutdown, 7},
    {MODULE_RESOURCE_LOADER, startResourceLoader, stopResourceLoader, 12},
    {MODULE_PAGE_MANAGER, page_manager::init, page_manager::shutdown, 0},
    {MODULE_UI_ELEMENTS, UIElement::init, UIElement::shutdown, 2},
    {MODULE_ADS, ads::init, ads::shutdown, 6},
    {MODULE_GAME_CENTER, game_center::init, game_center::shutdown, 5},
    {MODULE_PURCHASES, purchase::init, purchase::shutdown, 4},
    {MODULE_CONFIGS, config::init, config::shutdown, 3},
    {MODULE_TEXTURE_CACHE, texcache::init, texcache::shutdown, 23},
    {MODULE_JPG_LOADER, JPGTextureLoader::init, JPGTextureLoader::shutdown, 1},
    {MODULE_PLATFORM_TABLE, nullptr, platform::clearAll, 26},
};

constexpr size_t kModuleCount = std::size(kModules);

// The rows with a stop step (stopOrder >= 0), in stop order.
constexpr std::array<const Module*, kModuleCount> stopSequence() {
    std::array<const Module*, kModuleCount> order{};
    for (const Module& module : kModules)
        if (module.stopOrder >= 0)
            order[static_cast<size_t>(module.stopOrder)] = &module;
    return order;
}

constexpr bool hasUniqueBitsAndStopPlaces() {
    uint64_t bits = 0;
    std::array<bool, kModuleCount> taken{};
    for (const Module& module : kModules) {
        if ((bits & module.bit) != 0)
            return false;
        bits |= module.bit;
        if (module.stopOrder < 0)
            continue;
        if (static_cast<size_t>(module.stopOrder) >= kModuleCount ||
            taken[static_cast<size_t>(module.stopOrder)])
            return false;
        taken[static_cast<size_t>(module.stopOrder)] = true;
    }
    return true;
}
static_assert(hasUniqueBitsAndStopPlaces(),
              "each module has its own bit and, when it stops, its own stop place");

void startModules(uint64_t mask) {
    _.startedModules = 0;
    for (const Module& module : kModules) {
        if ((mask & module.bit) == 0)
            continue;
        if (module.start)
            module.start();
        _.startedModules |= module.bit;
    }
}

void stopModules() {
    for (const Module* module : stopSequence())
        if (module && (_.startedModules & module->bit) != 0)
            module->stop();
    _.startedModules = 0;
}

// ---- The start-up chain

void _onInitialLoadingComplete() {
    const int timeRank = static_cast<int>(tools::getTimeSinceStartMs() / 100);
    char params[32];
    std::snprintf(params, sizeof(params), "time_rank|%d", timeRank);
    platform::logAnalyticsEvent(kAnalyticsServices, "initial_loading_complete", params);
    event::send<event::Id::InitialLoadingComplete>();
    platform::onInitialLoadingComplete();
}

// Ends the start-up chain on the first update of queue 0 after the content is
// ready, outside any event delivery.
class OnInitialLoadingCompleteCaller : public Vary {
public:
    bool update(float) override {
        state::setInitialLoadingComplete(true);
        _onInitialLoadingComplete();
        return false;
    }
    void onRemoveFromVary() override { delete this; }
};

void onEvent(unsigned short id, void* param) {
    switch (event::Id{id}) {
    case event::Id::AccountIdSet:
        platform::setLaunchStep("Update configs");
        event::unregHandler(event::Id::AccountIdSet, onEvent);
        event::regHandler(event::Id::ConfigsChecked, onEvent);
        config::checkForUpdates(config::ConfigMask::all());
        break;
    case event::Id::ConfigsChecked: {
        event::unregHandler(event::Id::ConfigsChecked, onEvent);
        config::processDownloaded(config::ConfigMask::all());
        event::regHandler(event::Id::ContentChecked, onEvent);
        int result = 0;
        event::send<event::Id::ContentChecked>(&result);
        break;
    }
    case event::Id::ContentChecked:
        event::unregHandler(event::Id::ContentChecked, onEvent);
        event::regHandler(event::Id::ContentDownloadFinished, onEvent);
        event::regHandler(event::Id::ContentDownloadProgress, onEvent);
        event::send<event::Id::ContentDownloadFinished>(1);
        break;
    case event::Id::ContentDownloadProgress:
        platform::setInitialLoadingProgress(reinterpret_cast<intptr_t>(param));
        break;
    case event::Id::ContentDownloadFinished: {
        event::unregHandler(event::Id::ContentDownloadFinished, onEvent);
        event::unregHandler(event::Id::ContentDownloadProgress, onEvent);
        purchase::requestProductInfoIfNeeded();
        platform::setLaunchStep("Initial loading complete");
        auto* caller = new OnInitialLoadingCompleteCaller;
        if (!vary::add(caller, kAppQueue))
            delete caller;
        break;
    }
    default:
        break;
    }
}

void scaleTouches(InputEvent::Touches& touches, float scale) {
    const uint32_t count = std::min(touches.count, InputEvent::kMaxTouches);
    for (uint32_t i = 0; i < count; ++i) {
        touches.positions[i] *= scale;
        touches.previousPositions[i] *= scale;
    }
}

} // namespace

void setServerSettingsHook(ServerSettingsHook hook) {
    _.serverSettingsHook = hook;
}

void init(const InitParams* params) {
    TOLMAR_ASSERT(_.isInited == false);
    LOG_INFO("Hello world!");

    state::begin(*params);
    platform::setAnalyticsParam(kAnalyticsServices, "tolmar_env", "ios");
    platform::setAnalyticsParam(kAnalyticsServices, "tolmar_app_version", "2.12.72");

    startModules(params->modules);

    if (_.startedModules & MODULE_EVENTS) {
        // After the protocol client's handler, so the config check that this
        // event starts already carries the account.
        event::regHandler(event::Id::AccountIdSet, onEvent, true);
        platform::setLaunchStep("Init account");
        // Without the account service every request goes out as a guest's.
        if (_.startedModules & MODULE_ACCOUNT)
            account::authenticate();
        else
            event::send<event::Id::AccountIdSet>();
    }

    _.isInited.store(true, std::memory_order_release);
}

void shutdown() {
    TOLMAR_ASSERT(_.isInited == true);
    state::setInitialLoadingComplete(false);
    platform::logAnalyticsEvent(kAnalyticsServices, "game_exit", "");
    LOG_INFO("Shutdowning...");
    event::send<event::Id::ShuttingDown>();

    for (event::Id id : {event::Id::AccountIdSet, event::Id::ConfigsChecked, event::Id::ContentChecked,
                         event::Id::ContentDownloadFinished, event::Id::ContentDownloadProgress})
        event::unregHandler(id, onEvent);

    stopModules();

    LOG_INFO("Good bye");
    _.isInited.store(false, std::memory_order_release);
    state::end();
}
void update(float dt) {
    vary::update(dt);
}

void draw() {
    Render* renderer = render::get();
    if (!renderer)
        return;
    renderer->beginFrame();
    renderer->draw();
    debug_draw::draw();
    renderer->endFrame();
}

void onTouches(const InputEvent* touches) {
    InputEvent scaled = *touches;
    scaleTouches(scaled.changed, getInitParams().touchScale);
    scaleTouches(scaled.all, getInitParams().touchScale);
    ui_layout_audit::setTouchHeld(scaled.kind != 2 || scaled.all.count > scaled.changed.count);
    event::send<event::Id::Touches>(&scaled);
}

void onActivate() {
    state::setActive(true);
    event::send<event::Id::AppActivated>();
}

void onDeactivate() {
    state::setActive(false);
    event::send<event::Id::AppDeactivating>();
}

void onEnterBackground() {
    state::setInBackground(true);
    event::send<event::Id::EnteredBackground>();
}

void onEnterForeground() {
    state::setInBackground(false);
    event::send<event::Id::EnteringForeground>();
}

void onMemoryWarning() {
    event::send<event::Id::MemoryWarning>();
}

void onOutOfMemory(unsigned size) {
    event::send<event::Id::OutOfMemory>(size);
}

void enableScreenAudit() {
    ui_audit::setEnabled(true);
}

bool isScreenAuditOn() {
    return ui_audit::isEnabled();
}

bool screenAuditWantsFrame() {
    return ui_layout_audit::wantsFramePixels();
}

void onFrameDrawnForAudit(const uint8_t* bgra, int width, int height, size_t stride) {
    const UIElement* screen = UIElement::getScreen();
    if (bgra && screen && screen->getSize().x > 0.0f) {
        const ui_layout_audit::Frame frame{bgra, width, height, stride, float(width) / screen->getSize().x};
        ui_layout_audit::onFrameDrawn(&frame);
    } else {
        ui_layout_audit::onFrameDrawn(nullptr);
    }
}

} // namespace app
