#include "TolmarEngine/native/network/stream/impl/NetworkStreamAPICurl.h"

#include "TolmarEngine/native/core/awaited_job.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/core/work_in_flight.h"
#include "TolmarEngine/native/network/tolmar_curl.h"
#include "TolmarEngine/native/network/url_for_log.h"
#include "TolmarEngine/native/tools/MemoryBuffer.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <new>

namespace {

// What the server's answer is worth, decided once its headers are in.
enum class Verdict : uint8_t { UNJUDGED, ACCEPTED, REJECTED, RESUME_REFUSED };

constexpr long kConnectTimeoutSeconds = 10;
constexpr long kLowSpeedTimeSeconds = 10;
constexpr long kLowSpeedLimitBytes = 100;
// A download has no time-out of its own while it moves: one still moving after
// this long is no longer waited for by a host on a virtual clock.
constexpr double kAwaitedSeconds = 60.0;

template <typename T> bool setStreamOption(CURL* handle, const char* name, CURLoption option, T value) {
    const CURLcode code = curl_easy_setopt(handle, option, value);
    if (code == CURLE_OK)
        return true;
    LOG_ERROR("curl_easy_setopt '%s' failed with code '%d' and msg: '%s'!\n", name, static_cast<int>(code),
              curl_easy_strerror(code));
    return false;
}
#define STREAM_OPTION(handle, option, value) setStreamOption(handle, #option, option, value)

} // namespace

struct NetworkStreamAPICurl::StreamInfo {
    CriticalSection lock = nullptr;
    task::Job* job = nullptr;
    MemoryBuffer buffer{MemoryBuffer::fOwnsBuffer | MemoryBuffer::fAutoGrow | MemoryBuffer::fSafeMode};
    int64_t total = 0;
    int64_t transferred = 0;
    CURL* curl = nullptr;
    curl_slist* headers = nullptr;
    std::atomic<bool> cancelled{false};
    std::atomic<int> ownership{tolmar_curl::RUNNING};
    bool dataPending = false;
    uint64_t resumeOffset = 0;
    Verdict verdict = Verdict::UNJUDGED;
    int32_t result = 4;
    int32_t httpStatus = -1;
    int32_t curlCode = -1;
    Request* request = nullptr;
};

