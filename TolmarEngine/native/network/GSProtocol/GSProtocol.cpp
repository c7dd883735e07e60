// The protocol client: queues and their buffer pools, the per-frame pump,
// finishing requests into responses, retries, cancels and the server clock.
//
// Sections: state; queues and buffers; making requests; the pump; finishing;
// cancelling and freeing; server clock; start and stop.
#include "TolmarEngine/native/network/GSProtocol/impl/GSProtocolImpl.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/network/url_for_log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace GSProtocol {

// ---- state ------------------------------------------------------------------

namespace {

constexpr uint32_t kMaxQueues = 16;
constexpr uint32_t kMaxQueueCapacity = 32;
constexpr uint32_t kResponseBufferSize = 32768;
constexpr uint32_t kBufferSlack = 256;
constexpr unsigned kPlistAllocatorSize = 32768;
// A server too busy to answer (HTTP 429) names when to come back; a request
// waits that out a few times, for a minute at most each, and is answered
// with the busy reply past that.
constexpr int32_t kTooManyRequests = 429;
constexpr int32_t kMaxRetryAfterSeconds = 60;
constexpr int32_t kMaxBusyWaits = 5;

struct ListenerEntry {
    RequestHandle request;
    std::weak_ptr<ResponseListener> listener;
};

// Never runs backwards; read from any thread.
struct ServerClock {
    CriticalSection lock = nullptr;
    int64_t base = 0;
    uint64_t stamp = 0;
    double accumulated = 0;
    int64_t lastAnswer = 0;
};

struct State {
    // Whether init got as far as registering the pump and event handlers.
    bool registered = false;
    String serverURL;
    // Live queues in creation order, with holes filled from the end.
    std::vector<Queue*> queues;
    HandlePool<Queue> queueHandles;
    HandlePool<PendingRequest> requestHandles;
    QueueHandle defaultQueue;
    NetworkAPI* api = nullptr;
    NetworkAPIListener apiListener;
    gs_protocol::Request request;
    gs_protocol::Response response;
    // Holds the property-list tree of a payload while it is delivered.
    plist::Allocator* plistAllocator = nullptr;
    std::vector<ListenerEntry> listeners;
    ServerClock clock;
    testing::TransportFactory transportFactory = nullptr;
    uint32_t maxResponseSize = kDefaultMaxResponseSize;
};

State& state() {
    static State s;
    return s;
}

// Keep: waiting for a retry; Done: answered, the caller frees it; Gone: a
// receiver of the retry events cancelled (and freed) it.
enum class Finish { Keep, Done, Gone };

void freeRequest(PendingRequest* request);
void freeQueue(Queue* queue);
void updateServerClock(int64_t candidate);

} // namespace

namespace impl {
gs_protocol::Request& sharedRequest() {
    return state().request;
}
gs_protocol::Response& sharedResponse() {
    return state().response;
}
const String& serverURL() {
    return state().serverURL;
}
PendingRequest* findRequest(RequestHandle request) {
    return state().requestHandles.get(request);
}
} // namespace impl

// ---- queues and buffers -------------------------------------------------------

