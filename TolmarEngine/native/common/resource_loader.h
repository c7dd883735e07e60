// The resource loader: resources named by type, name, folder and storage,
// loaded and unloaded at once or in one asynchronous pass on a worker, with
// up to two state callbacks each. Only atlases and image materials are
// processed here, through the processors their module installs at its start.
// Any thread may request; callbacks of an asynchronous pass run on the main
// thread. The loader owns its entries; loaded objects stay with their module.
#pragma once

#include <functional>

namespace resource_loader {

enum ResourceType : int {
    rtAtlas = 0,
    rtMaterial = 1,
    rtSound = 2,
    rtModel = 3,
    rtAnim = 5,
    numResourceTypes = 6,
};

// Handed to state callbacks after a change.
enum ResourceState : int {
    rsLoaded = 0,
    rsUnloaded = 1,
};

using StateCallback = std::function<void(ResourceState)>;

// How one type is loaded and unloaded. `load` may keep an object with the
// resource, which `unload` is given back.
struct TypeProcessor {
    bool (*load)(const char* name, const char* directory, int storage, void** object);
    bool (*unload)(const char* name, void* object);
};

// Installs the processor of `type`; null removes it.
void setTypeProcessor(ResourceType type, const TypeProcessor* processor);

void init();
void shutdown();

// The slot (0 or 1) that took the callback; -1 when both are taken or the
// resource cannot be made.
int addStateCallback(StateCallback callback, ResourceType type, const char* name, const char* directory,
                     int storage);
// Marks the resource to be loaded by the next asynchronous pass.
void requestLoad(ResourceType type, const char* name, const char* directory, int storage);
// Process the resource at once; on success its callbacks have run.
bool loadNow(ResourceType type, const char* name, const char* directory, int storage);
bool unloadNow(ResourceType type, const char* name, const char* directory, int storage);
bool isAsyncLoading();
// Starts the worker job "resource_loader" over every marked resource; its
// callbacks run on the main thread once the job has finished.
void processResourcesAsync();

} // namespace resource_loader
