#include "TolmarEngine/native/common/resource_loader.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <memory>
#include <vector>

namespace resource_loader {

namespace {

struct Resource {
    ResourceType type;
    String name;
    String directory;
    int storage;
    bool loaded = false;
    bool wantLoaded = false;
    bool error = false;
    bool changed = false; // its callbacks are due
    void* object = nullptr;
    StateCallback callbacks[2];
};

struct Loader {
    CriticalSection lock = nullptr;
    std::vector<std::unique_ptr<Resource>> resources;
    const TypeProcessor* processors[numResourceTypes] = {};
    task::Job* job = nullptr;
    bool asyncLoading = false;
    bool pumpInstalled = false;
};

Loader gResources;

Resource* findOrCreate(ResourceType resType, const char* name, const char* directory, int storage) {
    if (!TOLMAR_SOFT_ASSERT(resType >= 0 && resType < numResourceTypes) ||
        !TOLMAR_SOFT_ASSERT(name != nullptr && *name) || !TOLMAR_SOFT_ASSERT(directory != nullptr) ||
        !TOLMAR_SOFT_ASSERT(storage >= 0 && storage < file::numStorageTypes))
        return nullptr;
    for (auto& resource : gResources.resources)
        if (resource->type == resType && resource->storage == storage && resource->name == name &&
            resource->directory == directory)
            return resource.get();
    auto resource = std::make_unique<Resource>();
    resource->type = resType;
    resource->name = name;
    resource->directory = directory;
    resource->storage = storage;
    gResources.resources.push_back(std::move(resource));
    return gResources.resources.back().get();
}

// Brings one resource to its wanted state; false on a processing error.
bool processResource(Resource& resource) {
    if (resource.loaded == resource.wantLoaded)
        return true;
    const uint32_t initCount = app::getInitCount();
    const TypeProcessor* processor = gResources.processors[resource.type];
    bool done = false;
    if (processor) {
        if (resource.wantLoaded)
            done = processor->load(resource.name.data(), resource.directory.data(), resource.storage,
                                   &resource.object);
        else
            done = processor->unload(resource.name.data(), resource.object);
    }
    if (done && app::getInitCount() != initCount)
        done = false;
    if (!done) {
        LOG_ERROR("resource '%s' on dir '%s' has processing error!\n", resource.name.data(),
                  resource.directory.data());
        resource.error = true;
        return false;
    }
    if (!resource.wantLoaded)
        resource.object = nullptr;
    resource.loaded = resource.wantLoaded;
    resource.changed = true;
    return true;
}

// Runs the callbacks of every changed resource, outside the loader's lock.
void runCallbacks() {
    std::vector<std::pair<StateCallback, ResourceState>> due;
    {
        CriticalSectionLock lock(gResources.lock);
        for (auto& resource : gResources.resources) {
            if (!resource->changed)
                continue;
            resource->changed = false;
            for (const StateCallback& callback : resource->callbacks)
                if (callback)
                    due.emplace_back(callback, resource->loaded ? rsLoaded : rsUnloaded);
        }
    }
    for (auto& [callback, state] : due)
        callback(state);
}

bool processNow(ResourceType type, const char* name, const char* directory, int storage, bool load) {
    bool done;
    {
        CriticalSectionLock lock(gResources.lock);
        Resource* resource = findOrCreate(type, name, directory, storage);
        if (!resource)
            return false;
        resource->wantLoaded = load;
        resource->error = false;
        done = processResource(*resource);
    }
    if (done)
        runCallbacks();
    return done;
}

void* processMarked(void*) {
    CriticalSectionLock lock(gResources.lock);
    for (auto& resource : gResources.resources)
        if (!resource->error)
            processResource(*resource);
    return nullptr;
}

// Per-frame: ends the asynchronous pass once its job has been handed back.
void pumpAsync(float) {
    if (!gResources.asyncLoading || task::isActive(gResources.job))
        return;
    gResources.job = nullptr;
    gResources.asyncLoading = false;
    runCallbacks();
}

} // namespace

void setTypeProcessor(ResourceType type, const TypeProcessor* processor) {
    CriticalSectionLock lock(gResources.lock);
    gResources.processors[type] = processor;
}

void init() {
    TOLMAR_ASSERT(gResources.resources.empty());
    gResources.lock = createCriticalSection();
    gResources.asyncLoading = false;
}

void shutdown() {
    if (gResources.asyncLoading)
        task::waitForActiveJobs(10000);
    if (gResources.pumpInstalled)
        vary::removeHandler(pumpAsync);
    gResources.pumpInstalled = false;
    gResources.asyncLoading = false;
    gResources.job = nullptr;
    {
        CriticalSectionLock lock(gResources.lock);
        gResources.resources.clear();
    }
    destroyCriticalSection(gResources.lock);
    gResources.lock = nullptr;
}

int addStateCallback(StateCallback callback, ResourceType type, const char* name, const char* directory,
                     int storage) {
    CriticalSectionLock lock(gResources.lock);
    Resource* resource = findOrCreate(type, name, directory, storage);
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

void requestLoad(ResourceType type, const char* name, const char* directory, int storage) {
    CriticalSectionLock lock(gResources.lock);
    if (Resource* resource = findOrCreate(type, name, directory, storage)) {
        resource->wantLoaded = true;
        resource->error = false;
    }
}

bool loadNow(ResourceType type, const char* name, const char* directory, int storage) {
    return processNow(type, name, directory, storage, true);
}

bool unloadNow(ResourceType type, const char* name, const char* directory, int storage) {
    return processNow(type, name, directory, storage, false);
}

bool isAsyncLoading() {
    return gResources.asyncLoading;
}

void processResourcesAsync() {
    if (gResources.asyncLoading) {
        LOG_INFO("already processing resources asynchronously\n");
        return;
    }
    if (!gResources.pumpInstalled)
        gResources.pumpInstalled = vary::addHandler(pumpAsync, 0);
    gResources.asyncLoading = true;
    gResources.job = task::run(processMarked, nullptr, "resource_loader");
    if (!gResources.job) {
        // No worker took it: the pass runs here.
        processMarked(nullptr);
        gResources.asyncLoading = false;
        runCallbacks();
    }
}

} // namespace resource_loader