namespace {

bool isLiveRequest(const PendingRequest* request) {
    for (const Queue* queue : state().queues)
        for (uint32_t i = 0; i < queue->count; ++i)
            if (queue->items[i] == request)
                return true;
    return false;
}

// Takes the request out of its queue's items, keeping their order.
bool detachFromQueue(PendingRequest* request) {
    Queue* queue = request->queue;
    PendingRequest** end = queue->items + queue->count;
    PendingRequest** it = std::find(queue->items, end, request);
    if (it == end)
        return false;
    std::copy(it + 1, end, it);
    --queue->count;
    return true;
}

void releaseBuffer(NetworkAPI::DataBuffer* buffer) {
    if (!buffer)
        return;
    buffer->inUse = false;
    buffer->size = 0;
    buffer->cursor = 0;
}

// Best fit among buffers with memory; otherwise the buffer cheapest to grow.
NetworkAPI::DataBuffer* obtainDataBuffer(Queue* queue, uint32_t size) {
    NetworkAPI::DataBuffer* best = nullptr;
    for (uint32_t i = 0; i < queue->bufferCount; ++i) {
        NetworkAPI::DataBuffer& buffer = queue->buffers[i];
        if (buffer.capacity == 0)
            break;
        if (!buffer.inUse && buffer.capacity >= size && (!best || buffer.capacity < best->capacity))
            best = &buffer;
    }
    if (best) {
        best->inUse = true;
        return best;
    }

    NetworkAPI::DataBuffer* pick = nullptr;
    for (uint32_t i = 0; i < queue->bufferCount; ++i) {
        NetworkAPI::DataBuffer& buffer = queue->buffers[i];
        if (buffer.inUse)
            continue;
        if (!pick) {
            pick = &buffer;
            if (buffer.capacity == 0)
                break;
        } else if (buffer.capacity != 0 && buffer.capacity < pick->capacity) {
            pick = &buffer;
        }
    }
    if (!pick)
        return nullptr;
    const uint32_t oldCapacity = pick->capacity;
    if (!NetworkAPI::reallocBuffer(*pick, size + kBufferSlack, false)) {
        LOG_ERROR("Fail to enlarge GSProtocol data buffer from '%d' to '%d' bytes\n",
                  static_cast<int>(oldCapacity), static_cast<int>(size));
        return nullptr;
    }
    pick->inUse = true;
    pick->size = 0;
    pick->cursor = 0;
    return pick;
}

bool fillRequestBuffers(PendingRequest* request) {
    State& s = state();
    Queue* queue = request->queue;
    NetworkAPI::DataBuffer* body =
        obtainDataBuffer(queue, static_cast<uint32_t>(s.api->getRequestSize(s.request)));
    if (!body) {
        LOG_ERROR("Couldn't make GS request because no free buffer for read found!\n");
        return false;
    }
    NetworkAPI::DataBuffer* response = obtainDataBuffer(queue, kResponseBufferSize);
    if (!response) {
        LOG_ERROR("Couldn't make GS request because no free buffer for write found!\n");
        releaseBuffer(body);
        return false;
    }
    if (!s.api->serializeRequest(s.request, *body)) {
        LOG_ERROR("Couldn't make GS request because Request serialization was failed!\n");
        releaseBuffer(body);
        releaseBuffer(response);
        return false;
    }
    request->body = body;
    request->response = response;
    return true;
}

} // namespace

QueueHandle createQueue(uint32_t capacity, bool concurrent, int32_t timeoutSeconds, int32_t retryCount,
                        bool autoRemove) {
    State& s = state();
    if (capacity < 1 || capacity > kMaxQueueCapacity || timeoutSeconds <= 0) {
        LOG_ERROR("Couldn't create GS queue because params are invalid: capacity([1..32]) = %u, timeout(>0) "
                  "= %d)!\n",
                  capacity, timeoutSeconds);
        return GS_QUEUE_INVALID;
    }
    if (s.queues.size() >= kMaxQueues) {
        LOG_ERROR("Couldn't create GS queue because limit is reached (%d)!\n", static_cast<int>(kMaxQueues));
        return GS_QUEUE_INVALID;
    }
    auto* items = static_cast<PendingRequest**>(tolmar_calloc(capacity * sizeof(PendingRequest*)));
    auto* buffers =
        static_cast<NetworkAPI::DataBuffer*>(tolmar_calloc(2 * capacity * sizeof(NetworkAPI::DataBuffer)));
    auto* queue = items && buffers ? new (std::nothrow) Queue : nullptr;
    if (!queue) {
        tolmar_free(items);
        tolmar_free(buffers);
        LOG_ERROR("Couldn't create GS queue because fail to allocate memory!\n");
        return GS_QUEUE_INVALID;
    }
    queue->items = items;
    queue->capacity = capacity;
    queue->concurrent = concurrent;
    queue->timeout = timeoutSeconds;
    queue->autoRemove = autoRemove;
    queue->buffers = buffers;
    queue->bufferCount = 2 * capacity;
    queue->retryCount = retryCount;
    queue->handle = s.queueHandles.add(queue);
    s.queues.push_back(queue);
    return queue->handle;
}

bool hasQueue(QueueHandle queue) {
    return state().queueHandles.get(queue) != nullptr;
}

QueueHandle getDefaultQueue() {
    return state().defaultQueue;
}

