// Stand-in for the system's notification centre: settings and authorization, local
// notification requests pending by identifier, the delegate that hears taps, and
// the push service, which answers remote registrations with a device token as
// the platform's does, or as `testing` scripts it, like the deliveries. Main
// thread; settings and authorization completions run on a framework thread when a
// test asks.
#pragma once

#include "platform/kit/application.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace notifications {

enum class Authorization { NotDetermined, Denied, Authorized };

struct Settings {
    Authorization authorizationStatus = Authorization::NotDetermined;
    bool alertEnabled = false;
};

// Payloads and user info: names to texts.
using UserInfo = kit::LaunchOptions;

struct Content {
    std::string title, body;
    UserInfo userInfo;
    bool defaultSound = false;
    int badge = 0;
};

struct Request {
    std::string identifier;
    Content content;
    double delaySeconds = 0;
    bool repeats = false;
};

constexpr unsigned kOptionBadge = 1u << 0;
constexpr unsigned kOptionSound = 1u << 1;
constexpr unsigned kOptionAlert = 1u << 2;

class CenterDelegate {
public:
    // The player opened a delivered notification; `done` must be called once.
    virtual void userNotificationCenterDidReceiveNotificationResponse(const Request& request,
                                                                      std::function<void()> done) = 0;

protected:
    ~CenterDelegate() = default;
};

class Center {
public:
    static Center& current();
    Center(const Center&) = delete;
    Center& operator=(const Center&) = delete;
    void setDelegate(CenterDelegate* delegate);
    CenterDelegate* delegate() const;
    void getNotificationSettings(std::function<void(Settings)> onSettings);
    // Undecided, the player grants (alerts included); decided, the settings
    // answer: a denial refuses.
    void requestAuthorization(unsigned options,
                              std::function<void(bool granted, std::optional<std::string> error)> onDone);
    // A request with the identifier of a pending one replaces it.
    void add(Request request, std::function<void(std::optional<std::string> error)> onDone);
    void removePending(const std::vector<std::string>& identifiers);
    void removeAllPending();

private:
    // Connects the push service to the application's registrations.
    Center();
};

// The payload of the remote notification that launched the application, if any.
std::optional<UserInfo> remoteNotificationOf(const kit::LaunchOptions& options);

namespace testing {

struct Token {
    std::vector<uint8_t> bytes;
};
struct Fail {
    std::string error;
};
// The push service keeps registrations waiting until another answer is set.
struct Wait {};

// The device token the push service gives while no test sets another answer.
std::vector<uint8_t> defaultDeviceToken();

void setSettings(Settings settings);
// Decides the player's answer to authorization prompts from now on: a grant
// also authorizes alerts, a refusal denies (settings included).
void answerAuthorization(bool granted);
void completionsOffMainThread(bool on);
// How the push service answers registrations (now for one that waits), through the
// application delegate on the main queue; the default token until set, and
// again after a reset.
void remoteRegistration(std::variant<Token, Fail, Wait> answer);
// A remote notification arrives while the application runs; `completion`, when
// given, hears the delegate's background-fetch result.
void deliverRemote(const UserInfo& payload, const std::function<void(int)>& completion = nullptr);
// Launch options of a launch caused by this remote notification.
kit::LaunchOptions launchWithRemote(const UserInfo& payload);
// The player opens the pending notification; false when none has that identifier.
bool tap(const std::string& identifier);
// How many response handlers the delegate completed.
int completedResponses();
std::vector<Request> pending();
void failNextAdd(std::string error);
int authorizationRequests();
void reset();

} // namespace testing
} // namespace notifications
