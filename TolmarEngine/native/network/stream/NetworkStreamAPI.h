// The streaming transport behind download streams: plain HTTP GETs whose body,
// progress and result reach a listener on the main thread once per frame.
// Main thread only (the transfers run on worker jobs inside the transport).
// A Request belongs to the transport until its completion has been delivered.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

#include <cstdint>

class NetworkStreamAPI {
public:
    struct Request {
        static constexpr int numTypes = 3;
        // The kind's name in messages.
        static const char* kindText(int kind) {
            static const char* const texts[numTypes] = {"download stream", "request size", "upload stream"};
            return kind >= 0 && kind < numTypes ? texts[kind] : "unknown";
        }
        // 0 download stream, 1 request size, 2 upload stream.
        int kind = 0;
        String url;
        void* userData = nullptr;
    };

    // How a transfer ended.
    enum Result : int32_t { RESULT_OK = 0, RESULT_ERROR = 1, RESULT_TIMEOUT = 2 };

    class Listener {
    public:
        virtual ~Listener() = default;
        // `resumeRefused`: the request had a resume offset and the server did
        // not answer from that offset, so a partial file is of no use.
        virtual void onComplete(Request* request, int32_t result, int32_t httpStatus, const char* errorText,
                                int32_t curlCode, bool resumeRefused) = 0;
        virtual void onData(Request* request, const void* bytes, uint64_t length) = 0;
        virtual void onProgress(Request* request, int64_t transferred, int64_t total) = 0;
    };

    // Type 0 is the libcurl transport; null for other types or when it
    // cannot start.
    static NetworkStreamAPI* create(int type, Listener* listener);
    static void destroy(NetworkStreamAPI* api);

    explicit NetworkStreamAPI(Listener* listener) : mListener(listener) {}
    virtual ~NetworkStreamAPI() = default;
    NetworkStreamAPI(const NetworkStreamAPI&) = delete;
    NetworkStreamAPI& operator=(const NetworkStreamAPI&) = delete;

    virtual bool init() = 0;
    virtual int getType() const = 0;
    // Null when the stream cannot start; nothing stays allocated then.
    virtual Request* createRequest(int kind, const char* url, void* userData, uint64_t resumeOffset,
                                   const void* uploadBytes, uint64_t uploadLength) = 0;
    // The transfer stops soon; the listener hears nothing more of it.
    virtual bool cancelRequest(Request* request) = 0;
    // Delivers what the transfers received since the last call.
    virtual void update(float frameSeconds) = 0;
    virtual void setSpeedLimit(int64_t bytesPerSecond) = 0;
    virtual int64_t getSpeedLimit() const = 0;

protected:
    Listener* mListener;
};
