// Stand-ins for the service SDKs the application's adapters talk to: analytics,
// crash reports, social, the publishing partner (attribution, agreement dialog,
// tracking permission, consent platform), game analytics and advertising mediation
// (admediation.h). Every call is written
// into one sdk::Recorder; answers and callbacks are scripted through each kind's
// `testing` namespace. Main thread, except callbacks a test moves to the framework thread.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sdk {

using Dict = std::map<std::string, std::string>;

struct Call {
    std::string kind, op;
    std::vector<std::string> args;
    bool operator==(const Call&) const = default;
};

class Recorder {
public:
    static std::vector<Call> calls();
    // The calls of one kind, in order.
    static std::vector<Call> calls(const std::string& kind);
    static void record(std::string kind, std::string op, std::vector<std::string> args = {});
};

namespace analytics {
bool hasDefaultApp();
bool configFilePresent();
void configure();
void setUserProperty(const std::string& name, const std::string& value);
void setUserId(const std::string& id);
void setSessionTimeout(double seconds);
// Parameters are already JSON values (the adapters build the "items" array).
void logEvent(const std::string& name, const std::string& paramsJson);
void setConsent(const Dict& consent);
namespace testing {
void setConfigFilePresent(bool present);
// Whether the SDK's default app exists before configure().
void setHasDefaultApp(bool exists);
} // namespace testing
} // namespace analytics

namespace crash {
void setUserId(const std::string& id);
void setCustomValue(const std::string& key, const std::string& value);
void log(const std::string& line);
} // namespace crash

namespace social {
void didFinishLaunching(const Dict& options);
bool openURL(const std::string& url);
void logEvent(const std::string& name);
void logPurchase(double amount, const std::string& currency, const std::string& contentId);
void activateApp();
void setAdvertiserTracking(bool enabled);
namespace testing {
void handlesURL(const std::string& prefix, bool handled);
} // namespace testing
} // namespace social

namespace partner {
class Attribution {
public:
    virtual void onConversionData(const Dict& data) = 0;
    virtual void onAppOpenAttribution(const Dict& data) = 0;

protected:
    ~Attribution() = default;
};
using InviteLinkHandler =
    std::function<void(std::optional<std::string> link, std::optional<std::string> error)>;

void didFinishLaunching(const Dict& options);
void start(const std::string& appId, const std::string& appSecret, bool autoPayments,
           const std::string& devKey, const std::string& storeAppId, const std::string& inviteTemplate);
void setAttributionDelegate(Attribution* delegate);
void trackEvent(const std::string& name);
void setUserId(const std::string& id);
bool continueUserActivity(const std::string& activity);
bool openURL(const std::string& url);
void generateInviteLink(const Dict& params, InviteLinkHandler onDone);

// The partner's own agreement dialog; the handler hears an error text or nothing.
// Accepted in an earlier launch unless a test says otherwise.
bool agreementAccepted();
void showAgreement(const std::string& documentName, bool onlyEU,
                   std::function<void(std::optional<std::string> error)> onDone);

namespace testing {
void handlesURL(const std::string& prefix, bool handled);
void deliverConversion(const Dict& data);
void deliverAppOpen(const Dict& data);
// Each invite-link request takes the next scripted answer; with none left the
// partner makes the link from the started invite template and the parameters.
void nextInviteLink(std::optional<std::string> link, std::optional<std::string> error = std::nullopt);
void agreementError(std::optional<std::string> error);
void setAgreementAccepted(bool accepted);
} // namespace testing
} // namespace partner

// The system's tracking-permission request. Status: 0 not determined, 1 restricted,
// 2 denied, 3 authorized.
namespace tracking {
constexpr int kAuthorized = 3;
int status();
void requestAuthorization(std::function<void(int status)> onDone);
namespace testing {
void answer(int status);
} // namespace testing
} // namespace tracking

// The consent-management platform reached through the partner's SDK.
namespace consentplatform {
struct Listener {
    std::function<void()> onReady = {};
    std::function<void(const std::string& error)> onError = {};
    std::function<void(int status)> onConsentStatus = {};
};
void setUp(const std::string& apiKey, const std::string& noticeId, Listener listener);
bool isReady();
void showNotice();
void showPreferences();
// Flags 0-3 as the platform reports them; unknown ids answer false.
bool flag(int id);
std::set<std::string> enabledVendors();
namespace testing {
void flags(const std::map<int, bool>& values);
void enabledVendors(const std::set<std::string>& vendors);
void errorDuringInit(std::string error);
// After a notice is shown, the platform reports this status.
void consentStatus(int status);
} // namespace testing
} // namespace consentplatform

namespace gameanalytics {
void initialize(const std::string& gameKey, const std::string& secretKey, const std::string& engineVersion,
                const std::string& buildVersion);
void purchase(const std::string& store, const std::string& currency, float amount, const std::string& itemId,
              const std::string& category);
void adEvent(const std::string& type, const std::string& provider, const std::string& adUnit, double amount);
} // namespace gameanalytics

// Ad-conversion tracking: automated usage reports and reported conversions.
namespace conversion {
void enableAutomatedUsageReporting(const std::string& conversionId);
void reportConversion(const std::string& conversionId, const std::string& label, const std::string& value,
                      bool repeatable);
} // namespace conversion

namespace testing {
// Callbacks of the partner, tracking and consent kinds run on a separate
// framework thread (joined before the call returns) while this is on.
void deliverOnFrameworkThread(bool on);
void reset();
} // namespace testing

} // namespace sdk
