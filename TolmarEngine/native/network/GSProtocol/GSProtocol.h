// The engine's client for the game server: requests posted by path into
// queues, signed envelopes, retries of network failures, a server clock that
// never runs backwards, and answers handed to listeners or sent as event 80.
// Main thread only, except getServerTimeCurrent (any thread). A Response and
// everything it points to live only while it is being delivered.
#pragma once

#include "TolmarEngine/native/network/GSProtocol/NetworkAPI.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/handle_pool.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gs_protocol {
class Request;
class Response;
} // namespace gs_protocol
namespace plist {
class Element;
}

namespace GSProtocol {

struct Queue;
struct PendingRequest;
// Safe to keep after the queue or request is gone: such a handle is refused
// everywhere and never reaches one made later.
using QueueHandle = Handle<Queue>;
using RequestHandle = Handle<PendingRequest>;

// Named arguments of a request, in the order added; values are bytes. They
// become the envelope's arguments when the request is made.
struct KeyValue {
    std::string key;
    std::string value;
};
struct KeyValues {
    std::vector<KeyValue> args;
};

// Results of a finished request.
enum Result : int32_t {
    RESULT_SUCCESS = 0,
    RESULT_ERROR = 1, // reported by the server or the HTTP layer
    RESULT_CANCELLED = 2,
    RESULT_CONNECTION_ERROR = 3,
    RESULT_TIMEOUT = 4,
    RESULT_RETRY_PENDING = 5, // only in event 83
};

struct Response {
    RequestHandle request;
    QueueHandle queue;
    const char* url = "";
    int32_t result = RESULT_RETRY_PENDING;
    // The result bytes of a success, or the raw body of an unusable answer.
    const uint8_t* data = nullptr;
    int32_t size = 0;
    // The payload parsed as a property list, when it is one.
    plist::Element* element = nullptr;
    int32_t errorCode = 0;
    const char* errorTitle = "";
    const char* errorMessage = "";
    // libcurl's result code; -1 for a cancel.
    int32_t transportCode = 0;
    // 1, or the number of starts so far in event 83.
    int32_t attempt = 1;
    bool timingsValid = false;
    NetworkAPI::RequestTimings timings;
};

struct RetryNotice {
    int32_t kind = 0;
    const char* url = "";
};

// Called with the answer of one request; the client holds it weakly, so an
// owner that drops its listener gets nothing.
using ResponseListener = std::function<void(const Response&)>;

// Where the Account part of the envelope comes from. The account service and
// localization install it; without one every caller is a guest.
struct AccountSource {
    bool (*hasAccountId)() = nullptr;
    const char* (*getAccountId)() = nullptr;
    const char* (*getLanguageName)() = nullptr;
};

bool init();
void shutdown();
// The pump: delivers finished transfers and starts waiting requests. Runs
// every frame in update queue 0.
void update(float frameSeconds);

QueueHandle createQueue(uint32_t capacity, bool concurrent, int32_t timeoutSeconds, int32_t retryCount,
                        bool autoRemove);
bool removeQueue(QueueHandle queue);
bool cancelQueue(QueueHandle queue);
bool hasQueue(QueueHandle queue);
QueueHandle getDefaultQueue();

RequestHandle makeRequest(const char* pathOrUrl, const KeyValues& args, QueueHandle queue);
RequestHandle makeRequest(const char* pathOrUrl, const std::string* message, QueueHandle queue);
RequestHandle makeRequest(const char* pathOrUrl, const std::string* message,
                          const std::shared_ptr<ResponseListener>& listener, QueueHandle queue);
RequestHandle makeRequestImpl(const char* pathOrUrl, const std::string* message, const KeyValues* args,
                              const std::shared_ptr<ResponseListener>* listener, QueueHandle queue);
// Cancels one request; its answer (result 2) is delivered before this returns.
bool cancelRequest(RequestHandle request);
bool hasRequest(RequestHandle request);

int64_t getServerTimeCurrent();
bool setServerURL(const String& url);
bool constructURL(String& out, const char* pathOrUrl);

// Named arguments of a request.
void addArg(KeyValues& list, const char* key, const char* value);
// Wide text goes on the wire as 4 bytes per character in machine order.
void addArg(KeyValues& list, const char* key, const char32_t* value);
void addArg(KeyValues& list, const char* key, const void* value, uint32_t length);
bool isArgsEmpty(const KeyValues& list);
void clearArgs(KeyValues& list);

// The envelope, kept in one shared request.
bool initClientInfo();
void updateAccountInfo();
void onEvent(unsigned short id, void* parameter);
bool fillRequestInfo(gs_protocol::Request& request, const String& url, const std::string* message,
                     const KeyValues* args);

// Settings. The signing key is shared with the server and never logged.
void setSigningKey(const char* key);
// A response body above this stops its transfer, which ends as a connection
// error. Read by the transport when a transfer starts.
constexpr uint32_t kDefaultMaxResponseSize = 64u * 1024u * 1024u;
void setMaxResponseSize(uint32_t bytes);
uint32_t getMaxResponseSize();
void setAccountSource(const AccountSource& source);
// Replaces only the language name of the account source (localization's).
void setLanguageNameSource(const char* (*getLanguageName)());
// Replaces only the account id part of the account source (the account service's).
void setAccountIdSource(bool (*hasAccountId)(), const char* (*getAccountId)());

namespace testing {
using TransportFactory = NetworkAPI* (*)(NetworkAPI::Listener* listener);
// Replaces the libcurl transport for the next init; null restores it.
void setTransportFactory(TransportFactory factory);
NetworkAPI* transport();
const gs_protocol::Request& sharedRequest();
const gs_protocol::Response& sharedResponse();
// The server time becomes `seconds` now, earlier or later than before, and
// runs on with the tick counter from here.
void setServerTime(int64_t seconds);
} // namespace testing

} // namespace GSProtocol

inline constexpr GSProtocol::QueueHandle GS_QUEUE_INVALID{};
inline constexpr GSProtocol::RequestHandle GS_HANDLE_INVALID{};
