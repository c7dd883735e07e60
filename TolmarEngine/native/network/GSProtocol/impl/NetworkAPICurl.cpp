#include "TolmarEngine/native/network/GSProtocol/impl/NetworkAPICurl.h"

#include "TolmarEngine/native/core/awaited_job.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/core/work_in_flight.h"
#include "TolmarEngine/native/network/GSProtocol/impl/GSProtocolImpl.h"
#include "TolmarEngine/native/network/stream/network_stream.h"
#include "TolmarEngine/native/network/tolmar_curl.h"
#include "TolmarEngine/native/network/url_for_log.h"
#include "TolmarEngine/native/tools/MemoryBuffer.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr unsigned kUnknownLengthReserve = 256;
// An announced length is the server's word: reserve no more than this up front.
constexpr curl_off_t kMaxReserve = 64 * 1024 * 1024;

} // namespace

struct TransferResult {
    NetworkAPICurl::AsyncRequest* transfer = nullptr;
    MemoryBuffer response;
    bool reserved = false;
    // The most the body may hold; past it the transfer is stopped.
    uint32_t limit = 0;
    bool overLimit = false;
    CURLcode code = CURLE_OK;
};

struct NetworkAPICurl::AsyncRequest : NetworkAPI::Transfer {
    MemoryBuffer body;
    // How much of the body libcurl has taken; the job's thread only.
    size_t bodyTaken = 0;
    std::string url;
    std::atomic<CURL*> handle{nullptr};
    curl_slist* headers = nullptr;
    task::Job* job = nullptr;
    std::atomic<bool> cancelled{false};
    std::atomic<int> ownership{tolmar_curl::RUNNING};
    bool finished = false;
    // Made with the transfer, so the job never allocates its record.
    TransferResult* result = nullptr;
    GSProtocol::PendingRequest* owner = nullptr;
};

namespace {

// Stops a transfer nobody will take the answer of, so its job ends within
// libcurl's next progress call instead of at the answer or the time-out; the
// engine's shutdown waits for every job.
int stopUnwantedTransfer(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<const NetworkAPICurl::AsyncRequest*>(userData);
    return transfer->cancelled.load() || transfer->ownership.load() == tolmar_curl::ABANDONED ? 1 : 0;
}

size_t readBody(char* buffer, size_t itemSize, size_t itemCount, void* userData) {
    auto* transfer = static_cast<NetworkAPICurl::AsyncRequest*>(userData);
    const size_t left = transfer->body.getSize() - transfer->bodyTaken;
    const size_t count = std::min(left, itemSize * itemCount);
    std::memcpy(buffer, transfer->body.getData() + transfer->bodyTaken, count);
    transfer->bodyTaken += count;
    return count;
}

// libcurl sends a request again on its own when a reused connection dies
// before the answer. Once the whole body went out the server may have acted
// on it, so the rewind is refused and the request fails: only the queue's own
// retry policy may send it again.
int rewindBody(void* userData, curl_off_t offset, int origin) {
    auto* transfer = static_cast<NetworkAPICurl::AsyncRequest*>(userData);
    if (offset != 0 || origin != SEEK_SET || transfer->bodyTaken == transfer->body.getSize())
        return CURL_SEEKFUNC_FAIL;
    transfer->bodyTaken = 0;
    return CURL_SEEKFUNC_OK;
}

} // namespace

NetworkAPI* NetworkAPI::create(int32_t type, Listener* listener) {
    if (type != 0) {
        TOLMAR_SOFT_ASSERT(!"Unknown Network API Type!");
        return nullptr;
    }
    auto* api = new (std::nothrow) NetworkAPICurl(listener);
    if (api && !api->init()) {
        TOLMAR_SOFT_ASSERT(!"Fail to create Network API");
        delete api;
        return nullptr;
    }
    return api;
}

NetworkAPICurl::NetworkAPICurl(NetworkAPI::Listener* listener) : NetworkAPI(listener) {
    event::regListener(event::Id::JobFinished, this, false);
}

NetworkAPICurl::~NetworkAPICurl() {
    tolmar_curl::shutdown();
    // Transfers whose job still runs are left to it; the rest are freed here.
    for (AsyncRequest* transfer : mLive) {
        int expected = tolmar_curl::RUNNING;
        if (transfer->finished ||
            !transfer->ownership.compare_exchange_strong(expected, tolmar_curl::ABANDONED))
            freeAsyncRequest(transfer);
    }
    for (AsyncRequest* transfer : mOrphans)
        freeAsyncRequest(transfer);
}

bool NetworkAPICurl::init() {
    tolmar_curl::init();
    return true;
}

void NetworkAPICurl::freeAsyncRequest(AsyncRequest* transfer) {
    if (CURL* handle = transfer->handle.exchange(nullptr))
        tolmar_curl::freeHandle(handle);
    curl_slist_free_all(transfer->headers);
    delete transfer->result;
    delete transfer;
}

