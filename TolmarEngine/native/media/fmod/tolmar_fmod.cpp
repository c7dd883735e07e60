#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/platform.h"
#include "platform/fmod/fmod.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace tolmar_fmod {

namespace {

using namespace audio;

constexpr unsigned kShutdownWaitMs = 10000;

struct LoadedBank {
    String path;
    studio::Bank* bank;
    bool scanned;
};

// A bank task's own copy of its list; the worker raises `done` as it ends,
// the main thread deletes the record once it has seen that.
struct BankTask {
    std::vector<LoadBankInfo> banks;
    std::atomic<bool> done{false};
};

struct PendingTask {
    task::Job* job;
    BankTask* work;
};

struct DelayedEvent {
    float delay;
    String name;
    glm::vec2 position;
    bool hasPosition;
};

studio::System* gSystem = nullptr;
CriticalSection gLock = nullptr;
std::atomic<bool> gShuttingDown{false};
std::vector<LoadedBank> gBanks;             // under gLock
std::map<std::string, std::string> gEvents; // short name -> full path
std::vector<PendingTask> gPending;
std::vector<DelayedEvent> gDelayed;
studio::VCA* gMusicVCA = nullptr;
studio::VCA* gSFXVCA = nullptr;
float gMusicVolume = 1.0f;
float gSFXVolume = 1.0f;
Result gLastUpdateResult = kOk;

// Reports a failing kit call and goes on; true when the call succeeded.
bool check(Result result) {
    if (result == kOk)
        return true;
    const char* text = errorString(result);
    LOG_ERROR("fmod error: '%s'", text);
    TOLMAR_SOFT_ASSERT_MSG(!"FMOD api error!", "%s", text);
    return false;
}

Attributes3D attributesAt(const glm::vec2& position) {
    Attributes3D attributes;
    attributes.position = {position.x, position.y, 0.0f};
    attributes.velocity = {0.0f, 0.0f, 0.0f};
    attributes.forward = {0.0f, 1.0f, 0.0f};
    attributes.up = {0.0f, 0.0f, -1.0f};
    return attributes;
}

CoreSystem* coreSystem() {
    if (!gSystem)
        return nullptr;
    CoreSystem* core = nullptr;
    check(gSystem->getCoreSystem(&core));
    return core;
}

float clampVolume(float volume) {
    if (std::isnan(volume))
        return 0.0f;
    return volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
}

studio::Bank* loadBank(const char* fileName, const char* folder) {
    const String path("%s/%s", folder, fileName);
    studio::System* system;
    {
        CriticalSectionLock lock(gLock);
        for (const auto& loaded : gBanks)
            if (loaded.path == path)
                return loaded.bank;
        system = gSystem;
    }
    if (!system)
        return nullptr;
    unsigned size = 0;
    void* bytes = file::loadFile(file::stData, path.data(), &size);
    if (!bytes) {
        LOG_ERROR("Fail to open bank at path: '%s'", path.data());
        return nullptr;
    }
    studio::Bank* bank = nullptr;
    check(system->loadBankMemory(static_cast<const char*>(bytes), static_cast<int>(size), studio::kLoadMemory,
                                 studio::kLoadBankNormal, &bank));
    tolmar_free(bytes);
    if (bank) {
        CriticalSectionLock lock(gLock);
        gBanks.push_back({path, bank, false});
    }
    return bank;
}

void* loadBanksTask(void* userData) {
    auto* work = static_cast<BankTask*>(userData);
    for (const auto& info : work->banks) {
        // A shutdown waits for this task: leave the rest of the list to nobody.
        if (gShuttingDown)
            break;
        loadBank(info.fileName.data(), info.folder.data());
    }
    work->banks.clear();
    work->banks.shrink_to_fit();
    work->done = true;
    return nullptr;
}

void fetchVCA(studio::VCA*& vca, const char* path, void (*apply)(float), float volume) {
    if (vca)
        return;
    if (check(gSystem->getVCA(path, &vca)))
        apply(volume);
}

void collectEventPaths() {
    CriticalSectionLock lock(gLock);
    if (!gSystem)
        return;
    bool haveStrings = false;
    for (const auto& loaded : gBanks)
        haveStrings = haveStrings || loaded.path.find(".strings.") != String::npos;
    if (!haveStrings)
        return;
    for (auto& loaded : gBanks) {
        if (loaded.scanned)
            continue;
        int count = 0;
        if (check(loaded.bank->getEventCount(&count)) && count > 0) {
            std::vector<studio::EventDescription*> descriptions(static_cast<size_t>(count));
            int listed = 0;
            check(loaded.bank->getEventList(descriptions.data(), count, &listed));
            for (int i = 0; i < listed; ++i) {
                char path[256];
                if (!check(descriptions[i]->getPath(path, sizeof path, nullptr)))
                    continue;
                const char* slash = std::strrchr(path, '/');
                if (!slash)
                    continue;
                String shortName(slash + 1);
                shortName.toLower();
                gEvents[shortName.data()] = path;
            }
        }
        loaded.scanned = true;
    }
    fetchVCA(gMusicVCA, "vca:/Settings_Music_Volume", setMusicVolume, gMusicVolume);
    fetchVCA(gSFXVCA, "vca:/Settings_SFX_Volume", setSFXVolume, gSFXVolume);
}

void shutdownNow() {
    gDelayed.clear();
    event::unregHandler(event::Id::JobFinished, _onEvent);
    vary::removeHandler(_update);
    gMusicVCA = nullptr;
    gSFXVCA = nullptr;
    gMusicVolume = 1.0f;
    gSFXVolume = 1.0f;
    {
        CriticalSectionLock lock(gLock);
        if (gSystem) {
            check(gSystem->unloadAll());
            check(gSystem->flushCommands());
            check(gSystem->release());
            gSystem = nullptr;
        }
        gBanks.clear();
    }
    gEvents.clear();
    destroyCriticalSection(gLock);
    gLock = nullptr;
}

bool allPendingDone() {
    for (const auto& pending : gPending)
        if (!pending.work->done)
            return false;
    return true;
}

void setVolume(float& stored, studio::VCA* vca, float volume) {
    stored = clampVolume(volume);
    if (vca)
        check(vca->setVolume(stored));
}

} // namespace

