// The libcurl stream transport: at most 16 streams, each one blocking GET in a
// worker job ("curl_stream") that buffers the body under the stream's lock
// until the main thread's update hands it to the listener.
// Main thread only; the jobs touch only their own stream.
#pragma once

#include "TolmarEngine/native/network/stream/NetworkStreamAPI.h"

#include <vector>

class NetworkStreamAPICurl : public NetworkStreamAPI {
public:
    static constexpr size_t kMaxStreams = 16;
    struct StreamInfo;

    explicit NetworkStreamAPICurl(Listener* listener);
    ~NetworkStreamAPICurl() override;

    bool init() override;
    int getType() const override { return 0; }
    Request* createRequest(int kind, const char* url, void* userData, uint64_t resumeOffset,
                           const void* uploadBytes, uint64_t uploadLength) override;
    bool cancelRequest(Request* request) override;
    void update(float frameSeconds) override;
    void setSpeedLimit(int64_t bytesPerSecond) override { mSpeedLimit = bytesPerSecond; }
    int64_t getSpeedLimit() const override { return mSpeedLimit; }

private:
    bool setupCurl(StreamInfo& stream);
    void deliver(StreamInfo& stream);
    static void* performTransfer(void* userData);
    static void freeStream(StreamInfo* stream);

    std::vector<StreamInfo*> mStreams;
    int64_t mSpeedLimit = 0;
};
