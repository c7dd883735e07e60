// Remote configs: 71 property-list trees addressed by a fixed index, started
// from the cache or the bundle defaults, replaced by the server's check answer
// or by the game's owner-enter exchange. Any thread may call (one recursive
// lock); events and the check run on the main thread. Trees returned by get
// stay the module's and die when their config is replaced and no snapshot
// holds them any more. Installed trees are never changed in place.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace plist {
class Element;
}
namespace GSProtocol {
struct Response;
}

namespace config {

constexpr unsigned gNumConfigs = 71;

struct ConfigInfo {
    char name[256];
    char dir[256];
    bool isEngineConfig;
    bool cacheOnUpdate;
    bool allocatorBacked;
};

// An installed tree, shared by its slot and the snapshots taken while it was
// current; the last holder destroys it.
using SharedTree = std::shared_ptr<plist::Element>;

struct ConfigSlot {
    const ConfigInfo* info = nullptr;
    SharedTree current;
    plist::Element* pending = nullptr;
    bool dirty = false;
    String hash;
};

// A set of 100 bits, bit i naming remote config i; only bits 0..70 are read.
struct ConfigMask {
    uint64_t bits[2] = {0, 0};

    static ConfigMask all();
    bool test(unsigned index) const;
    void set(unsigned index);
};

// What one downloaded config may take, far above the largest real config
// (a few kilobytes): a compressed config inflating past the cap is refused
// before it is read.
struct Limits {
    unsigned maxInflatedSize = 16u * 1024u * 1024u;
};
const Limits& limits();
void setLimits(const Limits& limits);

void init();
void shutdown();

// Null (after the check "index < gNumConfigs") for a bad index. Inside a
// Snapshot::Scope, the snapshot's copy.
plist::Element* get(unsigned index);

// Every current config, held on any thread, that the thread inside a Scope
// reads in place of the current trees, so a tree replaced meanwhile is never
// read after it is freed. The snapshot shares the installed trees, read-only,
// and copies nothing; a scope must end on its thread before the snapshot goes.
class Snapshot {
public:
    Snapshot();
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    plist::Element* get(unsigned index) const;
    // The number getVersion answers for each config inside this snapshot's
    // scope.
    uint64_t version() const { return mVersion; }

    class Scope {
    public:
        explicit Scope(const Snapshot& snapshot);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const Snapshot* mPrevious;
    };

private:
    SharedTree mTrees[gNumConfigs];
    uint64_t mVersion = 0;
};

namespace detail {
// What getVersion reads, declared here so that the readers of hot paths ask
// it without a call.
extern std::array<std::atomic<uint64_t>, gNumConfigs> gVersions;
extern thread_local constinit const Snapshot* tSnapshot;
} // namespace detail

// A number that changes whenever the tree get(index) answers on this thread
// may have changed (a set, an install, init, shutdown; a snapshot's scope has
// a number of its own), so readers may keep what they derive from a tree
// until it changes. No lock; 0 for a bad index.
inline uint64_t getVersion(unsigned index) {
    if (index >= gNumConfigs)
        return 0;
    if (const Snapshot* snapshot = detail::tSnapshot)
        return snapshot->version();
    return detail::gVersions[index].load(std::memory_order_acquire);
}
// 71 once initialised, else 0.
int getNum();
// -1 for an unknown name or null.
int getIndex(const char* name);
// Null for a bad index, without a check.
const char* getName(unsigned index);
const String* getHash(unsigned index);
bool isEngineConfig(unsigned index);
bool isAllocatorBacked(int index);
const ConfigInfo* getInfo(unsigned index);

// Installs `root` at once (the module takes it); an empty or null hash gives
// the MD5 of the tree's binary serialisation. Sends no event.
bool set(unsigned index, plist::Element* root, const String* hash);

// Cache file, else bundle default, into the pending slots.
void loadFromCache(ConfigMask mask);
// Pending trees become current; sends ConfigsApplied with the installed ones.
void processDownloaded(ConfigMask mask);
// Posts the check of the engine configs in the mask; ConfigsChecked follows.
void checkForUpdates(ConfigMask mask);
void saveDataToCache(ConfigSlot& slot);
void getCachePath(const char* name, String& out);

void onEvent(unsigned short id, void* param);
// Makes the entries of a check answer pending (every name, engine or not).
void applyUpdateResponseInfo(const plist::Element* root);

} // namespace config