// ---- Handles

EventHandle& EventHandle::operator=(EventHandle&& other) noexcept {
    if (this != &other) {
        release(*this);
        mInstance = other.mInstance;
        other.mInstance = nullptr;
    }
    return *this;
}

EventHandle::~EventHandle() {
    stopAndRelease(*this);
}

// ---- Start and stop

void init() {
    gShuttingDown = false;
    const Result created = studio::System::create(&gSystem, kHeaderVersion);
    if (created != kOk) {
        gSystem = nullptr;
        LOG_ERROR("FMOD::Studio::System::create error: '%s'", errorString(created));
        return;
    }
    if (CoreSystem* core = coreSystem())
        check(core->setDSPBufferSize(2048, 4));
    check(gSystem->initialize(128, studio::kInitNormal, studio::kCoreInitNormal, nullptr));
    gLastUpdateResult = kOk;
    vary::addHandler(_update, 0);
    event::regHandler(event::Id::AppDeactivating, _onEvent);
    event::regHandler(event::Id::AppActivated, _onEvent);
    event::regHandler(event::Id::JobFinished, _onEvent);
    gLock = createCriticalSection();
}

void shutdown() {
    gShuttingDown = true;
    if (!gLock)
        return; // never started: nothing was set up
    {
        CriticalSectionLock lock(gLock);
        event::unregHandler(event::Id::AppDeactivating, _onEvent);
        event::unregHandler(event::Id::AppActivated, _onEvent);
    }
    if (!gPending.empty()) {
        LOG_WARNING(
            "Trying to shutdown while banks are loading! Try to wait some time and continue shutdown...");
        platform::logCrashReport("FMOD: Trying to shutdown while banks are loading!");
        // Wait outside the lock: the worker takes it to record its bank.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kShutdownWaitMs);
        while (!allPendingDone() && std::chrono::steady_clock::now() < deadline)
            task::sleep(1);
        if (!allPendingDone()) {
            // The worker still uses the system and the lock: leave both to it.
            LOG_ERROR("FMOD: bank loading did not end in %u ms; the sound system is left running",
                      kShutdownWaitMs);
            event::unregHandler(event::Id::JobFinished, _onEvent);
            vary::removeHandler(_update);
            gPending.clear();
            gSystem = nullptr;
            gLock = nullptr;
            return;
        }
        for (auto& pending : gPending)
            delete pending.work;
        gPending.clear();
    }
    shutdownNow();
}

// ---- Banks

bool loadBanks(const std::vector<LoadBankInfo>& banks) {
    if (banks.empty())
        return false;
    auto* work = new BankTask;
    work->banks = banks;
    task::Job* job = task::run(loadBanksTask, work, "tolmar_load_fmod_banks");
    if (!job) {
        delete work;
        TOLMAR_SOFT_ASSERT(!"Fail to create thread for new battle!");
        return false;
    }
    gPending.push_back({job, work});
    return true;
}

// ---- Events