bool removeQueue(QueueHandle handle) {
    Queue* queue = state().queueHandles.get(handle);
    if (!queue) {
        LOG_ERROR("Couldn't remove GS queue, because it does not exists!\n");
        return false;
    }
    queue->removalMark = true;
    return true;
}

bool hasRequest(RequestHandle handle) {
    const PendingRequest* request = state().requestHandles.get(handle);
    return request && isLiveRequest(request);
}

// ---- making requests ------------------------------------------------------------

bool setServerURL(const String& url) {
    String& serverURL = state().serverURL;
    if (serverURL == url)
        return false;
    serverURL = url;
    if (!serverURL.empty() && serverURL.last() != '/')
        serverURL.push('/');
    return true;
}

bool constructURL(String& out, const char* pathOrUrl) {
    out.clear();
    if (!pathOrUrl || !*pathOrUrl) {
        LOG_ERROR("Fail to construct URL because actionOrURL is invalid!\n");
        return false;
    }
    if (std::strncmp(pathOrUrl, "http", 4) != 0)
        out = state().serverURL;
    if (!out.empty()) {
        const bool endsWithSlash = out.last() == '/';
        if (endsWithSlash && pathOrUrl[0] == '/')
            out.trimLast(1);
        else if (!endsWithSlash && pathOrUrl[0] != '/')
            out.push('/');
    }
    out.append(pathOrUrl);
    return true;
}

RequestHandle makeRequestImpl(const char* pathOrUrl, const std::string* message, const KeyValues* args,
                              const std::shared_ptr<ResponseListener>* listener, QueueHandle queueHandle) {
    State& s = state();
    String url;
    if (!constructURL(url, pathOrUrl))
        return GS_HANDLE_INVALID;
    Queue* queue = s.queueHandles.get(queueHandle);
    if (!queue) {
        LOG_ERROR("Couldn't make GS request, because queue does not exists!\n");
        return GS_HANDLE_INVALID;
    }
    if (queue->count >= queue->capacity) {
        LOG_ERROR("Couldn't make GS request because requests limit in queue was reached (%u)!\n",
                  queue->capacity);
        for (uint32_t i = 0; i < queue->count; ++i)
            LOG_WARNING("request %u: %s\n", i, network::urlForLog(queue->items[i]->url.data()).c_str());
        return GS_HANDLE_INVALID;
    }
    if (!s.api || !fillRequestInfo(s.request, url, message, args)) {
        LOG_ERROR("Couldn't fill GS request info, url is '%s'\n", network::urlForLog(url.data()).c_str());
        return GS_HANDLE_INVALID;
    }
    auto* request = new (std::nothrow) PendingRequest;
    if (!request)
        return GS_HANDLE_INVALID;
    request->url = std::move(url);
    request->queue = queue;
    if (!fillRequestBuffers(request)) {
        LOG_ERROR("Couldn't fill GS request buffers, url is '%s'\n",
                  network::urlForLog(request->url.data()).c_str());
        delete request;
        return GS_HANDLE_INVALID;
    }
    request->handle = s.requestHandles.add(request);
    queue->items[queue->count++] = request;
    if (listener && *listener) {
        const RequestHandle handle = request->handle;
        const bool known = std::any_of(s.listeners.begin(), s.listeners.end(),
                                       [handle](const ListenerEntry& e) { return e.request == handle; });
        if (!known)
            s.listeners.push_back({handle, *listener});
    }
    return request->handle;
}

RequestHandle makeRequest(const char* pathOrUrl, const KeyValues& args, QueueHandle queue) {
    return makeRequestImpl(pathOrUrl, nullptr, &args, nullptr, queue);
}

RequestHandle makeRequest(const char* pathOrUrl, const std::string* message, QueueHandle queue) {
    return makeRequestImpl(pathOrUrl, message, nullptr, nullptr, queue);
}

RequestHandle makeRequest(const char* pathOrUrl, const std::string* message,
                          const std::shared_ptr<ResponseListener>& listener, QueueHandle queue) {
    return makeRequestImpl(pathOrUrl, message, nullptr, &listener, queue);
}

// ---- the pump -------------------------------------------------------------------

