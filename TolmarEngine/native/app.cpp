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
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/TextureLoaders/JPGTextureLoader.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/network/stream/network_stream.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/tools/debug_draw.h"
#include "TolmarEngine/native/tools/texture_cache.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace app {
namespace {

constexpr int kAppQueue = 0;
constexpr int kAnalyticsServices = 0;
constexpr unsigned short kEventAccountReady = 116;
constexpr unsigned short kEventConfigsChecked = 30;
constexpr unsigned short kEventContentChecked = 33;
constexpr unsigned short kEventContentProgress = 34;
constexpr unsigned short kEventContentLoaded = 35;
// Worker jobs may still read files and send events: shutdown waits this long for them.
constexpr unsigned kJobsWaitMs = 10000;

struct State {
    InitParams params;
    ServerSettings serverSettings;
    std::atomic<bool> isInited{false};
    std::atomic<bool> initialLoadingComplete{false};
    std::atomic<bool> active{false};
    std::atomic<bool> inBackground{false};
    std::atomic<uint32_t> initCount{0};
};

State _;
// Initialisations over the life of the process.
uint32_t gInitCounter = 0;
// Installed by the game; kept across restarts, unlike the state.
ServerSettingsHook gServerSettingsHook = nullptr;

void onEvent(unsigned short id, void* param);

void _onInitialLoadingComplete() {
    const int timeRank = static_cast<int>(tools::getTimeSinceStartMs() / 100);
    char params[32];
    std::snprintf(params, sizeof(params), "time_rank|%d", timeRank);
    platform::logAnalyticsEvent(kAnalyticsServices, "initial_loading_complete", params);
    event::sendEvent(5);
    platform::onInitialLoadingComplete();
}

// Ends the start-up chain on the first update of queue 0 after the content is
// ready, outside any event delivery.
class OnInitialLoadingCompleteCaller : public Vary {
public:
    bool update(float) override {
        _.initialLoadingComplete.store(true, std::memory_order_release);
        _onInitialLoadingComplete();
        return false;
    }
    void onRemoveFromVary() override { delete this; }
};

void onEvent(unsigned short id, void* param) {
    switch (id) {
    case kEventAccountReady:
        platform::setLaunchStep("Update configs");
        event::unregHandler(kEventAccountReady, onEvent);
        event::regHandler(kEventConfigsChecked, onEvent);
        config::checkForUpdates(config::ConfigMask::all());
        break;
    case kEventConfigsChecked: {
        event::unregHandler(kEventConfigsChecked, onEvent);
        config::processDownloaded(config::ConfigMask::all());
        event::regHandler(kEventContentChecked, onEvent);
        int result = 0;
        event::sendEvent(kEventContentChecked, &result);
        break;
    }
    case kEventContentChecked:
        event::unregHandler(kEventContentChecked, onEvent);
        event::regHandler(kEventContentLoaded, onEvent);
        event::regHandler(kEventContentProgress, onEvent);
        event::sendEvent(kEventContentLoaded, reinterpret_cast<void*>(1));
        break;
    case kEventContentProgress:
        platform::setInitialLoadingProgress(reinterpret_cast<intptr_t>(param));
        break;
    case kEventContentLoaded: {
        event::unregHandler(kEventContentLoaded, onEvent);
        event::unregHandler(kEventContentProgress, onEvent);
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

void init(const InitParams* params) {
    TOLMAR_ASSERT(_.isInited == false);
    LOG_INFO("Hello world!");

    _.params = InitParams();
    _.serverSettings = ServerSettings();
    _.initialLoadingComplete.store(false, std::memory_order_release);
    _.inBackground.store(false, std::memory_order_release);
    _.initCount.store(++gInitCounter, std::memory_order_release);
    _.active.store(true, std::memory_order_release);
    _.params = *params;

    platform::setAnalyticsParam(kAnalyticsServices, "tolmar_env", "ios");
    platform::setAnalyticsParam(kAnalyticsServices, "tolmar_app_version", "2.12.72");

    tolmar_memory_log_init();
    if (gServerSettingsHook)
        gServerSettingsHook(&_.serverSettings);

    tools::initClock();
    plist::init();
    file::init();
    vary::init();
    vary::createQueue(kAppQueue, {32, 0.01f, 0.05f, "ENGINE_VARY_APP_QUEUE"});

    timers::init();
    event::init();
    task::init();
    textRenderer::init();

    const bool renderInit = render::init(static_cast<int>(_.params.renderBackend));
    TOLMAR_ASSERT(renderInit);
    if (Render* renderer = render::get())
        renderer->setScreenSizeCoef(1.0f / _.params.uiScale);

    textBatcher::init();
    debug_draw::init();
    localization::init();
    tolmar_fmod::init();
    GameSound::init();
    network_stream::init();
    GSProtocol::init();
    account::init();
    content::init();
    notification::init();
    resource_loader::init();
    page_manager::init();
    UIElement::init();
    ads::init();
    game_center::init();
    purchase::init();
    config::init();
    texcache::init();
    JPGTextureLoader::init();

    event::regHandler(kEventAccountReady, onEvent);
    platform::setLaunchStep("Init account");
    account::authenticate();

    _.isInited.store(true, std::memory_order_release);
}

void shutdown() {
    TOLMAR_ASSERT(_.isInited == true);
    _.initialLoadingComplete.store(false, std::memory_order_release);
    platform::logAnalyticsEvent(kAnalyticsServices, "game_exit", "");
    LOG_INFO("Shutdowning...");
    event::sendEvent(15);

    for (unsigned short id : {kEventAccountReady, kEventConfigsChecked, kEventContentChecked,
                              kEventContentLoaded, kEventContentProgress})
        event::unregHandler(id, onEvent);

    page_manager::shutdown();
    JPGTextureLoader::shutdown();
    UIElement::shutdown();
    config::shutdown();
    purchase::shutdown();
    game_center::shutdown();
    ads::shutdown();
    notification::shutdown();
    account::shutdown();
    GSProtocol::shutdown();
    network_stream::shutdown();
    content::shutdown();
    resource_loader::shutdown();
    GameSound::shutdown();
    tolmar_fmod::shutdown();
    debug_draw::shutdown();
    textBatcher::shutdown();
    render::shutdown();
    textRenderer::shutdown();
    timers::shutdown();
    vary::shutdown();
    if (!task::waitForActiveJobs(kJobsWaitMs))
        LOG_WARNING("Worker jobs still running at shutdown");
    file::shutdown();
    localization::shutdown();
    texcache::shutdown();
    plist::shutdown();
    event::shutdown();
    platform::clearAll();
    tools::shutdownClock();
    tolmar_memory_log_shutdown();
    task::shutdown();

    LOG_INFO("Good bye");
    _.isInited.store(false, std::memory_order_release);
    _.initCount.store(0, std::memory_order_release);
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
    scaleTouches(scaled.changed, _.params.touchScale);
    scaleTouches(scaled.all, _.params.touchScale);
    event::sendEvent(3, &scaled);
}

void onActivate() {
    _.active.store(true, std::memory_order_release);
    event::sendEvent(1);
}

void onDeactivate() {
    _.active.store(false, std::memory_order_release);
    event::sendEvent(2);
}

void onEnterBackground() {
    _.inBackground.store(true, std::memory_order_release);
    event::sendEvent(13);
}

void onEnterForeground() {
    _.inBackground.store(false, std::memory_order_release);
    event::sendEvent(14);
}

void onMemoryWarning() {
    event::sendEvent(6);
}

void onOutOfMemory(unsigned size) {
    event::sendEvent(7, reinterpret_cast<void*>(static_cast<uintptr_t>(size)));
}

uint32_t getInitCount() {
    return _.initCount.load(std::memory_order_acquire);
}
bool isInitialLoadingComplete() {
    return _.initialLoadingComplete.load(std::memory_order_acquire);
}
bool isActive() {
    return _.active.load(std::memory_order_acquire);
}
bool isInBackground() {
    return _.inBackground.load(std::memory_order_acquire);
}
const InitParams& getInitParams() {
    return _.params;
}
const ServerSettings& getServerSettings() {
    return _.serverSettings;
}

void setServerSettingsHook(ServerSettingsHook hook) {
    gServerSettingsHook = hook;
}

} // namespace app
