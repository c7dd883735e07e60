#include "platform/notifications/notifications.h"

#include "platform/kit/run_loop.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>

namespace notifications {
namespace {

using AuthorizationHandler = std::function<void(bool, std::optional<std::string>)>;
using PushAnswer = std::variant<testing::Token, testing::Fail, testing::Wait>;

struct State {
    std::mutex mutex;
    Settings settings;
    CenterDelegate* delegate = nullptr;
    std::vector<Request> pending;
    int authorizationRequests = 0;
    bool offMainThread = false;
    std::optional<std::string> nextAddError;
    int completedResponses = 0;
    PushAnswer pushAnswer = testing::Token{testing::defaultDeviceToken()};
    int waitingRegistrations = 0;
};

State& state() {
    static State s;
    return s;
}

constexpr const char* kRemoteNotificationKey = "remote_notification";
// Payload entries inside one launch option: name and text split by unit
// separators, entries by record separators.
constexpr char kFieldSeparator = '\x1f';
constexpr char kEntrySeparator = '\x1e';

// The push service's answer to a registration, through the application
// delegate on the main queue, as the platform's arrives.
void answerRegistration(const PushAnswer& answer) {
    kit::RunLoop::main().post([answer] {
        kit::Application& app = kit::Application::shared();
        kit::ApplicationDelegate* delegate = app.delegate();
        if (!delegate)
            return;
        if (const testing::Token* token = std::get_if<testing::Token>(&answer))
            delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(app, token->bytes);
        else if (const testing::Fail* fail = std::get_if<testing::Fail>(&answer))
            delegate->applicationDidFailToRegisterForRemoteNotificationsWithError(app, fail->error);
    });
}

// A registration the application passes on: answered now, or kept while the
// service waits.
void registerWithPushService() {
    PushAnswer answer;
    {
        std::lock_guard lock(state().mutex);
        answer = state().pushAnswer;
        if (std::holds_alternative<testing::Wait>(answer)) {
            ++state().waitingRegistrations;
            return;
        }
    }
    answerRegistration(answer);
}

// Runs a completion where the framework would: the caller's thread, or a separate one.
void complete(const std::function<void()>& completion) {
    bool offMain;
    {
        std::lock_guard lock(state().mutex);
        offMain = state().offMainThread;
    }
    if (offMain)
        std::thread(completion).join();
    else
        completion();
}

} // namespace

Center::Center() {
    kit::driver::setRemoteRegistrar(registerWithPushService);
}

Center& Center::current() {
    static Center center;
    return center;
}

void Center::setDelegate(CenterDelegate* delegate) {
    state().delegate = delegate;
}

CenterDelegate* Center::delegate() const {
    return state().delegate;
}

void Center::getNotificationSettings(std::function<void(Settings)> onSettings) {
    Settings settings;
    {
        std::lock_guard lock(state().mutex);
        settings = state().settings;
    }
    complete([&] { onSettings(settings); });
}

// The prompt shows while nothing is decided, and the player allows; once
// decided, the answer is the settings' without a prompt.
void Center::requestAuthorization(unsigned /*options*/, AuthorizationHandler onDone) {
    bool granted;
    {
        std::lock_guard lock(state().mutex);
        ++state().authorizationRequests;
        Settings& settings = state().settings;
        if (settings.authorizationStatus == Authorization::NotDetermined)
            settings = {Authorization::Authorized, true};
        granted = settings.authorizationStatus == Authorization::Authorized;
    }
    complete([&] { onDone(granted, std::nullopt); });
}

void Center::add(Request request, std::function<void(std::optional<std::string>)> onDone) {
    std::optional<std::string> error = std::exchange(state().nextAddError, std::nullopt);
    if (!error) {
        auto& pending = state().pending;
        std::erase_if(pending, [&](const Request& r) { return r.identifier == request.identifier; });
        pending.push_back(std::move(request));
    }
    if (onDone)
        complete([&] { onDone(error); });
}

void Center::removePending(const std::vector<std::string>& identifiers) {
    std::erase_if(state().pending, [&](const Request& r) {
        return std::find(identifiers.begin(), identifiers.end(), r.identifier) != identifiers.end();
    });
}

void Center::removeAllPending() {
    state().pending.clear();
}

std::optional<UserInfo> remoteNotificationOf(const kit::LaunchOptions& options) {
    auto found = options.find(kRemoteNotificationKey);
    if (found == options.end())
        return std::nullopt;
    UserInfo payload;
    const std::string& text = found->second;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(kEntrySeparator, start);
        if (end == std::string::npos)
            end = text.size();
        const std::string entry = text.substr(start, end - start);
        const size_t split = entry.find(kFieldSeparator);
        if (split != std::string::npos)
            payload[entry.substr(0, split)] = entry.substr(split + 1);
        start = end + 1;
    }
    return payload;
}