namespace {

bool startRequest(PendingRequest* request) {
    State& s = state();
    if (request->running)
        return true;
    if (!s.api)
        return false;
    if (!s.api->createRequest(request)) {
        LOG_ERROR("Couldn't start GS request because API init failed, url is '%s'!\n",
                  network::urlForLog(request->url.data()).c_str());
        return false;
    }
    request->running = true;
    ++request->starts;
    request->startTime = static_cast<int32_t>(std::time(nullptr));
    request->delay = 0;
    return true;
}

void abortRequest(PendingRequest* request);

// Starts what may start in one queue. A request that cannot start is answered
// and freed, and the pass goes on with the next one.
void startWaiting(QueueHandle handle, float frameSeconds) {
    const HandlePool<Queue>& queues = state().queueHandles;
    Queue* queue = queues.get(handle);
    // Requests that listeners add during the pass wait for the next one.
    uint32_t visits = queue ? queue->count : 0;
    for (uint32_t i = 0; visits > 0 && queue && i < queue->count; --visits) {
        PendingRequest* request = queue->items[i];
        if (request->running || (i != 0 && !queue->concurrent)) {
            ++i;
            continue;
        }
        // A delay still to wait out; a frame time of 0 never holds back a
        // request that has none.
        if (request->delay > 0 && request->delay >= frameSeconds) {
            request->delay -= frameSeconds;
            ++i;
            continue;
        }
        if (startRequest(request)) {
            ++i;
            continue;
        }
        // Its listener may change or free this queue; the next request now
        // stands where this one stood.
        abortRequest(request);
        freeRequest(request);
        queue = queues.get(handle);
    }
}

} // namespace

void update(float frameSeconds) {
    State& s = state();
    for (bool rescan = true; rescan;) {
        rescan = false;
        for (Queue* queue : s.queues) {
            if (queue->removalMark) {
                freeQueue(queue);
                rescan = true;
                break;
            }
        }
    }
    if (s.api)
        s.api->update(frameSeconds);
    std::vector<QueueHandle> handles;
    handles.reserve(s.queues.size());
    for (const Queue* queue : s.queues)
        handles.push_back(queue->handle);
    for (const QueueHandle handle : handles)
        startWaiting(handle, frameSeconds);
}

// ---- finishing ----------------------------------------------------------------

