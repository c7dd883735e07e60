#include "TolmarEngine/native/network/stream/network_stream.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/network/stream/NetworkStreamAPI.h"
#include "TolmarEngine/native/network/url_for_log.h"
#include "TolmarEngine/native/tools/MemoryBuffer.h"

#include <algorithm>
#include <new>
#include <vector>

namespace network_stream {
namespace {

constexpr int kDownloadStream = 0;
constexpr int kStreamQueue = 0;

struct RequestContext {
    MemoryBuffer buffer{MemoryBuffer::fOwnsBuffer | MemoryBuffer::fAutoGrow | MemoryBuffer::fSafeMode};
    uint64_t received = 0;
    // The whole body did not fit the buffer.
    bool overflow = false;
    ChunkCallbacks chunks;
    WholeCallback onWhole;
};

class NetworkStreamAPIListener;

struct State {
    NetworkStreamAPI* api = nullptr;
    NetworkStreamAPIListener* listener = nullptr;
    // Contexts of running requests, freed with the transport.
    std::vector<RequestContext*> contexts;
};
State _;

void freeContext(NetworkStreamAPI::Request* request) {
    auto* context = static_cast<RequestContext*>(request->userData);
    request->userData = nullptr;
    const auto it = std::find(_.contexts.begin(), _.contexts.end(), context);
    if (it != _.contexts.end())
        _.contexts.erase(it);
    delete context;
}

void cancel(NetworkStreamAPI::Request* request) {
    freeContext(request);
    _.api->cancelRequest(request);
}

class NetworkStreamAPIListener : public NetworkStreamAPI::Listener {
public:
    void onData(NetworkStreamAPI::Request* request, const void* bytes, uint64_t length) override {
        auto* context = contextOf(request);
        if (!context)
            return;
        context->received += length;
        if (context->chunks.onData) {
            bool cancelled = false;
            context->chunks.onData(request->url.data(), bytes, length, &cancelled);
            if (cancelled)
                cancel(request);
        } else if (length > UINT32_MAX || !context->buffer.write(bytes, static_cast<unsigned>(length))) {
            context->overflow = true;
        }
    }

    void onProgress(NetworkStreamAPI::Request* request, int64_t transferred, int64_t total) override {
        auto* context = contextOf(request);
        if (!context || !context->chunks.onProgress)
            return;
        const int64_t percent = total >= 1 ? transferred * 100 / total : 0;
        bool cancelled = false;
        context->chunks.onProgress(request->url.data(), percent, transferred, &cancelled);
        if (cancelled)
            cancel(request);
    }

    void onComplete(NetworkStreamAPI::Request* request, int32_t result, int32_t, const char*, int32_t,
                    bool resumeRefused) override {
        auto* context = contextOf(request);
        if (!context)
            return;
        const bool success = result == NetworkStreamAPI::RESULT_OK && !context->overflow;
        if (context->onWhole) {
            unsigned size = 0;
            void* block = context->buffer.release(&size);
            bool keep = false;
            context->onWhole(success, request->url.data(), block, size, &keep);
            if (!keep)
                tolmar_free(block);
        } else if (context->chunks.onComplete) {
            context->chunks.onComplete(success, request->url.data(), context->received, resumeRefused);
        }
        freeContext(request);
    }

private:
    static RequestContext* contextOf(NetworkStreamAPI::Request* request) {
        return request && request->kind == kDownloadStream ? static_cast<RequestContext*>(request->userData)
                                                           : nullptr;
    }
};

bool startRequestImpl(int kind, const char* url, RequestContext* context, uint64_t resumeOffset) {
    if (kind < 0 || kind >= NetworkStreamAPI::Request::numTypes) {
        LOG_ERROR("Fail to start network stream request, because type is invalid!\n");
        delete context;
        return false;
    }
    if (!url || !*url) {
        LOG_ERROR("Fail to start '%s', because url is invalid!\n", NetworkStreamAPI::Request::kindText(kind));
        delete context;
        return false;
    }
    if (!_.api) {
        LOG_ERROR("Fail to start '%s' to url '%s', because API is invalid!\n",
                  NetworkStreamAPI::Request::kindText(kind), network::urlForLog(url).c_str());
        delete context;
        return false;
    }
    if (!_.api->createRequest(kind, url, context, resumeOffset, nullptr, 0)) {
        LOG_ERROR("Fail to start '%s' from url '%s'!\n", NetworkStreamAPI::Request::kindText(kind),
                  network::urlForLog(url).c_str());
        delete context;
        return false;
    }
    _.contexts.push_back(context);
    return true;
}

} // namespace

bool init() {
    TOLMAR_ASSERT(!_.api);
    _.listener = new NetworkStreamAPIListener;
    _.api = NetworkStreamAPI::create(0, _.listener);
    if (_.api)
        vary::addHandler(update, kStreamQueue);
    return _.api != nullptr;
}

void shutdown() {
    vary::removeHandler(update);
    NetworkStreamAPI::destroy(_.api);
    _.api = nullptr;
    for (RequestContext* context : _.contexts)
        delete context;
    _.contexts.clear();
    delete _.listener;
    _.listener = nullptr;
}

void update(float frameSeconds) {
    if (_.api)
        _.api->update(frameSeconds);
}

bool startRequest(const char* url, const ChunkCallbacks& callbacks, uint64_t resumeOffset) {
    auto* context = new (std::nothrow) RequestContext;
    if (!context)
        return false;
    context->chunks = callbacks;
    return startRequestImpl(kDownloadStream, url, context, resumeOffset);
}

bool startRequest(const char* url, const WholeCallback& onWhole) {
    auto* context = new (std::nothrow) RequestContext;
    if (!context)
        return false;
    context->onWhole = onWhole;
    return startRequestImpl(kDownloadStream, url, context, 0);
}

int64_t getSpeedLimit() {
    return _.api ? _.api->getSpeedLimit() : 0;
}

} // namespace network_stream
