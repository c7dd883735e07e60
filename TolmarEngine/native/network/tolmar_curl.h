// The engine's libcurl glue: the one-time global start and a pool of easy
// handles, each reset to known options (TLS 1.3, peer and host verified,
// http and https only) when it is handed out.
// obtainHandle, freeHandle and getTimings may be called from any thread; init
// and setCAFile from the main thread before transfers start. A handle from
// obtainHandle is the caller's until freeHandle takes it back.
#pragma once

#include "TolmarEngine/native/network/GSProtocol/NetworkAPI.h"

#include <curl/curl.h>

#include <cstddef>

namespace tolmar_curl {

// Who frees a transfer whose job may still run: the job when its owner gave it
// up first, the owner's thread when the job finished first.
enum Ownership : int { RUNNING, JOB_DONE, ABANDONED };

bool init();
// Nothing to undo: pooled handles live as long as the process.
void shutdown();

// A pooled or new handle reset to the known options; null on failure.
CURL* obtainHandle();
void freeHandle(CURL* handle);

// Measurements of the handle's last transfer; false when libcurl cannot
// report them (the timings are then left as they were).
bool getTimings(CURL* handle, bool& valid, NetworkAPI::RequestTimings& timings);

// Cumulative seconds of one transfer as libcurl reports them.
struct TransferTimes {
    double nameLookup = 0;
    double connect = 0;
    double tlsConnect = 0;
    double preTransfer = 0;
    double startTransfer = 0;
    double total = 0;
    double downloadSpeed = 0;
    double uploadSpeed = 0;
};
// Turns cumulative times into per-phase milliseconds; phases that report 0
// keep the value they had.
void timingsFromTransferTimes(const TransferTimes& times, NetworkAPI::RequestTimings& timings);

// Sets one option; a failure is logged with the option and libcurl's text.
void logOptionFailure(CURLoption option, CURLcode code);
template <typename T> bool setOption(CURL* handle, CURLoption option, T value) {
    const CURLcode code = curl_easy_setopt(handle, option, value);
    if (code == CURLE_OK)
        return true;
    logOptionFailure(option, code);
    return false;
}

// A file of CA certificates that every handle trusts instead of the system
// store; empty or null keeps the system store.
void setCAFile(const char* path);

namespace testing {
size_t numFreeHandles();
size_t numActiveHandles();
} // namespace testing

} // namespace tolmar_curl