namespace {

// Hands the response to the request's listener; false when it has none.
bool dispatchResponse(const Response& response) {
    auto& listeners = state().listeners;
    const auto it = std::find_if(listeners.begin(), listeners.end(),
                                 [&](const ListenerEntry& e) { return e.request == response.request; });
    if (it == listeners.end())
        return false;
    const std::shared_ptr<ResponseListener> listener = it->listener.lock();
    listeners.erase(it);
    if (listener)
        (*listener)(response);
    return true;
}

void deliver(Response& response) {
    if (!dispatchResponse(response))
        event::send<event::Id::GSRequestFinished>(&response);
}

// A random delay before a retry, growing with the starts.
float retryDelay(int32_t starts) {
    if (starts <= 1)
        return math::randomFloat(0.005f, 1.0f);
    if (starts == 2)
        return math::randomFloat(1.0f, 2.0f);
    return math::randomFloat(2.0f, 5.0f);
}

// Back to waiting for `delay` seconds; the body is sent again unchanged.
bool resetRequest(PendingRequest* request, float delay) {
    State& s = state();
    if (!isLiveRequest(request)) {
        LOG_ERROR("Fail to remove request, it's not exists!\n");
        return false;
    }
    if (!TOLMAR_SOFT_ASSERT(request->running && s.api))
        return false;
    request->running = false;
    s.api->releaseRequest(request);
    request->body->cursor = 0;
    request->response->cursor = 0;
    request->delay = delay;
    return true;
}

// Whether a busy server's answer is waited out: it names a wait the request
// may still spend.
bool waitsOutBusyServer(PendingRequest* request, int32_t httpStatus) {
    const int32_t seconds = request->retryAfter;
    if (httpStatus != kTooManyRequests || seconds <= 0 || seconds > kMaxRetryAfterSeconds ||
        request->busyWaits >= kMaxBusyWaits || !resetRequest(request, static_cast<float>(seconds)))
        return false;
    ++request->busyWaits;
    LOG_INFO("Request to url '%s' found the server busy, it is sent again in %d s\n",
             network::urlForLog(request->url.data()).c_str(), seconds);
    return true;
}

void fillParsedResponse(Response& response, const gs_protocol::Response& reply) {
    if (reply.status()) {
        response.result = RESULT_SUCCESS;
        if (reply.has_result()) {
            response.data = reinterpret_cast<const uint8_t*>(reply.result().data());
            response.size = static_cast<int32_t>(reply.result().size());
            if (plist::isPlistData(response.data, static_cast<unsigned>(response.size)))
                response.element = plist::loadFromMemory(response.data, static_cast<unsigned>(response.size),
                                                         state().plistAllocator);
        }
        return;
    }
    response.result = RESULT_ERROR;
    if (!reply.has_error()) {
        response.errorCode = -1;
        response.errorTitle = "Error";
        response.errorMessage = "Unknown error";
        return;
    }
    const gs_protocol::Error& error = reply.error();
    response.errorCode = error.code();
    response.errorTitle = error.title().c_str();
    response.errorMessage = error.msg().c_str();
    LOG_WARNING("Request to url '%s' returned error with code: %s (code: %d) - %s\n",
                network::urlForLog(response.url).c_str(), response.errorTitle, response.errorCode,
                response.errorMessage);
    if (error.has_trace())
        LOG_WARNING("trace for error:\n%s\n", error.trace().c_str());
}

Finish finishRequest(PendingRequest* request, int32_t result, int32_t httpStatus, const char* errorText,
                     int32_t transportCode) {
    State& s = state();
    gs_protocol::Response& reply = s.response;
    reply.Clear();
    Response response;
    response.request = request->handle;
    response.queue = request->queue->handle;
    response.url = request->url.data();
    response.transportCode = transportCode;
    if (request->timingsValid) {
        response.timingsValid = true;
        response.timings = request->timings;
    }

    if (result != NetworkAPI::RESULT_OK) {
        if (errorText)
            LOG_WARNING("Request to url '%s' returned network error with result '%s' and msg '%s'!\n",
                        network::urlForLog(response.url).c_str(), NetworkAPI::resultToString(result),
                        errorText);
        if (request->starts < request->queue->retryCount) {
            // The events' receivers may cancel the request: it is waiting again
            // before they run, and the URL they get is a copy.
            const String url = request->url;
            response.url = url.data();
            response.attempt = request->starts;
            if (resetRequest(request, retryDelay(request->starts))) {
                const RequestHandle handle = request->handle;
                event::send<event::Id::GSRetryPending>(&response);
                if (!impl::findRequest(handle))
                    return Finish::Gone;
                LOG_INFO("Try to retry request after network Error has occurred...\n");
                RetryNotice notice;
                notice.url = url.data();
                event::send<event::Id::GSRetryNotice>(&notice);
                return impl::findRequest(handle) ? Finish::Keep : Finish::Gone;
            }
            response.url = request->url.data();
            response.attempt = 1;
        }
        response.result = result == NetworkAPI::RESULT_TIMEOUT ? RESULT_TIMEOUT : RESULT_CONNECTION_ERROR;
        response.errorCode = -101;
        response.errorTitle = "Error";
        response.errorMessage =
            result == NetworkAPI::RESULT_TIMEOUT ? "Operation timeout" : "Connection error";
    } else if (waitsOutBusyServer(request, httpStatus)) {
        return Finish::Keep;
    } else {
        const NetworkAPI::DataBuffer& body = *request->response;
        bool rawBody = true;
        if (httpStatus == 200 || httpStatus == 500) {
            // Required fields are checked here rather than by the parser,
            // which would print on its own.
            if (reply.ParsePartialFromArray(body.bytes, static_cast<int>(body.size)) &&
                reply.IsInitialized()) {
                rawBody = false;
                fillParsedResponse(response, reply);
                if (reply.has_server_timestamp())
                    updateServerClock(reply.server_timestamp() +
                                      static_cast<int64_t>(s.api->getResponseTime(request)));
            } else {
                reply.Clear();
            }
        }
        if (rawBody) {
            response.result = RESULT_ERROR;
            response.errorTitle = "Error";
            if (httpStatus == 503) {
                response.errorCode = 503;
                response.errorMessage = "Service unavailable";
            } else {
                response.errorCode = -100;
                response.errorMessage = "Invalid response";
            }
            if (body.bytes && body.size) {
                response.data = body.bytes;
                response.size = static_cast<int32_t>(body.size);
            }
            LOG_WARNING("Request to url '%s' returned server error code '%d', couldn't parse response!\n",
                        network::urlForLog(response.url).c_str(), httpStatus);
        }
    }

    // Out of its queue before anyone hears of it, so no receiver can cancel
    // or answer it a second time.
    detachFromQueue(request);
    const bool largeAnswer = request->response->size > kResponseBufferSize;
    deliver(response);
    if (response.element) {
        plist::destroyElement(response.element);
        s.plistAllocator->reset();
    }
    reply.Clear();
    // Clear keeps the strings' memory: what a large answer took is given back.
    if (largeAnswer)
        gs_protocol::Response().Swap(&reply);
    return Finish::Done;
}

} // namespace

