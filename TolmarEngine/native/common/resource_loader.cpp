#include "TolmarEngine/native/common/resource_loader.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/awaited_job.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/core/work_in_flight.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/tools.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace resource_loader {
namespace {

// Progress weight of each kind: an atlas is a texture and its materials.
constexpr int kWeights[numResourceTypes] = {2, 1, 1, 1, 1, 1};
constexpr unsigned kBackgroundIdleMs = 30;
constexpr int kAppQueue = 0;

struct Resource {
    ResourceType type = rtAtlas;
    int storage = 0;
    String name;
    String directory;
    String keyName;
    // Loader calls of this resource and its handle are under this lock. Its
    // own mutex, not one of the engine's pool: resources stay until
    // shutdown, and a long session would use the whole pool up.
    std::recursive_mutex lock;
    void* handle = nullptr;
    ResourceState desired = rsUnloaded;
    ResourceState current = rsUnloaded;
    bool error = false;
    bool notify = false;
    int weight = 1;
    StateCallback callbacks[2];
};

// In creation order. Entries live until shutdown, which waits for the job,
// so the worker may hold a pointer between two looks at the list.
std::vector<std::unique_ptr<Resource>> gResources;
// The same entries by their key, so a pack of thousands registers in linear
// time rather than searching the list for each.
std::unordered_map<std::string, Resource*> gResourcesByKey;

struct Loader {
    // Guards the list, the resources' states, the counters and the table.
    CriticalSection lock = nullptr;
    const TypeProcessor* processors[numResourceTypes] = {};
    bool (*rendererExists)() = nullptr;
    std::atomic<task::Job*> job{nullptr};
    std::atomic<bool> cancel{false};
    // A run asked for while a cancelled job finishes its resource in hand
    // (main thread): it starts once that job has ended.
    bool runAfterCancel = false;
    std::atomic<bool> shuttingDown{false};
    bool useLoadingContext = false;
    bool progressChanged = false;
    int totalWeight = 0;
    int loadedWeight = 0;
    // Set from the start of a job until its function returns; shutdown waits on it.
    std::mutex jobMutex;
    std::condition_variable jobEnded;
    bool jobRunning = false;
};

Loader gLoader;

// ---- Keys

String cleanDirectory(const char* directory) {
    String clean(directory);
    tools::normalizePath(clean, false);
    return clean;
}

// Two names that differ only in their extension are one resource.
String keyNameOf(const char* name) {
    String keyName(name);
    tools::removeExtension(keyName);
    return keyName;
}

// The checks given straight to the _MSG form keep "NULL" unexpanded in their reports.
bool isValidKey(ResourceType resType, const char* name, const char* directory, int storage) {
    return TOLMAR_SOFT_ASSERT(resType >= 0 && resType < numResourceTypes) &&
           TOLMAR_SOFT_ASSERT_MSG(name != NULL && *name, nullptr) &&
           TOLMAR_SOFT_ASSERT_MSG(directory != NULL, nullptr) &&
           TOLMAR_SOFT_ASSERT(storage >= 0 && storage < file::numStorageTypes);
}

// ---- The list (module lock held)

// Kind, storage, folder and key name; the folder cannot hold the NUL that
// ends it, so no two keys run together.
std::string indexKey(ResourceType type, int storage, const String& directory, const String& keyName) {
    std::string key = std::to_string(int(type)) + ':' + std::to_string(storage) + ':';
    key.append(directory.data());
    key.push_back('\0');
    key.append(keyName.data());
    return key;
}

Resource* findResource(ResourceType type, const char* name, const char* directory, int storage) {
    const auto found =
        gResourcesByKey.find(indexKey(type, storage, cleanDirectory(directory), keyNameOf(name)));
    return found == gResourcesByKey.end() ? nullptr : found->second;
}

Resource* createResource(ResourceType type, const char* name, const char* directory, int storage) {
    auto resource = std::make_unique<Resource>();
    resource->type = type;
    resource->storage = storage;
    resource->name = name;
    resource->directory = cleanDirectory(directory);
    resource->keyName = keyNameOf(name);
    resource->weight = kWeights[type];
    gResourcesByKey.emplace(indexKey(type, storage, resource->directory, resource->keyName), resource.get());
    gResources.push_back(std::move(resource));
    return gResources.back().get();
}

// Finds or registers; null (reported) for a bad key.
Resource* getResource(ResourceType type, const char* name, const char* directory, int storage) {
    if (!isValidKey(type, name, directory, storage))
        return nullptr;
    Resource* found = findResource(type, name, directory, storage);
    return found ? found : createResource(type, name, directory, storage);
}

bool needsProcessing(const Resource& resource) {
    return !resource.error && resource.desired != resource.current;
}

int pendingLoadWeight() {
    int weight = 0;
    for (auto& resource : gResources)
        if (needsProcessing(*resource) && resource->desired == rsLoaded)
            weight += resource->weight;
    return weight;
}

// Unloads first, so memory is given back before new loads take it.
Resource* nextToProcess() {
    for (ResourceState wanted : {rsUnloaded, rsLoaded})
        for (auto& resource : gResources)
            if (needsProcessing(*resource) && resource->desired == wanted)
                return resource.get();
    return nullptr;
}

bool anyToProcess() {
    return nextToProcess() != nullptr;
}

int progressPercent() {
    if (gLoader.totalWeight <= 0)
        return 100;
    return std::min(100, gLoader.loadedWeight * 100 / gLoader.totalWeight);
}

// ---- Processing

// Brings one resource to its wanted state. The wanted state is read under the
// resource's lock, so two threads processing the same resource load it once.
bool processResource(Resource& resource) {
    const uint32_t initCount = app::getInitCount();
    std::lock_guard<std::recursive_mutex> resourceLock(resource.lock);
    ResourceState target;
    const TypeProcessor* processor;
    {
        CriticalSectionLock lock(gLoader.lock);
        target = resource.desired;
        if (target == resource.current)
            return true;
        processor = gLoader.processors[resource.type];
    }
    void* handle = resource.handle;
    bool done = false;
    if (processor && target == rsLoaded)
        done = processor->load(resource.name.data(), resource.directory.data(), resource.storage, &handle);
    else if (processor)
        done = processor->unload(resource.name.data(), handle);
    if (app::getInitCount() != initCount)
        return false;

    CriticalSectionLock lock(gLoader.lock);
    if (!done) {
        LOG_ERROR("resource '%s' on dir '%s' has processing error!\n", resource.name.data(),
                  resource.directory.data());
        resource.error = true;
        return false;
    }
    if (target == rsLoaded) {
        resource.handle = handle;
        gLoader.loadedWeight += resource.weight;
        gLoader.progressChanged = true;
    } else {
        resource.handle = nullptr;
    }
    resource.current = target;
    resource.notify = true;
    return true;
}

// Every resource that needs it, on the calling thread; no notifications.
void processPending() {
    const uint32_t initCount = app::getInitCount();
    for (;;) {
        Resource* resource;
        {
            CriticalSectionLock lock(gLoader.lock);
            resource = nextToProcess();
        }
        if (!resource)
            return;
        // A failure sets the error flag, which takes the resource out of the
        // choice; only a restart can fail without it.
        if (!processResource(*resource) && app::getInitCount() != initCount)
            return;
    }
}

// The callbacks run outside the module's lock: a callback that loads at once
// would otherwise wait for a resource the worker holds while the worker waits
// for the module's lock.
void notifyStateChanges() {
    std::vector<std::pair<StateCallback, ResourceState>> due;
    {
        CriticalSectionLock lock(gLoader.lock);
        for (auto& resource : gResources) {
            if (!resource->notify)
                continue;
            resource->notify = false;
            for (const StateCallback& callback : resource->callbacks)
                if (callback)
                    due.emplace_back(callback, resource->current);
        }
    }
    for (auto& [callback, state] : due)
        callback(state);
}

// ---- The background run

void runJob() {
    if (gLoader.shuttingDown)
        return;
    const uint32_t initCount = app::getInitCount();
    const bool useContext = gLoader.useLoadingContext;
    if (useContext && !platform::createLoadingContext())
        return;
    while (!gLoader.shuttingDown && !gLoader.cancel) {
        // The graphics context may not be touched while the application is away.
        if (app::isInBackground()) {
            task::sleep(kBackgroundIdleMs);
            continue;
        }
        Resource* resource;
        {
            CriticalSectionLock lock(gLoader.lock);
            resource = nextToProcess();
        }
        if (!resource)
            break;
        processResource(*resource);
        if (app::getInitCount() != initCount)
            break;
    }
    if (useContext)
        platform::releaseLoadingContext();
}

void* asyncMain(void*) {
    runJob();
    {
        std::lock_guard<std::mutex> guard(gLoader.jobMutex);
        gLoader.jobRunning = false;
    }
    gLoader.jobEnded.notify_all();
    return nullptr;
}

void waitForJob() {
    std::unique_lock<std::mutex> guard(gLoader.jobMutex);
    gLoader.jobEnded.wait(guard, [] { return !gLoader.jobRunning; });
}

// Per frame on queue 0 during a run: state callbacks and one progress event
// for the frame in which loads finished.
void update(float) {
    int progress;
    {
        CriticalSectionLock lock(gLoader.lock);
        if (!gLoader.progressChanged)
            return;
        gLoader.progressChanged = false;
        progress = progressPercent();
    }
    notifyStateChanges();
    event::send<event::Id::ResourceLoadingProgress>(progress);
}

void onJobFinished(task::JobEvent* finished);

void stopListening() {
    event::unregHandler<event::Id::JobFinished, onJobFinished>();
    vary::removeHandler(update);
    gLoader.job = nullptr;
}

// The resources that failed in the job are tried once more, here on the main
// thread; a second failure keeps their error flag.
void retryFailed() {
    std::vector<Resource*> failed;
    {
        CriticalSectionLock lock(gLoader.lock);
        for (auto& resource : gResources)
            if (std::exchange(resource->error, false))
                failed.push_back(resource.get());
    }
    for (Resource* resource : failed)
        processResource(*resource);
    notifyStateChanges();
}

void startJob() {
    {
        std::lock_guard<std::mutex> guard(gLoader.jobMutex);
        gLoader.jobRunning = true;
    }
    event::regHandler<event::Id::JobFinished, onJobFinished>();
    vary::addHandler(update, kAppQueue);
    gLoader.useLoadingContext = gLoader.rendererExists && gLoader.rendererExists();
    gLoader.job =
        task::runAwaited(asyncMain, nullptr, "resource_loader", work_in_flight::kUntimedLimitSeconds);
    if (gLoader.job)
        return;
    // No worker took it: the run happens here, and still ends as a run does.
    LOG_ERROR("resource loading job is not started, processing on the main thread\n");
    stopListening();
    {
        std::lock_guard<std::mutex> guard(gLoader.jobMutex);
        gLoader.jobRunning = false;
    }
    processPending();
    update(0.0f);
    notifyStateChanges();
    event::send<event::Id::ResourceLoadingFinished>(0);
}

void onJobFinished(task::JobEvent* finished) {
    if (!finished || finished->job != gLoader.job)
        return;
    stopListening();
    // The last loads may have finished after the pump's last look.
    update(0.0f);
    notifyStateChanges();
    retryFailed();
    const bool cancelled = gLoader.cancel;
    bool moreToDo;
    {
        CriticalSectionLock lock(gLoader.lock);
        moreToDo = anyToProcess();
    }
    if (!cancelled && moreToDo) {
        processResourcesAsync();
        return;
    }
    gLoader.cancel = false;
    const bool runAsked = std::exchange(gLoader.runAfterCancel, false);
    event::send<event::Id::ResourceLoadingFinished>(cancelled ? 1 : 0);
    if (runAsked)
        processResourcesAsync();
}

} // namespace

