#include "sources/Context/request_cache.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/tools/tools.h"

#include <cstdio>
#include <map>
#include <utility>

namespace request_cache {
namespace {

struct Entry {
    int64_t timestamp = 0;
    std::string response;
};

struct State {
    std::map<std::string, int> lifetimes;
    // (url, request key) -> entry.
    std::map<std::pair<std::string, std::string>, Entry> entries;
};
State _;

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

int64_t ageOf(const Entry& entry) {
    return std::max<int64_t>(0, GSProtocol::getServerTimeCurrent() - entry.timestamp);
}

} // namespace

void setLifetime(const char* url, int seconds) {
    if (validUrl(url))
        _.lifetimes[url] = seconds;
}

int getLifetime(const char* url) {
    if (!validUrl(url))
        return 0;
    const auto found = _.lifetimes.find(url);
    return found == _.lifetimes.end() ? 0 : found->second;
}

bool isCacheable(const char* url) {
    return getLifetime(url) != 0;
}

std::string getResponse(const char* url, const std::string& request) {
    if (!validUrl(url))
        return {};
    const auto found = _.entries.find({url, requestKey(request)});
    if (found == _.entries.end())
        return {};
    if (getLifetime(url) < ageOf(found->second)) {
        _.entries.erase(found);
        return {};
    }
    return found->second.response;
}

bool isFresh(const char* url, const std::string& request) {
    const int lifetime = getLifetime(url);
    if (lifetime == 0)
        return false;
    const auto found = _.entries.find({url, requestKey(request)});
    return found != _.entries.end() && ageOf(found->second) < lifetime;
}

void remove(const char* url, const std::string& request) {
    if (validUrl(url))
        _.entries.erase({url, requestKey(request)});
}

void setResponse(const char* url, const std::string& request, const void* responseData,
                 int responseDataSize) {
    if (!validUrl(url) || !isCacheable(url))
        return;
    if (!REQUEST_CACHE_CHECK(responseData && responseDataSize > 0))
        return;
    Entry& entry = _.entries[{url, requestKey(request)}];
    entry.timestamp = GSProtocol::getServerTimeCurrent();
    entry.response.assign(static_cast<const char*>(responseData), static_cast<size_t>(responseDataSize));
}

void clear() {
    _ = State{};
}

} // namespace request_cache