void NetworkAPIListener::onRequestFinished(PendingRequest* request, int32_t result, int32_t httpStatus,
                                           const char* errorText, int32_t transportCode) {
    if (!isLiveRequest(request)) {
        TOLMAR_SOFT_ASSERT(!"onRequestFinished failed, request is not exists!");
        return;
    }
    const QueueHandle queueHandle = request->queue->handle;
    const Finish finish = finishRequest(request, result, httpStatus, errorText, transportCode);
    if (finish == Finish::Gone)
        return;
    if (finish == Finish::Done)
        freeRequest(request);
    // Receivers of the answer and of event 81 may free the queue.
    const HandlePool<Queue>& queues = state().queueHandles;
    Queue* queue = queues.get(queueHandle);
    if (queue && queue->count == 0) {
        event::send<event::Id::GSQueueEmptied>(queueHandle.value());
        queue = queues.get(queueHandle);
        if (queue && queue->autoRemove && queue->count == 0)
            freeQueue(queue);
    }
}

// ---- cancelling and freeing ---------------------------------------------------------

namespace {

// Delivers result 2 for a request that is out of its queue; the caller frees it.
void abortRequest(PendingRequest* request) {
    State& s = state();
    if (!s.api)
        return;
    s.api->cancelRequest(request);
    detachFromQueue(request);
    Response response;
    response.request = request->handle;
    response.queue = request->queue->handle;
    response.url = request->url.data();
    response.result = RESULT_CANCELLED;
    response.transportCode = -1;
    deliver(response);
}

void freeRequest(PendingRequest* request) {
    State& s = state();
    if (s.api)
        s.api->releaseRequest(request);
    releaseBuffer(request->body);
    if (NetworkAPI::DataBuffer* response = request->response) {
        releaseBuffer(response);
        if (response->capacity > kResponseBufferSize) {
            tolmar_free(response->bytes);
            response->bytes = nullptr;
            response->capacity = 0;
        }
    }
    detachFromQueue(request);
    const RequestHandle handle = request->handle;
    auto& listeners = s.listeners;
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                   [handle](const ListenerEntry& e) { return e.request == handle; }),
                    listeners.end());
    s.requestHandles.remove(handle);
    delete request;
}

void freeQueue(Queue* queue) {
    State& s = state();
    while (queue->count > 0)
        freeRequest(queue->items[0]);
    tolmar_free(queue->items);
    for (uint32_t i = 0; i < queue->bufferCount; ++i)
        tolmar_free(queue->buffers[i].bytes);
    tolmar_free(queue->buffers);
    const auto it = std::find(s.queues.begin(), s.queues.end(), queue);
    *it = s.queues.back();
    s.queues.pop_back();
    if (s.defaultQueue == queue->handle)
        s.defaultQueue = GS_QUEUE_INVALID;
    s.queueHandles.remove(queue->handle);
    delete queue;
}

} // namespace

bool cancelRequest(RequestHandle handle) {
    if (!hasRequest(handle)) {
        LOG_ERROR("Couldn't cancel GS request because it not exists!\n");
        return false;
    }
    PendingRequest* request = state().requestHandles.get(handle);
    abortRequest(request);
    freeRequest(request);
    return true;
}