bool NetworkAPICurl::createRequest(GSProtocol::PendingRequest* request) {
    if (!TOLMAR_SOFT_ASSERT(request && !request->transfer))
        return false;
    auto* transfer = new (std::nothrow) AsyncRequest;
    if (!transfer)
        return false;
    transfer->result = new (std::nothrow) TransferResult;
    if (!transfer->result ||
        !transfer->body.copyFrom(request->body->bytes, request->body->size, MemoryBuffer::fOwnsBuffer)) {
        freeAsyncRequest(transfer);
        return false;
    }
    transfer->result->transfer = transfer;
    transfer->result->limit = GSProtocol::getMaxResponseSize();
    transfer->url.assign(request->url.data(), request->url.length());
    transfer->owner = request;

    CURL* handle = tolmar_curl::obtainHandle();
    if (!handle) {
        freeAsyncRequest(transfer);
        return false;
    }
    transfer->handle = handle;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type:application/octet-stream");
    transfer->headers = headers ? curl_slist_append(headers, "Expect:") : nullptr;
    if (!transfer->headers) {
        curl_slist_free_all(headers);
        freeAsyncRequest(transfer);
        return false;
    }

    const long timeout = request->queue->timeout;
    // The speed limit is shared with the download streams.
    const curl_off_t speedLimit = network_stream::getSpeedLimit();
    using tolmar_curl::setOption;
    const bool options =
        setOption(handle, CURLOPT_POST, 1L) &&
        setOption(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.getSize())) &&
        setOption(handle, CURLOPT_READFUNCTION, &readBody) && setOption(handle, CURLOPT_READDATA, transfer) &&
        setOption(handle, CURLOPT_SEEKFUNCTION, &rewindBody) &&
        setOption(handle, CURLOPT_SEEKDATA, transfer) &&
        setOption(handle, CURLOPT_URL, transfer->url.c_str()) &&
        setOption(handle, CURLOPT_USERAGENT, "tolmar") &&
        setOption(handle, CURLOPT_HTTPHEADER, transfer->headers) &&
        setOption(handle, CURLOPT_TIMEOUT, timeout) &&
        setOption(handle, CURLOPT_MAX_RECV_SPEED_LARGE, speedLimit) &&
        setOption(handle, CURLOPT_MAX_SEND_SPEED_LARGE, speedLimit) &&
        setOption(handle, CURLOPT_CONNECTTIMEOUT, timeout);
    if (!options) {
        freeAsyncRequest(transfer);
        return false;
    }

    request->transfer = transfer;
    // curl gives up on its own after the time-out; a second more covers the hand-back.
    const double limit =
        timeout > 0 ? static_cast<double>(timeout) + 1.0 : work_in_flight::kUntimedLimitSeconds;
    transfer->job = task::runAwaited(&NetworkAPICurl::performTransfer, transfer, "tolmar_curl", limit);
    if (!transfer->job) {
        LOG_ERROR("Couldn't add Request to perform, fail create async request! Url is '%s'.\n",
                  network::urlForLog(transfer->url.c_str()).c_str());
        request->transfer = nullptr;
        freeAsyncRequest(transfer);
        return false;
    }
    mLive.push_back(transfer);
    return true;
}

void* NetworkAPICurl::performTransfer(void* userData) {
    auto* transfer = static_cast<AsyncRequest*>(userData);
    TransferResult* result = transfer->result;
    if (transfer->ownership.load() != tolmar_curl::ABANDONED) {
        CURL* handle = transfer->handle.load();
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &NetworkAPICurl::writeCallback);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, result);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &stopUnwantedTransfer);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, transfer);
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        result->code = curl_easy_perform(handle);
    }
    int expected = tolmar_curl::RUNNING;
    if (!transfer->ownership.compare_exchange_strong(expected, tolmar_curl::JOB_DONE)) {
        freeAsyncRequest(transfer);
        return nullptr;
    }
    return result;
}