// ---- Module

void setTypeProcessor(ResourceType type, const TypeProcessor* processor) {
    if (!TOLMAR_SOFT_ASSERT(type >= 0 && type < numResourceTypes))
        return;
    CriticalSectionLock lock(gLoader.lock);
    gLoader.processors[type] = processor;
}

void setRendererCheck(bool (*rendererExists)()) {
    gLoader.rendererExists = rendererExists;
}

void init() {
    TOLMAR_ASSERT(gResources.empty());
    gLoader.lock = createCriticalSection();
    gLoader.job = nullptr;
    gLoader.cancel = false;
    gLoader.runAfterCancel = false;
    gLoader.shuttingDown = false;
    gLoader.progressChanged = false;
    gLoader.totalWeight = 0;
    gLoader.loadedWeight = 0;
}

void shutdown() {
    // A job inside a loader holds a resource's lock: it must be over before
    // anything is unloaded or destroyed.
    gLoader.cancel = true;
    gLoader.shuttingDown = true;
    waitForJob();
    if (gLoader.job)
        stopListening();
    {
        CriticalSectionLock lock(gLoader.lock);
        for (auto& resource : gResources) {
            resource->desired = rsUnloaded;
            resource->error = false;
        }
    }
    processPending();
    {
        CriticalSectionLock lock(gLoader.lock);
        gResourcesByKey.clear();
        gResources.clear();
    }
    destroyCriticalSection(gLoader.lock);
    gLoader.lock = nullptr;
    gLoader.cancel = false;
    gLoader.runAfterCancel = false;
}

