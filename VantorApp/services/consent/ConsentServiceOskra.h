// The application's consent service: the partner's agreement dialog, the tracking
// permission request and the consent platform's notice, in that order, then the
// completion (once, on the main thread); afterwards it answers the consent flags.
// Main thread; the platform's answers may arrive on any thread.
#pragma once

#include "TolmarEngine/ios/services/analytics/AnalyticsCenter.h"

#include <atomic>
#include <memory>
#include <string>

struct ConsentKeys {
    std::string partnerAppId, partnerAppSecret; // the partner SDK's numeric app id and its secret
    std::string apiKey, noticeId;               // the consent platform's
};

class ConsentServiceOskra;

// Receives the platform's consent status.
class ConsentServiceOskraDelegate {
public:
    void didReceiveConsentStatus(int status);
};

class ConsentServiceOskra : public ConsentService {
public:
    static std::unique_ptr<ConsentServiceOskra> create(const std::string& gdprHTMLPath, bool gdprOnlyEU,
                                                       ConsentKeys keys);
    ~ConsentServiceOskra() override;

    void init(std::function<void()> onSettled) override;
    void showPreferences() override;
    bool getFlagValue(int32_t flag) override;
    std::set<std::string> getEnabledVendorsIds() override;

    void onInitializationComplete();

private:
    friend class ConsentServiceOskraDelegate;
    ConsentServiceOskra(std::string gdprHTMLPath, bool gdprOnlyEU, ConsentKeys keys);
    void processGDPR();
    void processATT();
    void processTCF();

    std::string mGdprHTMLPath;
    bool mGdprOnlyEU;
    ConsentKeys mKeys;
    std::function<void()> mInitializationCompleteCallback;
    std::unique_ptr<ConsentServiceOskraDelegate> mConsentStatusDelegate;
    std::atomic<bool> mCmpCompleteInitializationIfError{false};
    std::atomic<bool> mCmpIsReady{false};
};
