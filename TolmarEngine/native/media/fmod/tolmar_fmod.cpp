#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/awaited_job.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/core/work_in_flight.h"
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

studio::System* gStudio = nullptr;
CriticalSection gFmodLock = nullptr;
std::atomic<bool> gShuttingDown{false};
std::vector<LoadedBank> gLoadedBanks;           // under gFmodLock
std::map<std::string, std::string> gEventPaths; // short name -> full path
std::vector<PendingTask> gBankTasks;
std::vector<DelayedEvent> gDelayedEvents;
studio::VCA* gMusicVCA = nullptr;
studio::VCA* gSFXVCA = nullptr;
float gMusicVolume = 1.0f;
float gSFXVolume = 1.0f;
Result gLastUpdateResult = kOk;

// Reports a failing kit call and goes on; true when the call succeeded.
bool fmodCheck(Result result) {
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

CoreSystem* fmodCoreSystem() {
    if (!gStudio)
        return nullptr;
    CoreSystem* core = nullptr;
    fmodCheck(gStudio->getCoreSystem(&core));
    return core;
}

float clampVolume(float volume) {
    if (std::isnan(volume))
        return 0.0f;
    return volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
}

studio::Bank* loadOneBank(const char* fileName, const char* folder) {
    const String path("%s/%s", folder, fileName);
    studio::System* system;
    {
        CriticalSectionLock lock(gFmodLock);
        for (const auto& loaded : gLoadedBanks)
            if (loaded.path == path)
                return loaded.bank;
        system = gStudio;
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
    fmodCheck(system->loadBankMemory(static_cast<const char*>(bytes), static_cast<int>(size),
                                     studio::kLoadMemory, studio::kLoadBankNormal, &bank));
    tolmar_free(bytes);
    if (bank) {
        CriticalSectionLock lock(gFmodLock);
        gLoadedBanks.push_back({path, bank, false});
    }
    return bank;
}

void* loadBanksTask(void* userData) {
    auto* work = static_cast<BankTask*>(userData);
    for (const auto& info : work->banks) {
        // A shutdown waits for this task: leave the rest of the list to nobody.
        if (gShuttingDown)
            break;
        loadOneBank(info.fileName.data(), info.folder.data());
    }
    work->banks.clear();
    work->banks.shrink_to_fit();
    work->done = true;
    return nullptr;
}

void fetchVCA(studio::VCA*& vca, const char* path, void (*apply)(float), float volume) {
    if (vca)
        return;
    if (fmodCheck(gStudio->getVCA(path, &vca)))
        apply(volume);
}

void collectEventPaths() {
    CriticalSectionLock lock(gFmodLock);
    if (!gStudio)
        return;
    bool haveStrings = false;
    for (const auto& loaded : gLoadedBanks)
        haveStrings = haveStrings || loaded.path.find(".strings.") != String::npos;
    if (!haveStrings)
        return;
    for (auto& loaded : gLoadedBanks) {
        if (loaded.scanned)
            continue;
        int count = 0;
        if (fmodCheck(loaded.bank->getEventCount(&count)) && count > 0) {
            std::vector<studio::EventDescription*> descriptions(static_cast<size_t>(count));
            int listed = 0;
            fmodCheck(loaded.bank->getEventList(descriptions.data(), count, &listed));
            for (int i = 0; i < listed; ++i) {
                char path[256];
                if (!fmodCheck(descriptions[i]->getPath(path, sizeof path, nullptr)))
                    continue;
                const char* slash = std::strrchr(path, '/');
                if (!slash)
                    continue;
                String shortName(slash + 1);
                shortName.toLower();
                gEventPaths[shortName.data()] = path;
            }
        }
        loaded.scanned = true;
    }
    fetchVCA(gMusicVCA, "vca:/Settings_Music_Volume", setMusicVolume, gMusicVolume);
    fetchVCA(gSFXVCA, "vca:/Settings_SFX_Volume", setSFXVolume, gSFXVolume);
}

void shutdownSystem() {
    gDelayedEvents.clear();
    event::unregHandler(event::Id::JobFinished, _onEvent);
    vary::removeHandler(_update);
    gMusicVCA = nullptr;
    gSFXVCA = nullptr;
    gMusicVolume = 1.0f;
    gSFXVolume = 1.0f;
    {
        CriticalSectionLock lock(gFmodLock);
        if (gStudio) {
            fmodCheck(gStudio->unloadAll());
            fmodCheck(gStudio->flushCommands());
            fmodCheck(gStudio->release());
            gStudio = nullptr;
        }
        gLoadedBanks.clear();
    }
    gEventPaths.clear();
    destroyCriticalSection(gFmodLock);
    gFmodLock = nullptr;
}

bool allPendingDone() {
    for (const auto& pending : gBankTasks)
        if (!pending.work->done)
            return false;
    return true;
}

void storeVolume(float& stored, studio::VCA* vca, float volume) {
    stored = clampVolume(volume);
    if (vca)
        fmodCheck(vca->setVolume(stored));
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
    const Result created = studio::System::create(&gStudio, kHeaderVersion);
    if (created != kOk) {
        gStudio = nullptr;
        LOG_ERROR("FMOD::Studio::System::create error: '%s'", errorString(created));
        return;
    }
    if (CoreSystem* core = fmodCoreSystem())
        fmodCheck(core->setDSPBufferSize(2048, 4));
    fmodCheck(gStudio->initialize(128, studio::kInitNormal, studio::kCoreInitNormal, nullptr));
    gLastUpdateResult = kOk;
    vary::addHandler(_update, 0);
    event::regHandler(event::Id::AppDeactivating, _onEvent);
    event::regHandler(event::Id::AppActivated, _onEvent);
    event::regHandler(event::Id::JobFinished, _onEvent);
    gFmodLock = createCriticalSection();
}

void shutdown() {
    gShuttingDown = true;
    if (!gFmodLock)
        return; // never started: nothing was set up
    // Without the sound lock: its handlers take it under the event lock.
    event::unregHandler(event::Id::AppDeactivating, _onEvent);
    event::unregHandler(event::Id::AppActivated, _onEvent);
    if (!gBankTasks.empty()) {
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
            gBankTasks.clear();
            gStudio = nullptr;
            gFmodLock = nullptr;
            return;
        }
        for (auto& pending : gBankTasks)
            delete pending.work;
        gBankTasks.clear();
    }
    shutdownSystem();
}

// ---- Banks

bool loadBanks(const std::vector<LoadBankInfo>& banks) {
    if (banks.empty())
        return false;
    auto* work = new BankTask;
    work->banks = banks;
    task::Job* job =
        task::runAwaited(loadBanksTask, work, "tolmar_load_fmod_banks", work_in_flight::kUntimedLimitSeconds);
    if (!job) {
        delete work;
        TOLMAR_SOFT_ASSERT(!"Fail to create thread for new battle!");
        return false;
    }
    gBankTasks.push_back({job, work});
    return true;
}

// ---- Events

studio::EventInstance* _createEvent(const char* name, studio::EventDescription** description) {
    if (!gStudio)
        return nullptr;
    String path(name ? name : "");
    path.toLower();
    if (auto found = gEventPaths.find(path.data()); found != gEventPaths.end())
        path = found->second.c_str();
    studio::EventDescription* found = nullptr;
    const Result result = gStudio->getEvent(name ? path.data() : nullptr, &found);
    if (result == kErrEventNotFound) {
        LOG_WARNING("FMOD event not found: '%s'", name ? path.data() : "null");
        return nullptr;
    }
    if (!fmodCheck(result) || !found)
        return nullptr;
    studio::EventInstance* instance = nullptr;
    fmodCheck(found->createInstance(&instance));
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
    gDelayedEvents.push_back(
        {delay, String(name ? name : ""), position ? *position : glm::vec2(0.0f), position != nullptr});
}

void play(EventHandle& handle) {
    if (handle && gStudio)
        fmodCheck(handle.get()->start());
}

void stop(EventHandle& handle, bool allowFadeOut) {
    if (handle && gStudio)
        fmodCheck(handle.get()->stop(allowFadeOut ? studio::kStopAllowFadeOut : studio::kStopImmediate));
}

void setPaused(EventHandle& handle, bool paused) {
    if (handle && gStudio)
        fmodCheck(handle.get()->setPaused(paused));
}

void setParameter(EventHandle& handle, const char* name, float value) {
    if (handle && gStudio)
        fmodCheck(handle.get()->setParameterByName(name, value, false));
}

void setPosition3D(EventHandle& handle, const glm::vec2& position) {
    if (!handle || !gStudio)
        return;
    const Attributes3D attributes = attributesAt(position);
    fmodCheck(handle.get()->set3DAttributes(&attributes));
}

void release(EventHandle& handle) {
    if (!handle)
        return;
    // The kit freed every instance with its system.
    if (gStudio)
        fmodCheck(handle.mInstance->release());
    handle.mInstance = nullptr;
}

void stopAndRelease(EventHandle& handle) {
    stop(handle, false);
    release(handle);
}

// ---- Mix

void setMusicVolume(float volume) {
    storeVolume(gMusicVolume, gMusicVCA, volume);
}

void setSFXVolume(float volume) {
    storeVolume(gSFXVolume, gSFXVCA, volume);
}

float getMusicVolume() {
    return gMusicVolume;
}

float getSFXVolume() {
    return gSFXVolume;
}

void setGlobalParam(const char* name, float value) {
    if (gStudio)
        fmodCheck(gStudio->setParameterByName(name, value, false));
}

void setListenerPos(const glm::vec2& position) {
    if (!gStudio)
        return;
    const Attributes3D attributes = attributesAt(position);
    fmodCheck(gStudio->setListenerAttributes(0, &attributes, nullptr));
}

// ---- Frame and events

void _update(float dt) {
    if (gStudio) {
        const Result result = gStudio->update();
        if (result != gLastUpdateResult && result != kOk)
            fmodCheck(result);
        gLastUpdateResult = result;
    }
    // Played events are collected first: playing may queue new delayed ones.
    std::vector<DelayedEvent> due;
    for (auto it = gDelayedEvents.begin(); it != gDelayedEvents.end();) {
        it->delay -= dt;
        if (it->delay <= 0.0f) {
            due.push_back(std::move(*it));
            it = gDelayedEvents.erase(it);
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
        if (CoreSystem* core = fmodCoreSystem())
            fmodCheck(core->mixerSuspend());
        break;
    case event::Id::AppActivated:
        if (CoreSystem* core = fmodCoreSystem())
            fmodCheck(core->mixerResume());
        break;
    case event::Id::JobFinished: {
        const task::JobEvent* finished = event::payload<event::Id::JobFinished>(param);
        auto it = gBankTasks.begin();
        while (it != gBankTasks.end() && it->job != finished->job)
            ++it;
        if (it == gBankTasks.end())
            break;
        delete it->work;
        gBankTasks.erase(it);
        if (!gShuttingDown) {
            collectEventPaths();
            event::send<event::Id::SoundBanksLoaded>();
        } else if (gBankTasks.empty()) {
            shutdownSystem();
        }
        break;
    }
    default:
        break;
    }
}

} // namespace tolmar_fmod