size_t NetworkAPICurl::writeCallback(char* data, size_t itemSize, size_t itemCount, void* userData) {
    auto* result = static_cast<TransferResult*>(userData);
    if (!result || !result->transfer || result->transfer->cancelled.load() ||
        result->transfer->ownership.load() == tolmar_curl::ABANDONED)
        return 0;
    if (!result->reserved) {
        result->reserved = true;
        curl_off_t length = 0;
        const bool known = curl_easy_getinfo(result->transfer->handle.load(),
                                             CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
                           length > 0;
        if (known && length > static_cast<curl_off_t>(result->limit)) {
            result->overLimit = true;
            return 0;
        }
        const unsigned reserve =
            known ? static_cast<unsigned>(std::min(length, kMaxReserve)) : kUnknownLengthReserve;
        if (!result->response.allocate(reserve, MemoryBuffer::fOwnsBuffer | MemoryBuffer::fAutoGrow |
                                                    MemoryBuffer::fSafeMode))
            return 0;
    }
    const size_t count = itemSize * itemCount;
    if (static_cast<uint64_t>(result->response.getPosition()) + count > result->limit) {
        result->overLimit = true;
        return 0;
    }
    return result->response.write(data, static_cast<unsigned>(count)) ? count : 0;
}

void NetworkAPICurl::onEvent(unsigned short id, void* parameter) {
    if (event::Id{id} != event::Id::JobFinished || !parameter)
        return;
    const task::JobEvent* finished = event::payload<event::Id::JobFinished>(parameter);
    for (AsyncRequest* transfer : mLive) {
        if (transfer->job == finished->job) {
            transfer->job = nullptr;
            transfer->finished = true;
            return;
        }
    }
    const auto orphan = std::find_if(mOrphans.begin(), mOrphans.end(),
                                     [&](const AsyncRequest* t) { return t->job == finished->job; });
    if (orphan != mOrphans.end()) {
        freeAsyncRequest(*orphan);
        mOrphans.erase(orphan);
    }
}

void NetworkAPICurl::update(float) {
    for (size_t i = 0; i < mLive.size();) {
        AsyncRequest* transfer = mLive[i];
        if (!transfer->finished) {
            ++i;
            continue;
        }
        mLive.erase(mLive.begin() + static_cast<std::ptrdiff_t>(i));
        GSProtocol::PendingRequest* owner = transfer->owner;
        if (transfer->cancelled.load() || !mListener || !owner)
            continue;
        TransferResult& result = *transfer->result;
        CURL* handle = transfer->handle.load();
        const int32_t transportResult = result.code == CURLE_OK                   ? RESULT_OK
                                        : result.code == CURLE_OPERATION_TIMEDOUT ? RESULT_TIMEOUT
                                                                                  : RESULT_NETWORK_ERROR;
        long httpStatus = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &httpStatus);
        const char* errorText = result.code == CURLE_OK ? "" : curl_easy_strerror(result.code);
        if (result.overLimit)
            LOG_ERROR("Response of '%s' is larger than %u bytes, its transfer was stopped!\n",
                      network::urlForLog(transfer->url.c_str()).c_str(), result.limit);
        tolmar_curl::getTimings(handle, owner->timingsValid, owner->timings);
        curl_off_t retryAfter = 0;
        owner->retryAfter =
            curl_easy_getinfo(handle, CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK && retryAfter > 0
                ? static_cast<int32_t>(std::min<curl_off_t>(retryAfter, INT32_MAX))
                : -1;

        // The received block moves into the request's response buffer as it is.
        DataBuffer& response = *owner->response;
        const unsigned capacity = result.response.getSize();
        unsigned size = 0;
        void* block = result.response.release(&size);
        tolmar_free(response.bytes);
        response.bytes = static_cast<uint8_t*>(block);
        response.size = size;
        response.capacity = block ? capacity : 0;
        response.cursor = 0;

        mListener->onRequestFinished(owner, transportResult, static_cast<int32_t>(httpStatus), errorText,
                                     static_cast<int32_t>(result.code));
    }
}

bool NetworkAPICurl::cancelRequest(GSProtocol::PendingRequest* request) {
    if (!TOLMAR_SOFT_ASSERT(request) || !request->transfer)
        return false;
    static_cast<AsyncRequest*>(request->transfer)->cancelled = true;
    return true;
}

bool NetworkAPICurl::releaseRequest(GSProtocol::PendingRequest* request) {
    if (!TOLMAR_SOFT_ASSERT(request) || !request->transfer)
        return false;
    auto* transfer = static_cast<AsyncRequest*>(request->transfer);
    request->transfer = nullptr;
    transfer->owner = nullptr;
    const auto live = std::find(mLive.begin(), mLive.end(), transfer);
    if (live != mLive.end())
        mLive.erase(live);
    int expected = tolmar_curl::RUNNING;
    if (transfer->finished)
        freeAsyncRequest(transfer);
    else if (!transfer->ownership.compare_exchange_strong(expected, tolmar_curl::ABANDONED))
        mOrphans.push_back(transfer);
    return true;
}

double NetworkAPICurl::getResponseTime(GSProtocol::PendingRequest* request) {
    if (!TOLMAR_SOFT_ASSERT(request && request->transfer))
        return 0;
    auto* asyncRequest = static_cast<AsyncRequest*>(request->transfer);
    if (!TOLMAR_SOFT_ASSERT(asyncRequest->finished))
        return 0;
    double seconds = 0;
    if (curl_easy_getinfo(asyncRequest->handle.load(), CURLINFO_STARTTRANSFER_TIME, &seconds) != CURLE_OK)
        return 0;
    return seconds;
}
