// An in-process transport for the game-server protocol client: tests say
// when and how each started request ends, so no socket is needed. Main thread
// of the test only; the client owns the transport it creates.
#pragma once

#include "TolmarEngine/native/network/GSProtocol/impl/GSProtocolImpl.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace gs_test {

// An in-process transport: tests say when and how each started request ends.
// It knows requests by their handles, as the client's callers do.
class FakeTransport : public NetworkAPI {
public:
    explicit FakeTransport(Listener* listener) : NetworkAPI(listener) {}

    bool init() override { return true; }
    int32_t getType() const override { return 0; }

    bool createRequest(GSProtocol::PendingRequest* request) override {
        if (failCreates > 0) {
            --failCreates;
            return false;
        }
        request->transfer = new Transfer;
        running.push_back(request->handle);
        ++starts;
        return true;
    }

    bool cancelRequest(GSProtocol::PendingRequest* request) override {
        if (!request || !request->transfer)
            return false;
        ++cancels;
        return true;
    }

    bool releaseRequest(GSProtocol::PendingRequest* request) override {
        if (!request || !request->transfer)
            return false;
        delete request->transfer;
        request->transfer = nullptr;
        running.erase(std::remove(running.begin(), running.end(), request->handle), running.end());
        pending.erase(std::remove_if(pending.begin(), pending.end(),
                                     [&](const Finish& f) { return f.request == request->handle; }),
                      pending.end());
        return true;
    }

    void update(float) override {
        std::vector<Finish> batch;
        batch.swap(pending);
        for (Finish& f : batch) {
            // An earlier answer's listener may have released this one.
            if (std::find(running.begin(), running.end(), f.request) == running.end())
                continue;
            GSProtocol::PendingRequest* request = GSProtocol::impl::findRequest(f.request);
            NetworkAPI::DataBuffer& response = *request->response;
            if (!f.body.empty()) {
                NetworkAPI::reallocBuffer(response, static_cast<uint32_t>(f.body.size()), false);
                std::memcpy(response.bytes, f.body.data(), f.body.size());
            }
            response.size = static_cast<uint32_t>(f.body.size());
            request->retryAfter = f.retryAfter;
            mListener->onRequestFinished(request, f.result, f.status, f.errorText, f.code);
        }
    }

    double getResponseTime(GSProtocol::PendingRequest*) override { return responseTime; }

    // Ends a started request at the next pump.
    void finish(GSProtocol::RequestHandle request, int32_t result, int32_t status, std::string body = {},
                int32_t code = 0, const char* errorText = nullptr) {
        pending.push_back({request, result, status, std::move(body), code, errorText, -1});
    }
    // Ends it with an answer whose Retry-After names `seconds`.
    void finishRetryAfter(GSProtocol::RequestHandle request, int32_t status, int32_t seconds) {
        pending.push_back({request, 0, status, "busy", 0, nullptr, seconds});
    }

    struct Finish {
        GSProtocol::RequestHandle request;
        int32_t result;
        int32_t status;
        std::string body;
        int32_t code;
        const char* errorText;
        int32_t retryAfter;
    };

    std::vector<GSProtocol::RequestHandle> running;
    std::vector<Finish> pending;
    int starts = 0;
    int cancels = 0;
    int failCreates = 0;
    double responseTime = 0;
};

inline NetworkAPI* makeFakeTransport(NetworkAPI::Listener* listener) {
    return new FakeTransport(listener);
}

} // namespace gs_test
