#include "TolmarEngine/native/network/tolmar_curl.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace tolmar_curl {

namespace {

// Handle lists and settings; download streams take handles from worker
// threads, so everything here is guarded by one lock.
struct State {
    std::mutex lock;
    bool inited = false;
    std::vector<CURL*> active;
    std::vector<CURL*> free;
    std::string caFile;
};

// Never destroyed: pooled handles live as long as the process.
State& state() {
    static State* s = new State;
    return *s;
}

bool resetHandle(CURL* h, const std::string& caFile) {
    char* const noText = nullptr;
    void* const noData = nullptr;
    const curl_write_callback noWrite = nullptr;
    const curl_read_callback noRead = nullptr;
    const curl_seek_callback noSeek = nullptr;
    const curl_xferinfo_callback noProgress = nullptr;
    curl_slist* const noHeaders = nullptr;
    const bool reset = setOption(h, CURLOPT_URL, noText) && setOption(h, CURLOPT_HTTPHEADER, noHeaders) &&
                       setOption(h, CURLOPT_POST, 0L) && setOption(h, CURLOPT_WRITEFUNCTION, noWrite) &&
                       setOption(h, CURLOPT_WRITEDATA, noData) && setOption(h, CURLOPT_NOBODY, 0L) &&
                       setOption(h, CURLOPT_READFUNCTION, noRead) && setOption(h, CURLOPT_READDATA, noData) &&
                       setOption(h, CURLOPT_SEEKFUNCTION, noSeek) && setOption(h, CURLOPT_SEEKDATA, noData) &&
                       setOption(h, CURLOPT_UPLOAD, 0L) &&
                       setOption(h, CURLOPT_XFERINFOFUNCTION, noProgress) &&
                       setOption(h, CURLOPT_XFERINFODATA, noData) && setOption(h, CURLOPT_NOPROGRESS, 1L) &&
                       setOption(h, CURLOPT_POSTFIELDS, noData) && setOption(h, CURLOPT_POSTFIELDSIZE, -1L) &&
                       // Setting POSTFIELDS, even to null, turns the handle back into a POST
                       // that would read its body from nowhere; a plain GET is the reset state.
                       setOption(h, CURLOPT_HTTPGET, 1L) && setOption(h, CURLOPT_USERAGENT, noText) &&
                       setOption(h, CURLOPT_READFUNCTION, noRead) && setOption(h, CURLOPT_READDATA, noData) &&
                       setOption(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_3)) &&
                       setOption(h, CURLOPT_TIMEOUT, 0L) && setOption(h, CURLOPT_CONNECTTIMEOUT, 0L) &&
                       setOption(h, CURLOPT_LOW_SPEED_TIME, 0L) &&
                       setOption(h, CURLOPT_LOW_SPEED_LIMIT, 0L) && setOption(h, CURLOPT_PRIVATE, noData) &&
                       setOption(h, CURLOPT_SSL_VERIFYPEER, 1L) && setOption(h, CURLOPT_SSL_VERIFYHOST, 2L) &&
                       setOption(h, CURLOPT_MAX_RECV_SPEED_LARGE, static_cast<curl_off_t>(0)) &&
                       setOption(h, CURLOPT_MAX_SEND_SPEED_LARGE, static_cast<curl_off_t>(0));
    if (!reset)
        return false;
    // URLs may come from the server: nothing but http and https, redirects
    // included.
    if (!setOption(h, CURLOPT_PROTOCOLS_STR, "http,https") ||
        !setOption(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"))
        return false;
    return caFile.empty() || setOption(h, CURLOPT_CAINFO, caFile.c_str());
}

// Milliseconds, truncated toward zero.
int32_t toMs(double seconds) {
    return static_cast<int32_t>(seconds * 1000.0);
}

} // namespace

void logOptionFailure(CURLoption option, CURLcode code) {
    LOG_ERROR("curl_easy_setopt '%u' failed with code '%d' and msg: '%s'!\n", static_cast<unsigned>(option),
              static_cast<int>(code), curl_easy_strerror(code));
}

bool init() {
    State& s = state();
    std::lock_guard guard(s.lock);
    if (s.inited)
        return true;
    const CURLcode code = curl_global_init(CURL_GLOBAL_ALL);
    if (code != CURLE_OK) {
        LOG_ERROR("Fail to initialize CURL library, error code is '%d'!", static_cast<int>(code));
        return false;
    }
    s.inited = true;
    return true;
}

void shutdown() {}

CURL* obtainHandle() {
    State& s = state();
    CURL* handle = nullptr;
    std::string caFile;
    {
        std::lock_guard guard(s.lock);
        if (!s.inited) {
            LOG_ERROR("Fail to obtain curl handle, because substem is not inited!");
            return nullptr;
        }
        // Last in, first out: the warmest handle keeps its connection.
        if (!s.free.empty()) {
            handle = s.free.back();
            s.free.pop_back();
        }
        caFile = s.caFile;
    }
    if (!handle) {
        handle = curl_easy_init();
        if (!handle) {
            LOG_WARNING("Fail to init curl handle!");
            return nullptr;
        }
    }
    const bool res = resetHandle(handle, caFile);
    if (!res) {
        TOLMAR_SOFT_ASSERT(res);
        curl_easy_cleanup(handle);
        return nullptr;
    }
    std::lock_guard guard(s.lock);
    s.active.push_back(handle);
    return handle;
}

void freeHandle(CURL* handle) {
    State& s = state();
    std::lock_guard guard(s.lock);
    const auto it = std::find(s.active.begin(), s.active.end(), handle);
    if (it == s.active.end())
        LOG_ERROR("Curl handle is not active, WTF?!");
    else
        s.active.erase(it);
    s.free.push_back(handle);
}

void timingsFromTransferTimes(const TransferTimes& times, NetworkAPI::RequestTimings& timings) {
    const std::pair<double, int32_t*> phases[] = {
        {times.nameLookup, &timings.dns},          {times.connect, &timings.connect},
        {times.tlsConnect, &timings.tls},          {times.preTransfer, &timings.preTransfer},
        {times.startTransfer, &timings.firstByte},
    };
    double previous = 0;
    for (const auto& [time, field] : phases) {
        if (time > 0) {
            *field = toMs(time - previous);
            previous = time;
        }
    }
    if (times.total > 0 && times.startTransfer > 0)
        timings.download = std::max(0, toMs(times.total - times.startTransfer));
    if (times.total > 0)
        timings.total = toMs(times.total);
    timings.downloadSpeed = static_cast<int32_t>(times.downloadSpeed);
    timings.uploadSpeed = static_cast<int32_t>(times.uploadSpeed);
}

bool getTimings(CURL* handle, bool& valid, NetworkAPI::RequestTimings& timings) {
    valid = false;
    TransferTimes t;
    const std::pair<CURLINFO, double*> times[] = {
        {CURLINFO_NAMELOOKUP_TIME, &t.nameLookup},       {CURLINFO_CONNECT_TIME, &t.connect},
        {CURLINFO_APPCONNECT_TIME, &t.tlsConnect},       {CURLINFO_PRETRANSFER_TIME, &t.preTransfer},
        {CURLINFO_STARTTRANSFER_TIME, &t.startTransfer}, {CURLINFO_TOTAL_TIME, &t.total},
    };
    for (const auto& [info, out] : times)
        if (curl_easy_getinfo(handle, info, out) != CURLE_OK)
            return false;
    curl_off_t downloadSpeed = 0;
    curl_off_t uploadSpeed = 0;
    if (curl_easy_getinfo(handle, CURLINFO_SPEED_DOWNLOAD_T, &downloadSpeed) != CURLE_OK ||
        curl_easy_getinfo(handle, CURLINFO_SPEED_UPLOAD_T, &uploadSpeed) != CURLE_OK)
        return false;
    t.downloadSpeed = static_cast<double>(downloadSpeed);
    t.uploadSpeed = static_cast<double>(uploadSpeed);
    valid = true;
    timingsFromTransferTimes(t, timings);
    return true;
}

void setCAFile(const char* path) {
    State& s = state();
    std::lock_guard guard(s.lock);
    s.caFile = path ? path : "";
}

namespace testing {

size_t numFreeHandles() {
    std::lock_guard guard(state().lock);
    return state().free.size();
}

size_t numActiveHandles() {
    std::lock_guard guard(state().lock);
    return state().active.size();
}

} // namespace testing

} // namespace tolmar_curl