// ---- Requests

int addStateCallback(StateCallback callback, ResourceType type, const char* name, const char* directory,
                     int storage) {
    CriticalSectionLock lock(gLoader.lock);
    Resource* resource = getResource(type, name, directory, storage);
    if (!resource)
        return -1;
    for (int slot = 0; slot < 2; ++slot) {
        if (!resource->callbacks[slot]) {
            resource->callbacks[slot] = std::move(callback);
            return slot;
        }
    }
    return -1;
}

bool removeStateCallback(int slot, ResourceType type, const char* name, const char* directory, int storage) {
    if (!gLoader.lock)
        return false; // stopped: its resources and their callbacks are gone
    CriticalSectionLock lock(gLoader.lock);
    if (slot < 0 || slot >= 2 || !isValidKey(type, name, directory, storage))
        return false;
    Resource* resource = findResource(type, name, directory, storage);
    if (!resource)
        return false;
    resource->callbacks[slot] = nullptr;
    return true;
}

namespace {

Resource* want(ResourceState state, ResourceType type, const char* name, const char* directory, int storage) {
    CriticalSectionLock lock(gLoader.lock);
    Resource* resource = getResource(type, name, directory, storage);
    if (!resource)
        return nullptr;
    resource->error = false;
    if (state == rsLoaded) {
        // Counted once, however often it is asked for.
        if (resource->desired != rsLoaded && resource->current != rsLoaded)
            gLoader.totalWeight += resource->weight;
        resource->desired = rsLoaded;
    } else {
        resource->desired = rsUnloaded;
        gLoader.totalWeight = gLoader.loadedWeight + pendingLoadWeight();
    }
    return resource;
}

bool processNow(ResourceState state, ResourceType type, const char* name, const char* directory,
                int storage) {
    Resource* resource = want(state, type, name, directory, storage);
    if (!resource || !processResource(*resource))
        return false;
    notifyStateChanges();
    return true;
}

} // namespace

