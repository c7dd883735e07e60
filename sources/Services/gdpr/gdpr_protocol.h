// How the agreements service tells the server that the player saw the
// agreements (an owner action into the pending batch) and accepted them (a
// typed request). Main thread only; a returned action belongs to the batch.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace proto_vantor {
class GdprAgreementAcceptResponse;
} // namespace proto_vantor

namespace proto_vantor {
class SeeGDPR;
} // namespace proto_vantor

namespace gdpr::api::protocol {

proto_vantor::SeeGDPR* action_seeGDPR();

// Accepts the agreements shown at `shownTime`; an empty list still posts.
// The input is blocked while it runs and a failure restarts the game. The
// request's id, 0 when nothing was sent.
using AcceptCallback = std::function<void(const proto_vantor::GdprAgreementAcceptResponse*)>;
uint32_t request_acceptAgreements(AcceptCallback callback, const std::vector<std::string>& agreementIds,
                                  uint32_t shownTime);

} // namespace gdpr::api::protocol