namespace testing {

void setSettings(Settings settings) {
    std::lock_guard lock(state().mutex);
    state().settings = settings;
}

void answerAuthorization(bool granted) {
    setSettings({granted ? Authorization::Authorized : Authorization::Denied, granted});
}

void completionsOffMainThread(bool on) {
    std::lock_guard lock(state().mutex);
    state().offMainThread = on;
}

std::vector<uint8_t> defaultDeviceToken() {
    // 32 bytes, as the platform's tokens are: 00 01 ... 1f.
    std::vector<uint8_t> token(32);
    for (size_t i = 0; i < token.size(); ++i)
        token[i] = static_cast<uint8_t>(i);
    return token;
}

void remoteRegistration(std::variant<Token, Fail, Wait> answer) {
    int waiting = 0;
    {
        std::lock_guard lock(state().mutex);
        state().pushAnswer = answer;
        if (!std::holds_alternative<Wait>(answer))
            waiting = std::exchange(state().waitingRegistrations, 0);
    }
    for (int i = 0; i < waiting; ++i)
        answerRegistration(answer);
    // A registration the application kept while the service was away arrives now.
    kit::driver::setRemoteRegistrar(registerWithPushService);
}

void deliverRemote(const UserInfo& payload, const std::function<void(int)>& completion) {
    kit::Application& app = kit::Application::shared();
    if (kit::ApplicationDelegate* delegate = app.delegate())
        delegate->applicationDidReceiveRemoteNotification(app, payload, completion);
}

kit::LaunchOptions launchWithRemote(const UserInfo& payload) {
    std::string text;
    for (const auto& [name, value] : payload) {
        if (!text.empty())
            text += kEntrySeparator;
        text += name + kFieldSeparator + value;
    }
    return {{kRemoteNotificationKey, text}};
}

bool tap(const std::string& identifier) {
    auto& pending = state().pending;
    auto found = std::find_if(pending.begin(), pending.end(),
                              [&](const Request& r) { return r.identifier == identifier; });
    if (found == pending.end())
        return false;
    const Request request = *found;
    pending.erase(found);
    if (CenterDelegate* delegate = state().delegate)
        delegate->userNotificationCenterDidReceiveNotificationResponse(request,
                                                                       [] { ++state().completedResponses; });
    return true;
}

int completedResponses() {
    return state().completedResponses;
}

std::vector<Request> pending() {
    return state().pending;
}

void failNextAdd(std::string error) {
    state().nextAddError = std::move(error);
}

int authorizationRequests() {
    std::lock_guard lock(state().mutex);
    return state().authorizationRequests;
}

void reset() {
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        s.settings = {};
        s.delegate = nullptr;
        s.pending.clear();
        s.authorizationRequests = 0;
        s.offMainThread = false;
        s.nextAddError.reset();
        s.completedResponses = 0;
        s.pushAnswer = Token{defaultDeviceToken()};
        s.waitingRegistrations = 0;
    }
    kit::driver::setRemoteRegistrar(registerWithPushService);
}

} // namespace testing
} // namespace notifications
