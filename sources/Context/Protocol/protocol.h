// The game's protocol layer: owner user actions, numbered and time-stamped,
// sent in paced batches to the server's apply path inside an owner-action
// session, and typed requests whose answers reach their callbacks. Main
// thread only; an action handed out belongs to the pending batch.
#pragma once

#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/platform.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Context/Protocol/input_policy.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace proto_vantor {
class OwnerUserAction;
class PartialUpdateResponse;
} // namespace proto_vantor

namespace gameAPI::protocol {

// The server's error code for a batch of a session that a later enter, on
// another device, took over.
constexpr int32_t kSessionTakenOverErrorCode = 409;

// Takes a finished game-server response.
using ResponseHandler = std::function<void(const GSProtocol::Response&)>;

// One pending typed request; id 0 marks a cleared record.
struct RequestInfo {
    GSProtocol::RequestHandle handle;
    ResponseHandler callback;
    uint32_t id = 0;
    // The path, "_" and the id.
    std::string label;
    InputPolicy policy = InputPolicy::Background;
};

// What a caller keeps of a typed request. Dropping or resetting it forgets
// the request (its answer is ignored); cancel also stops it.
class Handle {
public:
    Handle() = default;
    Handle(uint32_t id) : mId(id) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle();

    // Forgets the request held, then keeps `id`.
    Handle& operator=(uint32_t id);
    void reset();
    void cancel();
    uint32_t id() const { return mId; }

private:
    uint32_t mId = 0;
};

// Module start and stop, with the context's.
void init();
void shutdown();

// Sessions: actions and typed requests live only inside one. `uid` -1
// continues the numbering of the last session. The context must be ready.
void beginSession(int64_t uid);
// The actions one enter's session may number: an enter whose base uid leaves
// fewer before the protocol's uid runs out is a broken answer.
inline constexpr uint32_t kActionUidRoom = 1u << 20;
void endSession();
bool isSessionActive();

// The pacing of batches; 0 or less keeps the delay.
void setApplyActionsDelay(int ms);

// A new action in the pending batch, stamped and numbered; the caller sets
// its category at once and keeps nothing.
proto_vantor::OwnerUserAction* createOwnerUserAction();
// Sends the pending actions now, even while a batch is on the way.
void flushUserActions();
// At the game's stop: sends the pending actions and gives the batches on the
// way up to `seconds` of real time to be answered, as a device gives an app
// it closes a moment to finish, so what the player did last reaches the
// server. The answers are taken as at any time. Main thread.
void deliverBeforeStop(double seconds);
// Runs `done` once the server has accepted the batch of the last action
// recorded (at once when none waits); never when that batch fails, is
// cancelled or is dropped unsent.
void whenActionsApplied(std::function<void()> done);
// Kept for callers that save and restore it; sending is never paused.
void setSendingPaused(bool paused);
bool isSendingPaused();

// The non-template send of a typed request (see protocol_private.h):
// the request's id, or 0 when nothing is pending.
uint32_t _makeRequest(const char* path, const std::string& bytes, ResponseHandler handler, InputPolicy policy,
                      GSProtocol::QueueHandle queue);
bool isRequestActive(uint32_t id);
void _forgetRequest(uint32_t id);
void _cancelRequest(uint32_t id);

// Asks the server for the feature's part of the owner state. False when
// nothing is pending, also when the request cache answered (the callback has
// then run already).
bool requestPartialUpdate(Feature* feature,
                          std::function<void(const proto_vantor::PartialUpdateResponse*)> finishCallback,
                          InputPolicy policy);
// Sends install attribution data; the listener gets the answer.
bool updateInstallInfo(platform::ConversionDataType type, const char* text,
                       const std::shared_ptr<GSProtocol::ResponseListener>& listener);

// Records that the player opened a page the server counts; nothing for
// other pages.
void visitPage(Feature::Type type, std::string_view name);

namespace testing {
// The apply batches posted and not yet answered, in posting order.
const std::vector<GSProtocol::RequestHandle>& applyRequestsInFlight();
// Back to the state at program start (request ids keep counting).
void resetState();
} // namespace testing

} // namespace gameAPI::protocol
