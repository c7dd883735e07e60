#include "platform/sdk/admediation.h"

#include "platform/kit/run_loop.h"
#include "platform/sdk/sdk.h"

#include <deque>
#include <map>
#include <utility>

namespace sdk::admediation {

struct FullscreenAd::State {
    std::string unitId;
    Format format;
    Delegate* delegate = nullptr;
    RevenueDelegate* revenueDelegate = nullptr;
    bool ready = false;
    std::string networkName;

    Ad ad(double revenue = 0) const {
        return {unitId, networkName, format == Format::Rewarded ? "REWARDED" : "INTER", revenue};
    }
};

namespace {

struct Script {
    double initDelay = 0;
    Configuration configuration;
    std::map<std::string, std::deque<testing::Load>> loads;
    std::map<std::string, std::deque<testing::Show>> shows;
    std::map<std::string, std::unique_ptr<FullscreenAd>> sharedRewarded;
};

Script& script() {
    static Script s;
    return s;
}

// Runs `callback` on the main queue while the ad object still exists.
void later(const std::shared_ptr<FullscreenAd::State>& state,
           std::function<void(FullscreenAd::State&)> callback) {
    std::weak_ptr<FullscreenAd::State> weak = state;
    kit::RunLoop::main().post([weak, callback = std::move(callback)] {
        if (auto alive = weak.lock())
            callback(*alive);
    });
}

} // namespace

FullscreenAd::FullscreenAd(std::string unitId, Format format) : mState(std::make_shared<State>()) {
    mState->unitId = std::move(unitId);
    mState->format = format;
}

FullscreenAd::~FullscreenAd() = default;

void FullscreenAd::setDelegate(Delegate* delegate) {
    mState->delegate = delegate;
}

void FullscreenAd::setRevenueDelegate(RevenueDelegate* delegate) {
    mState->revenueDelegate = delegate;
}

void FullscreenAd::load() {
    Recorder::record("admediation", "load", {mState->unitId});
    auto& outcomes = script().loads[mState->unitId];
    if (outcomes.empty())
        return;
    const testing::Load outcome = outcomes.front();
    outcomes.pop_front();
    later(mState, [outcome](State& state) {
        state.ready = outcome.ok;
        if (outcome.ok)
            state.networkName = outcome.networkName;
        if (!state.delegate)
            return;
        if (outcome.ok)
            state.delegate->didLoad(state.ad());
        else
            state.delegate->didFailToLoad(state.unitId, outcome.code);
    });
}

bool FullscreenAd::isReady() const {
    return mState->ready;
}

void FullscreenAd::show() {
    Recorder::record("admediation", "show", {mState->unitId});
    if (!mState->ready)
        return;
    mState->ready = false;
    testing::Show outcome;
    auto& outcomes = script().shows[mState->unitId];
    if (!outcomes.empty()) {
        outcome = outcomes.front();
        outcomes.pop_front();
    }
    later(mState, [outcome](State& state) {
        const Ad ad = state.ad(outcome.revenue);
        if (outcome.kind == testing::Show::Kind::FailToDisplay) {
            if (state.delegate)
                state.delegate->didFailToDisplay(ad, outcome.code);
            return;
        }
        if (state.delegate)
            state.delegate->didDisplay(ad);
        if (state.revenueDelegate)
            state.revenueDelegate->didPayRevenue(ad);
        if (state.delegate && outcome.kind == testing::Show::Kind::Rewarded)
            state.delegate->didRewardUser(ad);
        if (state.delegate)
            state.delegate->didHide(ad);
    });
}

const std::string& FullscreenAd::unitId() const {
    return mState->unitId;
}

void BannerAd::show() {
    Recorder::record("admediation", "showBanner", {mUnitId});
    mShown = true;
}

void BannerAd::hide() {
    Recorder::record("admediation", "hideBanner", {mUnitId});
    mShown = false;
}

FullscreenAd& sharedRewarded(const std::string& unitId) {
    std::unique_ptr<FullscreenAd>& ad = script().sharedRewarded[unitId];
    if (!ad)
        ad = std::make_unique<FullscreenAd>(unitId, Format::Rewarded);
    return *ad;
}

std::unique_ptr<FullscreenAd> newInterstitial(const std::string& unitId) {
    return std::make_unique<FullscreenAd>(unitId, Format::Interstitial);
}

void setHasUserConsent(bool consent) {
    Recorder::record("admediation", "setHasUserConsent", {consent ? "true" : "false"});
}

void initialize(bool verboseLogging, const std::string& mediationProvider,
                std::function<void(const Configuration&)> onDone) {
    Recorder::record("admediation", "initialize", {verboseLogging ? "true" : "false", mediationProvider});
    const Configuration configuration = script().configuration;
    kit::RunLoop::main().schedule(script().initDelay, [onDone = std::move(onDone), configuration] {
        if (onDone)
            onDone(configuration);
    });
}

void showMediationDebugger() {
    Recorder::record("admediation", "showMediationDebugger");
}

namespace testing {
void initCompletesAfter(double seconds, Configuration configuration) {
    script().initDelay = seconds;
    script().configuration = configuration;
}
void loadOutcomes(const std::string& unitId, std::vector<Load> outcomes) {
    script().loads[unitId].assign(outcomes.begin(), outcomes.end());
}
void showOutcome(const std::string& unitId, Show outcome) {
    script().shows[unitId].push_back(outcome);
}
void reset() {
    script() = Script();
}
} // namespace testing
} // namespace sdk::admediation
