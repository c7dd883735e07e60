// The summon request that every summon kind sharing one path sends: a count
// and the way of paying. Main thread; the callback gets an answer that lives
// during the call only.
#pragma once

#include "sources/Context/Protocol/Proto/summon.pb.h"
#include "sources/Context/Protocol/protocol_private.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace gameAPI {

// Posts a SummonRequest to `path` with the input blocked; a failure restarts
// the game. The request's id, 0 when nothing was sent.
template <class Response>
uint32_t requestSummon(const char* path, uint32_t count, proto_vantor::summon::PaymentType payment,
                       std::function<void(const Response*)> callback) {
    proto_vantor::summon::SummonRequest request;
    request.set_count(count);
    request.set_payment_type(payment);
    return protocol::_request<Response>(std::move(callback), path, request, protocol::InputPolicy::BlockInput,
                                        true);
}

} // namespace gameAPI
