#include "platform/sdk/sdk.h"

#include "platform/sdk/admediation.h"

#include <charconv>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace sdk {
namespace {

struct State {
    std::mutex mutex;
    std::vector<Call> calls;
    bool frameworkThread = false;
    bool analyticsConfigured = true;
    bool configFilePresent = true;
    std::vector<std::pair<std::string, bool>> socialURLs, partnerURLs;
    partner::Attribution* attribution = nullptr;
    std::deque<std::pair<std::optional<std::string>, std::optional<std::string>>> inviteLinks;
    std::string inviteTemplate;
    std::optional<std::string> agreementError;
    bool agreementAccepted = true;
    int trackingStatus = 0;
    std::optional<int> trackingAnswer;
    std::map<int, bool> consentFlags;
    std::set<std::string> vendors;
    std::optional<std::string> consentInitError;
    std::optional<int> consentStatus;
    consentplatform::Listener consentListener;
    bool consentReady = false;
};

State& state() {
    static State s;
    return s;
}

std::string text(double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string text(bool value) {
    return value ? "true" : "false";
}

std::string text(const Dict& dict) {
    std::string out;
    for (const auto& [key, value] : dict) {
        out += out.empty() ? "" : ",";
        out += key + "=" + value;
    }
    return out;
}

// Runs a callback where the SDK would: the calling thread, or a framework thread.
void deliver(const std::function<void()>& callback) {
    if (!callback) {
        return;
    }
    bool onThread;
    {
        std::lock_guard lock(state().mutex);
        onThread = state().frameworkThread;
    }
    if (onThread) {
        std::thread(callback).join();
    } else {
        callback();
    }
}

// Percent-encodes all but the unreserved characters of an address.
std::string percentEncoded(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out += {'%', kHex[c >> 4], kHex[c & 15]};
        }
    }
    return out;
}

// A user invite link as the partner makes one: its link host, the app's invite
// template, then the app-invite media source and the caller's parameters,
// which the install through the link gets back as its conversion data.
std::string inviteLinkFor(const Dict& params, const std::string& inviteTemplate) {
    std::string link = "https://invite.links.example/" +
                       percentEncoded(inviteTemplate.empty() ? "invite" : inviteTemplate) +
                       "?media_source=af_app_invites";
    for (const auto& [key, value] : params) {
        link += "&" + percentEncoded(key) + "=" + percentEncoded(value);
    }
    return link;
}

bool handles(const std::vector<std::pair<std::string, bool>>& rules, const std::string& url) {
    for (const auto& [prefix, handled] : rules) {
        if (url.rfind(prefix, 0) == 0) {
            return handled;
        }
    }
    return false;
}

} // namespace

std::vector<Call> Recorder::calls() {
    std::lock_guard lock(state().mutex);
    return state().calls;
}

std::vector<Call> Recorder::calls(const std::string& kind) {
    std::vector<Call> out;
    for (Call& call : calls()) {
        if (call.kind == kind) {
            out.push_back(std::move(call));
        }
    }
    return out;
}

void Recorder::record(std::string kind, std::string op, std::vector<std::string> args) {
    std::lock_guard lock(state().mutex);
    state().calls.push_back({std::move(kind), std::move(op), std::move(args)});
}

namespace analytics {
bool hasDefaultApp() {
    return state().analyticsConfigured;
}
bool configFilePresent() {
    return state().configFilePresent;
}
void configure() {
    Recorder::record("analytics", "configure");
    state().analyticsConfigured = true;
}
void setUserProperty(const std::string& name, const std::string& value) {
    Recorder::record("analytics", "setUserProperty", {name, value});
}
void setUserId(const std::string& id) {
    Recorder::record("analytics", "setUserId", {id});
}
void setSessionTimeout(double seconds) {
    Recorder::record("analytics", "setSessionTimeout", {text(seconds)});
}
void logEvent(const std::string& name, const std::string& paramsJson) {
    Recorder::record("analytics", "logEvent", {name, paramsJson});
}
void setConsent(const Dict& consent) {
    Recorder::record("analytics", "setConsent", {text(consent)});
}
namespace testing {
void setConfigFilePresent(bool present) {
    state().configFilePresent = present;
}
void setHasDefaultApp(bool exists) {
    state().analyticsConfigured = exists;
}
} // namespace testing
} // namespace analytics