namespace {

using StreamInfo = NetworkStreamAPICurl::StreamInfo;

bool isAbandoned(const StreamInfo& stream) {
    return stream.cancelled.load() || stream.ownership.load() == tolmar_curl::ABANDONED;
}

// A body is taken only from a 2xx answer; a resumed one only from a 206 whose
// range starts at the offset, since anything else would not continue the
// caller's partial file.
Verdict judgeAnswer(const StreamInfo& stream) {
    long status = 0;
    curl_easy_getinfo(stream.curl, CURLINFO_RESPONSE_CODE, &status);
    const bool success = status >= 200 && status < 300;
    if (stream.resumeOffset == 0)
        return success ? Verdict::ACCEPTED : Verdict::REJECTED;
    if (status == 416)
        return Verdict::RESUME_REFUSED;
    if (!success)
        return Verdict::REJECTED;
    if (status != 206)
        return Verdict::RESUME_REFUSED;
    curl_header* header = nullptr;
    unsigned long long start = 0;
    if (curl_easy_header(stream.curl, "Content-Range", 0, CURLH_HEADER, -1, &header) != CURLHE_OK ||
        std::sscanf(header->value, "bytes %llu-", &start) != 1 || start != stream.resumeOffset)
        return Verdict::RESUME_REFUSED;
    return Verdict::ACCEPTED;
}

size_t writeCallback(char* data, size_t itemSize, size_t itemCount, void* userData) {
    auto* stream = static_cast<StreamInfo*>(userData);
    CriticalSectionLock lock(stream->lock);
    if (isAbandoned(*stream))
        return 0;
    if (stream->verdict == Verdict::UNJUDGED)
        stream->verdict = judgeAnswer(*stream);
    if (stream->verdict != Verdict::ACCEPTED)
        return 0;
    if (stream->total == 0) {
        curl_off_t length = -1;
        if (curl_easy_getinfo(stream->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
            length > 0)
            stream->total = length;
    }
    const size_t count = itemSize * itemCount;
    if (count > UINT32_MAX || !stream->buffer.write(data, static_cast<unsigned>(count)))
        return 0;
    stream->transferred += static_cast<int64_t>(count);
    if (count != 0)
        stream->dataPending = true;
    return count;
}

int progressCallback(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* stream = static_cast<StreamInfo*>(userData);
    CriticalSectionLock lock(stream->lock);
    return isAbandoned(*stream) ? -1 : 0;
}

} // namespace

NetworkStreamAPI* NetworkStreamAPI::create(int type, Listener* listener) {
    if (type != 0) {
        TOLMAR_SOFT_ASSERT(!"Unknown Network Stream API Type!");
        return nullptr;
    }
    auto* api = new (std::nothrow) NetworkStreamAPICurl(listener);
    if (!api || !api->init()) {
        TOLMAR_SOFT_ASSERT(!"Fail to create Network Stream API");
        delete api;
        return nullptr;
    }
    return api;
}

void NetworkStreamAPI::destroy(NetworkStreamAPI* api) {
    delete api;
}

NetworkStreamAPICurl::NetworkStreamAPICurl(Listener* listener) : NetworkStreamAPI(listener) {
    tolmar_curl::init();
}

NetworkStreamAPICurl::~NetworkStreamAPICurl() {
    for (StreamInfo* stream : mStreams) {
        {
            CriticalSectionLock lock(stream->lock);
            delete stream->request;
            stream->request = nullptr;
        }
        int expected = tolmar_curl::RUNNING;
        if (!stream->ownership.compare_exchange_strong(expected, tolmar_curl::ABANDONED))
            freeStream(stream);
    }
    mStreams.clear();
}

bool NetworkStreamAPICurl::init() {
    return true;
}

void NetworkStreamAPICurl::freeStream(StreamInfo* stream) {
    if (stream->curl)
        tolmar_curl::freeHandle(stream->curl);
    curl_slist_free_all(stream->headers);
    delete stream->request;
    if (stream->lock)
        destroyCriticalSection(stream->lock);
    delete stream;
}

NetworkStreamAPI::Request* NetworkStreamAPICurl::createRequest(int kind, const char* url, void* userData,
                                                               uint64_t resumeOffset, const void*, uint64_t) {
    // Unsigned, so a negative kind fails the same check.
    const auto type = static_cast<unsigned>(kind);
    if (!TOLMAR_SOFT_ASSERT(type < Request::numTypes))
        return nullptr;
    if (kind != 0) {
        LOG_WARNING("Fail to start '%s', only download streams are supported!\n",
                    NetworkStreamAPI::Request::kindText(kind));
        return nullptr;
    }
    if (mStreams.size() >= kMaxStreams) {
        LOG_WARNING("Fail to start download request from url '%s', because max limit reached!\n",
                    network::urlForLog(url).c_str());
        return nullptr;
    }
    CURL* handle = tolmar_curl::obtainHandle();
    if (!handle)
        return nullptr;

    auto* stream = new (std::nothrow) StreamInfo;
    auto* request = new (std::nothrow) Request;
    if (!stream || !request) {
        delete stream;
        delete request;
        tolmar_curl::freeHandle(handle);
        return nullptr;
    }
    stream->curl = handle;
    stream->request = request;
    stream->resumeOffset = resumeOffset;
    request->kind = kind;
    request->url = url;
    request->userData = userData;
    stream->lock = createCriticalSection();
    bool ready = stream->lock != nullptr;
    if (ready && resumeOffset >= 1) {
        char range[64];
        std::snprintf(range, sizeof(range), "Range:bytes=%" PRIu64 "-", resumeOffset);
        stream->headers = curl_slist_append(nullptr, range);
        ready = stream->headers != nullptr;
    }
    mStreams.push_back(stream);
    ready = ready && setupCurl(*stream);
    if (ready)
        stream->job =
            task::runAwaited(&NetworkStreamAPICurl::performTransfer, stream, "curl_stream", kAwaitedSeconds);
    if (!ready || !stream->job) {
        mStreams.pop_back();
        freeStream(stream);
        return nullptr;
    }
    return request;
}

bool NetworkStreamAPICurl::setupCurl(StreamInfo& stream) {
    CURL* h = stream.curl;
    return STREAM_OPTION(h, CURLOPT_URL, stream.request->url.data()) &&
           STREAM_OPTION(h, CURLOPT_HTTPHEADER, stream.headers) && STREAM_OPTION(h, CURLOPT_POST, 0L) &&
           STREAM_OPTION(h, CURLOPT_WRITEFUNCTION, &writeCallback) &&
           STREAM_OPTION(h, CURLOPT_WRITEDATA, static_cast<void*>(&stream)) &&
           STREAM_OPTION(h, CURLOPT_NOBODY, 0L) &&
           STREAM_OPTION(h, CURLOPT_READFUNCTION, static_cast<curl_read_callback>(nullptr)) &&
           STREAM_OPTION(h, CURLOPT_READDATA, static_cast<void*>(nullptr)) &&
           STREAM_OPTION(h, CURLOPT_UPLOAD, 0L) &&
           STREAM_OPTION(h, CURLOPT_XFERINFOFUNCTION, &progressCallback) &&
           STREAM_OPTION(h, CURLOPT_XFERINFODATA, static_cast<void*>(&stream)) &&
           STREAM_OPTION(h, CURLOPT_TIMEOUT, 0L) &&
           STREAM_OPTION(h, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds) &&
           STREAM_OPTION(h, CURLOPT_LOW_SPEED_TIME, kLowSpeedTimeSeconds) &&
           STREAM_OPTION(h, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedLimitBytes) &&
           STREAM_OPTION(h, CURLOPT_MAX_RECV_SPEED_LARGE, static_cast<curl_off_t>(mSpeedLimit)) &&
           STREAM_OPTION(h, CURLOPT_MAX_SEND_SPEED_LARGE, static_cast<curl_off_t>(mSpeedLimit)) &&
           STREAM_OPTION(h, CURLOPT_NOPROGRESS, 0L);
}

void* NetworkStreamAPICurl::performTransfer(void* userData) {
    auto* stream = static_cast<StreamInfo*>(userData);
    const CURLcode code = curl_easy_perform(stream->curl);
    {
        CriticalSectionLock lock(stream->lock);
        if (stream->verdict == Verdict::UNJUDGED && code == CURLE_OK)
            stream->verdict = judgeAnswer(*stream);
        long status = -1;
        curl_easy_getinfo(stream->curl, CURLINFO_RESPONSE_CODE, &status);
        const bool accepted = code == CURLE_OK && stream->verdict == Verdict::ACCEPTED;
        stream->result = accepted                           ? RESULT_OK
                         : code == CURLE_OPERATION_TIMEDOUT ? RESULT_TIMEOUT
                                                            : RESULT_ERROR;
        stream->httpStatus = static_cast<int32_t>(status);
        stream->curlCode = static_cast<int32_t>(code);
    }
    int expected = tolmar_curl::RUNNING;
    if (!stream->ownership.compare_exchange_strong(expected, tolmar_curl::JOB_DONE))
        freeStream(stream);
    return nullptr;
}

bool NetworkStreamAPICurl::cancelRequest(Request* request) {
    if (!TOLMAR_SOFT_ASSERT(request))
        return false;
    const auto found = std::find_if(mStreams.begin(), mStreams.end(), [request](const StreamInfo* stream) {
        return stream->request == request;
    });
    if (found == mStreams.end()) {
        LOG_WARNING("Fail to cancel stream request to url '%s', because it is not found!\n",
                    network::urlForLog(request->url.data()).c_str());
        return false;
    }
    CriticalSectionLock lock((*found)->lock);
    (*found)->cancelled = true;
    return true;
}

void NetworkStreamAPICurl::deliver(StreamInfo& stream) {
    if (!stream.dataPending || stream.cancelled.load())
        return;
    stream.dataPending = false;
    unsigned size = stream.buffer.getPosition();
    if (mListener && size != 0)
        mListener->onData(stream.request, stream.buffer.getData(), size);
    stream.buffer.setPosition(0);
    if (mListener && !stream.cancelled.load())
        mListener->onProgress(stream.request, stream.transferred, stream.total);
}

void NetworkStreamAPICurl::update(float) {
    // Listeners may start streams meanwhile; those are appended, so the index
    // still names the stream being delivered.
    for (size_t i = 0; i < mStreams.size();) {
        StreamInfo* stream = mStreams[i];
        bool finished = false;
        {
            CriticalSectionLock lock(stream->lock);
            deliver(*stream);
            finished = stream->ownership.load() == tolmar_curl::JOB_DONE;
            if (finished && !stream->cancelled.load() && mListener) {
                const char* errorText =
                    stream->result == RESULT_OK
                        ? ""
                        : (stream->curlCode == CURLE_OK
                               ? "HTTP error status"
                               : curl_easy_strerror(static_cast<CURLcode>(stream->curlCode)));
                mListener->onComplete(stream->request, stream->result, stream->httpStatus, errorText,
                                      stream->curlCode, stream->verdict == Verdict::RESUME_REFUSED);
            }
        }
        if (!finished) {
            ++i;
            continue;
        }
        mStreams.erase(std::find(mStreams.begin(), mStreams.end(), stream));
        freeStream(stream);
    }
}
