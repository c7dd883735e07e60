// The protocol client's records, shared by its own files and the transports
// that work on its requests. Main thread only; the client owns every record.
#pragma once

#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/network/protocol/gs_protocol.pb.h"

namespace GSProtocol {

struct Queue {
    QueueHandle handle;
    PendingRequest** items = nullptr;
    uint32_t count = 0;
    uint32_t capacity = 0;
    bool concurrent = false;
    int32_t timeout = 0;
    bool autoRemove = false;
    bool removalMark = false;
    // Shared by the bodies and responses of the queue's requests.
    NetworkAPI::DataBuffer* buffers = nullptr;
    uint32_t bufferCount = 0;
    int32_t retryCount = 0;
};

struct PendingRequest {
    RequestHandle handle;
    bool running = false;
    NetworkAPI::Transfer* transfer = nullptr;
    NetworkAPI::DataBuffer* body = nullptr;
    NetworkAPI::DataBuffer* response = nullptr;
    String url;
    bool timingsValid = false;
    NetworkAPI::RequestTimings timings;
    Queue* queue = nullptr;
    int32_t starts = 0;
    int32_t startTime = 0;
    float delay = 0;
    // What the transport read of the last answer's Retry-After, in seconds;
    // -1 for none.
    int32_t retryAfter = -1;
    // The times a busy server's Retry-After was waited out.
    int32_t busyWaits = 0;
};

// The transport's way back into the client.
class NetworkAPIListener : public NetworkAPI::Listener {
public:
    void onRequestFinished(PendingRequest* request, int32_t result, int32_t httpStatus, const char* errorText,
                           int32_t transportCode) override;
};

namespace impl {
// The shared envelope and reply, and the base URL signatures are cut from.
gs_protocol::Request& sharedRequest();
gs_protocol::Response& sharedResponse();
const String& serverURL();
// The request a handle names, until the request is freed; null otherwise.
PendingRequest* findRequest(RequestHandle request);
} // namespace impl

} // namespace GSProtocol
