// Responses of slow-changing requests kept on disk for a set time, keyed by
// the request path and the CRC-32 of the request's bytes; only paths given a
// lifetime are kept. Main thread only; answers are copies the caller owns.
#pragma once

#include <string>

namespace request_cache {

// Loads the file "rc" of the cache storage and follows deactivation (saves)
// and the account id being set (clears). The game context starts it.
void init();
// Saves, stops following events and drops the entries and the lifetimes.
void shutdown();

// Seconds a path's responses stay valid; 0 (the default) keeps nothing.
void setLifetime(const char* url, int seconds);
int getLifetime(const char* url);
bool isCacheable(const char* url);
// The stored response, or empty; an entry older than its lifetime is
// removed. A path without a lifetime is never read.
std::string getResponse(const char* url, const std::string& request);
// Whether a stored response is younger than its path's lifetime; false for a
// path without one or when nothing is stored.
bool isFresh(const char* url, const std::string& request);
// Forgets the request's stored response, so the next ask goes to the server.
void remove(const char* url, const std::string& request);
// Stored with the current server time, for a path with a lifetime.
void setResponse(const char* url, const std::string& request, const void* responseData, int responseDataSize);
// Deletes the file and every entry; the lifetimes stay.
void clear();

// Reading and writing the file; init and deactivation call them.
void _load();
void _save();

namespace testing {
// Entries and lifetimes dropped without touching the file.
void reset();
} // namespace testing

} // namespace request_cache