namespace crash {
void setUserId(const std::string& id) {
    Recorder::record("crash", "setUserId", {id});
}
void setCustomValue(const std::string& key, const std::string& value) {
    Recorder::record("crash", "setCustomValue", {key, value});
}
void log(const std::string& line) {
    Recorder::record("crash", "log", {line});
}
} // namespace crash

namespace social {
void didFinishLaunching(const Dict& options) {
    Recorder::record("social", "didFinishLaunching", {text(options)});
}
bool openURL(const std::string& url) {
    Recorder::record("social", "openURL", {url});
    return handles(state().socialURLs, url);
}
void logEvent(const std::string& name) {
    Recorder::record("social", "logEvent", {name});
}
void logPurchase(double amount, const std::string& currency, const std::string& contentId) {
    Recorder::record("social", "logPurchase", {text(amount), currency, contentId});
}
void activateApp() {
    Recorder::record("social", "activateApp");
}
void setAdvertiserTracking(bool enabled) {
    Recorder::record("social", "setAdvertiserTracking", {text(enabled)});
}
namespace testing {
void handlesURL(const std::string& prefix, bool handled) {
    state().socialURLs.emplace_back(prefix, handled);
}
} // namespace testing
} // namespace social

namespace partner {
void didFinishLaunching(const Dict& options) {
    Recorder::record("partner", "didFinishLaunching", {text(options)});
}
void start(const std::string& appId, const std::string& appSecret, bool autoPayments,
           const std::string& devKey, const std::string& storeAppId, const std::string& inviteTemplate) {
    Recorder::record("partner", "start",
                     {appId, appSecret, text(autoPayments), devKey, storeAppId, inviteTemplate});
    std::lock_guard lock(state().mutex);
    state().inviteTemplate = inviteTemplate;
}
void setAttributionDelegate(Attribution* delegate) {
    Recorder::record("partner", "setAttributionDelegate", {delegate ? "set" : "null"});
    state().attribution = delegate;
}
void trackEvent(const std::string& name) {
    Recorder::record("partner", "trackEvent", {name});
}
void setUserId(const std::string& id) {
    Recorder::record("partner", "setUserId", {id});
}
bool continueUserActivity(const std::string& activity) {
    Recorder::record("partner", "continueUserActivity", {activity});
    return handles(state().partnerURLs, activity);
}
bool openURL(const std::string& url) {
    Recorder::record("partner", "openURL", {url});
    return handles(state().partnerURLs, url);
}
void generateInviteLink(const Dict& params, InviteLinkHandler onDone) {
    Recorder::record("partner", "generateInviteLink", {text(params)});
    std::pair<std::optional<std::string>, std::optional<std::string>> answer;
    {
        std::lock_guard lock(state().mutex);
        if (state().inviteLinks.empty()) {
            answer.first = inviteLinkFor(params, state().inviteTemplate);
        } else {
            answer = state().inviteLinks.front();
            state().inviteLinks.pop_front();
        }
    }
    if (onDone) {
        deliver([&] { onDone(answer.first, answer.second); });
    }
}
bool agreementAccepted() {
    return state().agreementAccepted;
}
void showAgreement(const std::string& documentName, bool onlyEU,
                   std::function<void(std::optional<std::string>)> onDone) {
    Recorder::record("partner", "showAgreement", {documentName, text(onlyEU)});
    std::optional<std::string> error = state().agreementError;
    if (onDone) {
        deliver([&] { onDone(error); });
    }
}
namespace testing {
void handlesURL(const std::string& prefix, bool handled) {
    state().partnerURLs.emplace_back(prefix, handled);
}
void deliverConversion(const Dict& data) {
    if (Attribution* target = state().attribution) {
        deliver([&] { target->onConversionData(data); });
    }
}
void deliverAppOpen(const Dict& data) {
    if (Attribution* target = state().attribution) {
        deliver([&] { target->onAppOpenAttribution(data); });
    }
}
void nextInviteLink(std::optional<std::string> link, std::optional<std::string> error) {
    state().inviteLinks.emplace_back(std::move(link), std::move(error));
}
void agreementError(std::optional<std::string> error) {
    state().agreementError = std::move(error);
}
void setAgreementAccepted(bool accepted) {
    state().agreementAccepted = accepted;
}
} // namespace testing
} // namespace partner

