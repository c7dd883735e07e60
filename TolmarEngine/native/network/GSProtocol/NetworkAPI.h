// The HTTP transport under the game-server protocol client: an abstract
// transport that posts encoded envelopes and hands finished transfers back to
// its listener on the main thread, plus the buffers and timings both share.
// Main thread only, except where an implementation says otherwise. The caller
// owns a transport from create and frees it with destroy.
#pragma once

#include <cstdint>

namespace gs_protocol {
class Request;
}
namespace GSProtocol {
struct PendingRequest;
}

class NetworkAPI {
public:
    // Transport results, as given to Listener::onRequestFinished.
    enum Result : int32_t {
        RESULT_OK = 0,
        RESULT_NETWORK_ERROR = 1,
        RESULT_TIMEOUT = 2,
        RESULT_INTERNAL_ERROR = 3,
    };

    // A block of bytes from tolmar_malloc; capacity always describes `bytes`.
    struct DataBuffer {
        bool inUse = false;
        uint32_t capacity = 0;
        uint8_t* bytes = nullptr;
        uint32_t size = 0;
        uint32_t cursor = 0;
    };

    // Measurements of one transfer in milliseconds (speeds in bytes per
    // second); -1 when unknown.
    struct RequestTimings {
        int32_t dns = -1;
        int32_t connect = -1;
        int32_t tls = -1;
        int32_t preTransfer = -1;
        int32_t firstByte = -1;
        int32_t download = -1;
        int32_t total = -1;
        int32_t downloadSpeed = -1;
        int32_t uploadSpeed = -1;
    };

    // A transport's own record of one transfer, hung on the request.
    struct Transfer {
        virtual ~Transfer() = default;
    };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onRequestFinished(GSProtocol::PendingRequest* request, int32_t result,
                                       int32_t httpStatus, const char* errorText, int32_t transportCode) = 0;
    };

    // Type 0 is libcurl; anything else is reported and answers null.
    static NetworkAPI* create(int32_t type, Listener* listener);
    static void destroy(NetworkAPI* api);
    static const char* resultToString(int32_t result);
    // Replaces the block with a zeroed one of `size` bytes, copying the old
    // bytes first when `keep`. On failure the buffer is left as it was.
    static bool reallocBuffer(DataBuffer& buffer, uint32_t size, bool keep);

    virtual ~NetworkAPI() = default;

    virtual bool init() = 0;
    virtual int32_t getType() const = 0;
    // Starts the transfer of the request's encoded body to its URL.
    virtual bool createRequest(GSProtocol::PendingRequest* request) = 0;
    // Stops a running transfer; a cancelled transfer is never delivered.
    virtual bool cancelRequest(GSProtocol::PendingRequest* request) = 0;
    // Detaches and frees the request's transfer; never waits for it.
    virtual bool releaseRequest(GSProtocol::PendingRequest* request) = 0;
    // Delivers finished transfers to the listener.
    virtual void update(float frameSeconds) = 0;
    // Seconds to the first response byte of a finished transfer.
    virtual double getResponseTime(GSProtocol::PendingRequest* request) = 0;
    virtual int32_t getRequestSize(const gs_protocol::Request& request) const;
    virtual bool serializeRequest(const gs_protocol::Request& request, DataBuffer& buffer) const;

protected:
    explicit NetworkAPI(Listener* listener) : mListener(listener) {}

    Listener* mListener;
};
