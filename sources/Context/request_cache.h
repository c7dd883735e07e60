// Responses of slow-changing requests kept for a set time, keyed by the
// request path and the CRC-32 of the request's bytes; only paths given a
// lifetime are kept. Main thread only; answers are copies the caller owns.
#pragma once

#include <string>

namespace request_cache {

// Seconds a path's responses stay valid; 0 (the default) keeps nothing.
void setLifetime(const char* url, int seconds);
int getLifetime(const char* url);
bool isCacheable(const char* url);
// The stored response, or empty; an entry older than its lifetime is
// removed.
std::string getResponse(const char* url, const std::string& request);
// Whether a stored response is younger than its path's lifetime; false for a
// path without one or when nothing is stored.
bool isFresh(const char* url, const std::string& request);
// Forgets the request's stored response, so the next ask goes to the server.
void remove(const char* url, const std::string& request);
// Stored with the current server time, for a path with a lifetime.
void setResponse(const char* url, const std::string& request, const void* responseData, int responseDataSize);
// Drops every entry and lifetime.
void clear();

} // namespace request_cache