studio::EventInstance* _createEvent(const char* name, studio::EventDescription** description) {
    if (!gSystem)
        return nullptr;
    String path(name ? name : "");
    path.toLower();
    if (auto found = gEvents.find(path.data()); found != gEvents.end())
        path = found->second.c_str();
    studio::EventDescription* found = nullptr;
    const Result result = gSystem->getEvent(name ? path.data() : nullptr, &found);
    if (result == kErrEventNotFound) {
        LOG_WARNING("FMOD event not found: '%s'", name ? path.data() : "null");
        return nullptr;
    }
    if (!check(result) || !found)
        return nullptr;
    studio::EventInstance* instance = nullptr;
    check(found->createInstance(&instance));
    if (description)
        *description = found;
    return instance;
}

EventHandle playEventOwner(const char* name, bool start, const glm::vec2* position) {
    EventHandle handle(_createEvent(name));
    if (!handle)
        return handle;
    if (position)
        setPosition3D(handle, *position);
    if (start)
        play(handle);
    return handle;
}

void playEvent(const char* name, bool start, const glm::vec2* position) {
    EventHandle handle = playEventOwner(name, start, position);
    release(handle);
}

void playEventDelayed(const char* name, const glm::vec2* position, float delay) {
    gDelayed.push_back(
        {delay, String(name ? name : ""), position ? *position : glm::vec2(0.0f), position != nullptr});
}

void play(EventHandle& handle) {
    if (handle && gSystem)
        check(handle.get()->start());
}

void stop(EventHandle& handle, bool allowFadeOut) {
    if (handle && gSystem)
        check(handle.get()->stop(allowFadeOut ? studio::kStopAllowFadeOut : studio::kStopImmediate));
}

void setPaused(EventHandle& handle, bool paused) {
    if (handle && gSystem)
        check(handle.get()->setPaused(paused));
}

void setParameter(EventHandle& handle, const char* name, float value) {
    if (handle && gSystem)
        check(handle.get()->setParameterByName(name, value, false));
}

void setPosition3D(EventHandle& handle, const glm::vec2& position) {
    if (!handle || !gSystem)
        return;
    const Attributes3D attributes = attributesAt(position);
    check(handle.get()->set3DAttributes(&attributes));
}

void release(EventHandle& handle) {
    if (!handle)
        return;
    // The kit freed every instance with its system.
    if (gSystem)
        check(handle.mInstance->release());
    handle.mInstance = nullptr;
}

void stopAndRelease(EventHandle& handle) {
    stop(handle, false);
    release(handle);
}

// ---- Mix

void setMusicVolume(float volume) {
    setVolume(gMusicVolume, gMusicVCA, volume);
}

void setSFXVolume(float volume) {
    setVolume(gSFXVolume, gSFXVCA, volume);
}

float getMusicVolume() {
    return gMusicVolume;
}

float getSFXVolume() {
    return gSFXVolume;
}

void setGlobalParam(const char* name, float value) {
    if (gSystem)
        check(gSystem->setParameterByName(name, value, false));
}

void setListenerPos(const glm::vec2& position) {
    if (!gSystem)
        return;
    const Attributes3D attributes = attributesAt(position);
    check(gSystem->setListenerAttributes(0, &attributes, nullptr));
}

// ---- Frame and events

void _update(float dt) {
    if (gSystem) {
        const Result result = gSystem->update();
        if (result != gLastUpdateResult && result != kOk)
            check(result);
        gLastUpdateResult = result;
    }
    // Played events are collected first: playing may queue new delayed ones.
    std::vector<DelayedEvent> due;
    for (auto it = gDelayed.begin(); it != gDelayed.end();) {
        it->delay -= dt;
        if (it->delay <= 0.0f) {
            due.push_back(std::move(*it));
            it = gDelayed.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& delayed : due)
        playEvent(delayed.name.data(), true, delayed.hasPosition ? &delayed.position : nullptr);
}

void _onEvent(unsigned short id, void* param) {
    switch (static_cast<event::Id>(id)) {
    case event::Id::AppDeactivating:
        if (CoreSystem* core = coreSystem())
            check(core->mixerSuspend());
        break;
    case event::Id::AppActivated:
        if (CoreSystem* core = coreSystem())
            check(core->mixerResume());
        break;
    case event::Id::JobFinished: {
        const task::JobEvent* finished = event::payload<event::Id::JobFinished>(param);
        auto it = gPending.begin();
        while (it != gPending.end() && it->job != finished->job)
            ++it;
        if (it == gPending.end())
            break;
        delete it->work;
        gPending.erase(it);
        if (!gShuttingDown) {
            collectEventPaths();
            event::send<event::Id::SoundBanksLoaded>();
        } else if (gPending.empty()) {
            shutdownNow();
        }
        break;
    }
    default:
        break;
    }
}

} // namespace tolmar_fmod
