// Stand-in for the advertising-mediation SDK: consent, initialisation whose completion
// carries the tracking status, a shared rewarded ad per unit and new interstitials,
// load and show outcomes, reward and revenue callbacks, banners and the debugger. Every
// call is recorded under the kind "admediation"; callbacks arrive on the main queue.
// Main thread only; the SDK owns the shared rewarded ads, the caller its interstitials
// and banners.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sdk::admediation {

struct Configuration {
    int trackingStatus = 0; // 3: the player allowed tracking
};

struct Ad {
    std::string unitId, networkName, formatLabel;
    double revenue = 0;
};

class Delegate {
public:
    virtual void didLoad(const Ad& ad) = 0;
    virtual void didFailToLoad(const std::string& unitId, int code) = 0;
    virtual void didDisplay(const Ad&) {}
    virtual void didClick(const Ad&) {}
    virtual void didHide(const Ad& ad) = 0;
    virtual void didFailToDisplay(const Ad& ad, int code) = 0;
    virtual void didRewardUser(const Ad&) {}

protected:
    ~Delegate() = default;
};

class RevenueDelegate {
public:
    virtual void didPayRevenue(const Ad& ad) = 0;

protected:
    ~RevenueDelegate() = default;
};

enum class Format { Rewarded, Interstitial };

// A unit's banner, drawn over the app while shown; its caller owns it.
class BannerAd {
public:
    explicit BannerAd(std::string unitId) : mUnitId(std::move(unitId)) {}
    void show();
    void hide();
    bool isShown() const { return mShown; }
    const std::string& unitId() const { return mUnitId; }

private:
    std::string mUnitId;
    bool mShown = false;
};

class FullscreenAd {
public:
    FullscreenAd(std::string unitId, Format format);
    ~FullscreenAd();
    FullscreenAd(const FullscreenAd&) = delete;
    FullscreenAd& operator=(const FullscreenAd&) = delete;

    void setDelegate(Delegate* delegate);
    void setRevenueDelegate(RevenueDelegate* delegate);
    void load();
    bool isReady() const;
    void show();
    const std::string& unitId() const;

    struct State;

private:
    std::shared_ptr<State> mState;
};

FullscreenAd& sharedRewarded(const std::string& unitId);
std::unique_ptr<FullscreenAd> newInterstitial(const std::string& unitId);
void setHasUserConsent(bool consent);
void initialize(bool verboseLogging, const std::string& mediationProvider,
                std::function<void(const Configuration&)> onDone);
void showMediationDebugger();

namespace testing {

struct Load {
    bool ok = true;
    int code = 0;
    std::string networkName;
    static Load success(std::string networkName = "TestNetwork") { return {true, 0, std::move(networkName)}; }
    static Load fail(int code) { return {false, code, {}}; }
};

struct Show {
    enum class Kind { Rewarded, Closed, FailToDisplay };
    Kind kind = Kind::Closed;
    double revenue = 0;
    int code = 0;
    static Show rewarded(double revenue) { return {Kind::Rewarded, revenue, 0}; }
    static Show closed(double revenue) { return {Kind::Closed, revenue, 0}; }
    static Show failToDisplay(int code) { return {Kind::FailToDisplay, 0, code}; }
};

// Initialisation completes on the main queue after `seconds` (0 by default) with
// this configuration.
void initCompletesAfter(double seconds, Configuration configuration);
// Each load of the unit takes the next outcome; a load without one never finishes.
void loadOutcomes(const std::string& unitId, std::vector<Load> outcomes);
// How the next show of the unit ends (closed without revenue by default).
void showOutcome(const std::string& unitId, Show outcome);
void reset();

} // namespace testing
} // namespace sdk::admediation