bool cancelQueue(QueueHandle handle) {
    const HandlePool<Queue>& queues = state().queueHandles;
    if (!queues.get(handle)) {
        LOG_ERROR("Couldn't cancel GS queue, because it does not exists!\n");
        return false;
    }
    // The cancelled requests' receivers may free the queue.
    for (Queue* queue = queues.get(handle); queue && queue->count > 0; queue = queues.get(handle)) {
        PendingRequest* request = queue->items[0];
        abortRequest(request);
        freeRequest(request);
    }
    return true;
}

void setMaxResponseSize(uint32_t bytes) {
    state().maxResponseSize = bytes;
}

uint32_t getMaxResponseSize() {
    return state().maxResponseSize;
}

// ---- server clock -----------------------------------------------------------------

namespace {

void updateServerClock(int64_t candidate) {
    ServerClock& clock = state().clock;
    CriticalSectionLock guard(clock.lock);
    if (candidate > clock.base) {
        clock.base = candidate;
        clock.stamp = tools::getTicks();
        clock.accumulated = 0;
    }
}

} // namespace

int64_t getServerTimeCurrent() {
    ServerClock& clock = state().clock;
    CriticalSectionLock guard(clock.lock);
    uint64_t now = 0;
    const double elapsed = tools::getElapsedMs(clock.stamp, &now) * 0.001;
    clock.stamp = now;
    if (elapsed >= 0)
        clock.accumulated += elapsed;
    else
        LOG_WARNING("Server time from last update is negative %d! Ignore it...\n", static_cast<int>(elapsed));
    const int64_t current = clock.base + static_cast<int64_t>(clock.accumulated);
    if (current < clock.lastAnswer) {
        clock.accumulated += static_cast<double>(clock.lastAnswer - current);
        return clock.lastAnswer;
    }
    clock.lastAnswer = current;
    return current;
}

// ---- start and stop -------------------------------------------------------------------

bool init() {
    State& s = state();
    s.serverURL.clear();
    setServerURL(String(app::getServerSettings().serverURL));
    const String& gServerURL = s.serverURL;
    TOLMAR_SOFT_ASSERT(!gServerURL.empty());
    if (!initClientInfo()) {
        LOG_ERROR("Fail to initialize GSProtocol. Coudn't fill client info!\n");
        return false;
    }
    s.api = s.transportFactory ? s.transportFactory(&s.apiListener) : NetworkAPI::create(0, &s.apiListener);
    if (!s.api)
        return false;
    s.plistAllocator = new plist::Allocator(kPlistAllocatorSize);
    event::regHandler(event::Id::AccountIdSet, &onEvent, true);
    event::regHandler(event::Id::LanguageChanged, &onEvent, true);
    vary::addHandler(&update, 0);
    s.registered = true;
    s.defaultQueue = createQueue(16, false, 15, 1, false);
    if (s.defaultQueue == GS_QUEUE_INVALID) {
        LOG_ERROR("Fail to create default GS queue!\n");
        return false;
    }
    s.clock = ServerClock();
    s.clock.lock = createCriticalSection();
    s.clock.stamp = tools::getTicks();
    return true;
}

void shutdown() {
    State& s = state();
    if (s.registered) {
        vary::removeHandler(&update);
        event::unregHandler(event::Id::AccountIdSet, &onEvent);
        event::unregHandler(event::Id::LanguageChanged, &onEvent);
        s.registered = false;
    }
    while (!s.queues.empty())
        freeQueue(s.queues.back());
    s.defaultQueue = GS_QUEUE_INVALID;
    NetworkAPI::destroy(s.api);
    s.api = nullptr;
    s.request.Clear();
    s.response.Clear();
    if (s.plistAllocator)
        s.plistAllocator->release();
    s.plistAllocator = nullptr;
    s.listeners.clear();
    destroyCriticalSection(s.clock.lock);
    s.clock = ServerClock();
}

namespace testing {

void setTransportFactory(TransportFactory factory) {
    state().transportFactory = factory;
}

NetworkAPI* transport() {
    return state().api;
}

const gs_protocol::Request& sharedRequest() {
    return state().request;
}

const gs_protocol::Response& sharedResponse() {
    return state().response;
}

void setServerTime(int64_t seconds) {
    ServerClock& clock = state().clock;
    CriticalSectionLock guard(clock.lock);
    clock.base = seconds;
    clock.stamp = tools::getTicks();
    clock.accumulated = 0;
    clock.lastAnswer = seconds;
}

} // namespace testing

} // namespace GSProtocol
