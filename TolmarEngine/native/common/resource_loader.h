// The resource loader: atlases, materials, sounds, models and animations that
// pages and packs want loaded or unloaded, brought to that state at once or by
// the worker job "resource_loader" while frames run, with progress (event 75)
// and the end of a run (event 76). Any thread may request; runs, pumps,
// callbacks and events belong to the main thread. The loader owns its
// resources; what a kind's loader makes stays with that kind's module.
#pragma once

#include <functional>

namespace resource_loader {

enum ResourceType : int {
    rtAtlas = 0,
    rtMaterial = 1,
    rtSound = 2,
    rtModel = 3,
    // Kind 4 has no loader: loading and unloading it fail.
    rtAnimation = 5,
    numResourceTypes = 6,
};

enum ResourceState : int {
    rsLoaded = 0,
    rsUnloaded = 1,
};

using StateCallback = std::function<void(ResourceState)>;

// How one kind is loaded and unloaded. `load` may keep a handle with the
// resource, which `unload` is given back. Called on the main thread or on the
// loader's worker, under the resource's own lock.
struct TypeProcessor {
    bool (*load)(const char* name, const char* directory, int storage, void** handle);
    bool (*unload)(const char* name, void* handle);
};

// The loader table: the processor of `type`; null leaves the kind failing.
void setTypeProcessor(ResourceType type, const TypeProcessor* processor);
// Whether a renderer runs, so the worker opens a loading graphics context;
// installed by the graphics side at its start, null when there is none.
void setRendererCheck(bool (*rendererExists)());

void init();
// Stops a running job and waits for it, then unloads and forgets everything.
void shutdown();

// Key arguments: kind, name, directory, storage. A name's extension is not
// part of the key; "//", "\\" and the directory's outer '/' are not either.
int addStateCallback(StateCallback callback, ResourceType type, const char* name, const char* directory,
                     int storage);
bool removeStateCallback(int slot, ResourceType type, const char* name, const char* directory, int storage);
void requestLoad(ResourceType type, const char* name, const char* directory, int storage);
void requestUnload(ResourceType type, const char* name, const char* directory, int storage);
// Processed at once on the calling thread; on success the callbacks have run.
bool loadNow(ResourceType type, const char* name, const char* directory, int storage);
bool unloadNow(ResourceType type, const char* name, const char* directory, int storage);
// Everything requested, on the calling thread (main thread).
void processAll();
// Starts a background run over everything requested (main thread). While a
// cancelled run finishes its resource in hand, the new run follows its end.
void processResourcesAsync();
// Whether a background run is on that takes what is requested now: a
// cancelled one takes nothing more, unless a run has been asked for since.
bool isAsyncLoading();
// The run stops after the resource in hand, and a run asked for before it
// ended is dropped; false when none runs.
bool cancelAsyncLoading();

// Read-only views for loading screens and tests.
bool isLoaded(ResourceType type, const char* name, const char* directory, int storage);
bool hasError(ResourceType type, const char* name, const char* directory, int storage);
// Asked to load and not loaded yet, nor failed: a run may be loading it now.
bool isLoadPending(ResourceType type, const char* name, const char* directory, int storage);
unsigned getNumResources();

} // namespace resource_loader
