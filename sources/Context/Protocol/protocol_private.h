// The typed request template: serialises a request message, answers from the
// request cache when it can, otherwise sends it and hands the parsed answer
// to the callback. Main thread only; the answer lives during the call only.
#pragma once

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/context.h"
#include "sources/Context/page_hooks.h"
#include "sources/Context/request_cache.h"

#include <functional>
#include <string>
#include <utility>

namespace gameAPI::protocol {

template <class ResponseMessage, class RequestMessage>
uint32_t _request(std::function<void(const ResponseMessage*)> callback, const char* path,
                  const RequestMessage& request, InputPolicy policy, bool restartOnError) {
    std::string bytes;
    if (!request.SerializeToString(&bytes)) {
        TOLMAR_SOFT_ASSERT(!"Fail to make request! Fail to serialize request message!");
        page_hooks::restartGame(context::Result::FailToSerializeRequest, nullptr, path);
        return 0;
    }

    // A missing path is reported once, by the send below.
    const std::string cached = path && *path ? request_cache::getResponse(path, bytes) : std::string();
    if (!cached.empty()) {
        ResponseMessage message;
        if (message.ParseFromString(cached)) {
            callback(&message);
            return 0;
        }
    }

    std::string cacheUrl = path ? path : "";
    auto handler = [callback = std::move(callback), restartOnError, bytes,
                    cacheUrl = std::move(cacheUrl)](const GSProtocol::Response& response) {
        if (response.result == GSProtocol::RESULT_CANCELLED)
            return;
        if (response.result != GSProtocol::RESULT_SUCCESS) {
            if (restartOnError)
                page_hooks::restartGame(context::getResult(&response), &response, response.errorMessage);
            else
                callback(nullptr);
            return;
        }
        ResponseMessage message;
        if (!message.ParseFromArray(response.data, response.size)) {
            page_hooks::restartGame(context::Result::FailToParseResponse, nullptr, "");
            return;
        }
        if (response.size > 0)
            request_cache::setResponse(cacheUrl.c_str(), bytes, response.data, response.size);
        callback(&message);
    };
    return _makeRequest(path, bytes, std::move(handler), policy, context::getGameAPIQueue());
}

} // namespace gameAPI::protocol
