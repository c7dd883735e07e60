#include "sources/Tools/request_cache.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/compression/compression.h"
#include "TolmarEngine/native/tools/tools.h"
#include "sources/Tools/api_tools.h"

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace request_cache {
namespace {

constexpr const char* kFileName = "rc";
constexpr file::StorageType kStorage = file::stCache;

// Without a cache folder the cache lives in memory only: a relative name
// would otherwise land wherever the process runs.
bool hasStorage() {
    const char* root = file::getStorageRoot(kStorage);
    return root && *root;
}

struct BlockFree {
    void operator()(void* block) const { tolmar_free(block); }
};
using Block = std::unique_ptr<void, BlockFree>;

struct CacheState {
    // In order of registration.
    std::vector<std::pair<std::string, int>> lifetimes;
    // URL -> request key -> {"timestamp", "response"}.
    plist::Element* tree = nullptr;
    bool changed = false;
    bool following = false;
};
CacheState gCache;

// The check text joins the expression to its tail without a space.
// clang-format off
#define REQUEST_CACHE_CHECK(expr) ((expr) || TOLMAR_SOFT_ASSERT(!"Fail to " #expr" !!!"))
// clang-format on

bool validUrl(const char* url) {
    return REQUEST_CACHE_CHECK(url != nullptr && *url);
}

std::string requestKey(const std::string& request) {
    char key[16];
    std::snprintf(key, sizeof(key), "%x", tools::crc32(request.data(), request.size()));
    return key;
}

void dropTree() {
    plist::destroyElement(gCache.tree);
    gCache.tree = nullptr;
}

plist::Elem entryOf(const char* url, const std::string& request) {
    return plist::Elem(gCache.tree).getElem(url).getElem(requestKey(request).c_str());
}

int64_t ageOf(plist::Elem entry) {
    return api_tools::getSecondsSince(entry.getElem("timestamp").getInt64(0));
}

void onDeactivating(unsigned short, void*) {
    _save();
}

void onAccountIdSet(unsigned short, void*) {
    clear();
}

} // namespace

void init() {
    _load();
    if (!gCache.following) {
        event::regHandler(event::Id::AppDeactivating, onDeactivating);
        event::regHandler(event::Id::AccountIdSet, onAccountIdSet);
        gCache.following = true;
    }
}

void shutdown() {
    if (gCache.following) {
        event::unregHandler(event::Id::AppDeactivating, onDeactivating);
        event::unregHandler(event::Id::AccountIdSet, onAccountIdSet);
        gCache.following = false;
    }
    _save();
    testing::reset();
}

void setLifetime(const char* url, int seconds) {
    if (!validUrl(url))
        return;
    for (auto& [known, lifetime] : gCache.lifetimes) {
        if (known == url) {
            lifetime = seconds;
            return;
        }
    }
    gCache.lifetimes.emplace_back(url, seconds);
}

int getLifetime(const char* url) {
    if (!validUrl(url))
        return 0;
    for (const auto& [known, lifetime] : gCache.lifetimes)
        if (known == url)
            return lifetime;
    return 0;
}

bool isCacheable(const char* url) {
    return getLifetime(url) != 0;
}

std::string getResponse(const char* url, const std::string& request) {
    // A path without a lifetime is never answered from the file, so a stale or
    // foreign cache cannot stand in for a request that must reach the server.
    const int lifetime = getLifetime(url);
    if (lifetime == 0)
        return {};
    const plist::Elem entry = entryOf(url, request);
    if (!entry.isValid())
        return {};
    if (lifetime < ageOf(entry)) {
        remove(url, request);
        return {};
    }
    unsigned size = 0;
    const uint8_t* data = entry.getElem("response").getData(&size);
    return data ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
}

bool isFresh(const char* url, const std::string& request) {
    const int lifetime = getLifetime(url);
    if (lifetime == 0)
        return false;
    const plist::Elem entry = entryOf(url, request);
    return entry.isValid() && ageOf(entry) < lifetime;
}

void remove(const char* url, const std::string& request) {
    if (!validUrl(url))
        return;
    plist::Elem urlEntries = plist::Elem(gCache.tree).getElem(url);
    const std::string key = requestKey(request);
    if (!urlEntries.getElem(key.c_str()).isValid())
        return;
    urlEntries.removeElem(key.c_str());
    gCache.changed = true;
}

void setResponse(const char* url, const std::string& request, const void* responseData,
                 int responseDataSize) {
    if (!validUrl(url) || !isCacheable(url))
        return;
    if (!REQUEST_CACHE_CHECK(responseData && responseDataSize > 0))
        return;
    if (!gCache.tree)
        gCache.tree = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem root(gCache.tree);
    plist::Elem urlEntries = root.getElem(url);
    if (!urlEntries.isValid())
        urlEntries = root.addDict(url);
    const std::string key = requestKey(request);
    urlEntries.removeElem(key.c_str());
    plist::Elem entry = urlEntries.addDict(key.c_str());
    entry.addInt("timestamp", static_cast<int>(api_tools::getServerTime()));
    entry.addData("response", responseData, static_cast<unsigned>(responseDataSize));
    gCache.changed = true;
}

void clear() {
    if (hasStorage() && file::exists(kStorage, kFileName))
        file::remove(kStorage, kFileName);
    dropTree();
    gCache.changed = false;
}

void _load() {
    dropTree();
    gCache.changed = false;
    if (!hasStorage())
        return;
    unsigned packedSize = 0;
    Block packed(file::loadFile(kStorage, kFileName, &packedSize));
    if (!packed)
        return;
    unsigned size = 0;
    Block bytes(zvka_decompress(packed.get(), packedSize, &size));
    if (bytes)
        gCache.tree = plist::loadFromMemory(bytes.get(), size);
    if (gCache.tree && gCache.tree->getType() != plist::tDict)
        dropTree();
    if (!gCache.tree)
        LOG_WARNING("Fail to load cache info!\n");
}

void _save() {
    if (!gCache.tree || !gCache.changed || !hasStorage())
        return;
    gCache.changed = false;
    unsigned size = 0;
    Block bytes(plist::saveToMemory(gCache.tree, true, &size));
    if (!bytes)
        return;
    unsigned packedSize = 0;
    Block packed(zvka_compress(bytes.get(), size, &packedSize));
    if (!packed || !file::writeData(kStorage, kFileName, packed.get(), packedSize, true, false))
        LOG_WARNING("Fail to save cache info to file!\n");
}

namespace testing {
void reset() {
    dropTree();
    gCache.lifetimes.clear();
    gCache.changed = false;
}
} // namespace testing

} // namespace request_cache