namespace tracking {
int status() {
    return state().trackingStatus;
}
void requestAuthorization(std::function<void(int)> onDone) {
    Recorder::record("tracking", "requestAuthorization");
    if (state().trackingStatus == 0 && state().trackingAnswer) {
        state().trackingStatus = *state().trackingAnswer;
    }
    int answer = state().trackingStatus;
    if (onDone) {
        deliver([&] { onDone(answer); });
    }
}
namespace testing {
void answer(int status) {
    state().trackingAnswer = status;
}
} // namespace testing
} // namespace tracking

namespace consentplatform {
void setUp(const std::string& apiKey, const std::string& noticeId, Listener listener) {
    Recorder::record("consent", "setUp", {apiKey, noticeId});
    State& s = state();
    s.consentListener = std::move(listener);
    if (s.consentInitError) {
        std::string error = *s.consentInitError;
        deliver([&] {
            if (s.consentListener.onError) {
                s.consentListener.onError(error);
            }
        });
        return;
    }
    s.consentReady = true;
    deliver([&] {
        if (s.consentListener.onReady) {
            s.consentListener.onReady();
        }
    });
}
bool isReady() {
    return state().consentReady;
}
void showNotice() {
    Recorder::record("consent", "showNotice");
    State& s = state();
    if (s.consentStatus) {
        int status = *s.consentStatus;
        deliver([&] {
            if (s.consentListener.onConsentStatus) {
                s.consentListener.onConsentStatus(status);
            }
        });
    }
}
void showPreferences() {
    Recorder::record("consent", "showPreferences");
}
bool flag(int id) {
    auto found = state().consentFlags.find(id);
    return found != state().consentFlags.end() && found->second;
}
std::set<std::string> enabledVendors() {
    return state().vendors;
}
namespace testing {
void flags(const std::map<int, bool>& values) {
    state().consentFlags = values;
}
void enabledVendors(const std::set<std::string>& vendors) {
    state().vendors = vendors;
}
void errorDuringInit(std::string error) {
    state().consentInitError = std::move(error);
}
void consentStatus(int status) {
    state().consentStatus = status;
}
} // namespace testing
} // namespace consentplatform

namespace gameanalytics {
void initialize(const std::string& gameKey, const std::string& secretKey, const std::string& engineVersion,
                const std::string& buildVersion) {
    Recorder::record("gameanalytics", "initialize", {gameKey, secretKey, engineVersion, buildVersion});
}
void purchase(const std::string& store, const std::string& currency, float amount, const std::string& itemId,
              const std::string& category) {
    Recorder::record("gameanalytics", "purchase", {store, currency, text(double(amount)), itemId, category});
}
void adEvent(const std::string& type, const std::string& provider, const std::string& adUnit, double amount) {
    Recorder::record("gameanalytics", "adEvent", {type, provider, adUnit, text(amount)});
}
} // namespace gameanalytics

namespace conversion {
void enableAutomatedUsageReporting(const std::string& conversionId) {
    Recorder::record("conversion", "enableAutomatedUsageReporting", {conversionId});
}
void reportConversion(const std::string& conversionId, const std::string& label, const std::string& value,
                      bool repeatable) {
    Recorder::record("conversion", "reportConversion", {conversionId, label, value, text(repeatable)});
}
} // namespace conversion

namespace testing {
void deliverOnFrameworkThread(bool on) {
    std::lock_guard lock(state().mutex);
    state().frameworkThread = on;
}
void reset() {
    admediation::testing::reset();
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.calls.clear();
    s.frameworkThread = false;
    // The analytics SDK starts configured; the agreement was accepted in an earlier launch.
    s.analyticsConfigured = true;
    s.configFilePresent = true;
    s.socialURLs.clear();
    s.partnerURLs.clear();
    s.attribution = nullptr;
    s.inviteLinks.clear();
    s.inviteTemplate.clear();
    s.agreementError.reset();
    s.agreementAccepted = true;
    s.trackingStatus = 0;
    s.trackingAnswer.reset();
    s.consentFlags.clear();
    s.vendors.clear();
    s.consentInitError.reset();
    s.consentStatus.reset();
    s.consentListener = {};
    s.consentReady = false;
}
} // namespace testing

} // namespace sdk
