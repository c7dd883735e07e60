// The libcurl transport: each request is one blocking POST in a worker job
// ("tolmar_curl"); finished transfers come back through JobFinished and are
// delivered from the protocol pump on the main thread.
// Main thread only; the jobs touch only their own transfer record.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/network/GSProtocol/NetworkAPI.h"

#include <vector>

class NetworkAPICurl : public NetworkAPI, public event::SmartListener {
public:
    struct AsyncRequest;

    explicit NetworkAPICurl(NetworkAPI::Listener* listener);
    ~NetworkAPICurl() override;

    bool init() override;
    int32_t getType() const override { return 0; }
    bool createRequest(GSProtocol::PendingRequest* request) override;
    bool cancelRequest(GSProtocol::PendingRequest* request) override;
    bool releaseRequest(GSProtocol::PendingRequest* request) override;
    void update(float frameSeconds) override;
    double getResponseTime(GSProtocol::PendingRequest* request) override;

    void onEvent(unsigned short id, void* parameter) override;

private:
    static void* performTransfer(void* userData);
    static size_t writeCallback(char* data, size_t itemSize, size_t itemCount, void* userData);
    static void freeAsyncRequest(AsyncRequest* transfer);

    std::vector<AsyncRequest*> mLive;
    // Released while their job was handing back its result: freed when
    // JobFinished reports the job.
    std::vector<AsyncRequest*> mOrphans;
};