void requestLoad(ResourceType type, const char* name, const char* directory, int storage) {
    want(rsLoaded, type, name, directory, storage);
}

void requestUnload(ResourceType type, const char* name, const char* directory, int storage) {
    want(rsUnloaded, type, name, directory, storage);
}

bool loadNow(ResourceType type, const char* name, const char* directory, int storage) {
    return processNow(rsLoaded, type, name, directory, storage);
}

bool unloadNow(ResourceType type, const char* name, const char* directory, int storage) {
    return processNow(rsUnloaded, type, name, directory, storage);
}

void processAll() {
    processPending();
    notifyStateChanges();
}

// ---- Background runs

void processResourcesAsync() {
    if (!TOLMAR_SOFT_ASSERT(tools::isInMainThread()))
        return;
    // A cancelled job takes nothing more, so this run is noted and started
    // when that job's end is handed over.
    if (gLoader.job && gLoader.cancel) {
        gLoader.runAfterCancel = true;
        return;
    }
    {
        CriticalSectionLock lock(gLoader.lock);
        gLoader.cancel = false;
        gLoader.loadedWeight = 0;
        gLoader.progressChanged = true;
        gLoader.totalWeight = pendingLoadWeight();
    }
    if (gLoader.job) {
        LOG_INFO("already processing resources asynchronously\n");
        return;
    }
    startJob();
}

bool isAsyncLoading() {
    return gLoader.job != nullptr && (!gLoader.cancel || gLoader.runAfterCancel);
}

bool cancelAsyncLoading() {
    if (!gLoader.job)
        return false;
    gLoader.cancel = true;
    gLoader.runAfterCancel = false;
    return true;
}

// ---- Views

namespace {

template <class Read>
bool readResource(ResourceType type, const char* name, const char* directory, int storage, Read read) {
    CriticalSectionLock lock(gLoader.lock);
    if (!isValidKey(type, name, directory, storage))
        return false;
    const Resource* resource = findResource(type, name, directory, storage);
    return resource && read(*resource);
}

} // namespace

bool isLoaded(ResourceType type, const char* name, const char* directory, int storage) {
    return readResource(type, name, directory, storage,
                        [](const Resource& resource) { return resource.current == rsLoaded; });
}

bool hasError(ResourceType type, const char* name, const char* directory, int storage) {
    return readResource(type, name, directory, storage,
                        [](const Resource& resource) { return resource.error; });
}

bool isLoadPending(ResourceType type, const char* name, const char* directory, int storage) {
    return readResource(type, name, directory, storage, [](const Resource& resource) {
        return resource.desired == rsLoaded && resource.current != rsLoaded && !resource.error;
    });
}

unsigned getNumResources() {
    CriticalSectionLock lock(gLoader.lock);
    return unsigned(gResources.size());
}

} // namespace resource_loader
