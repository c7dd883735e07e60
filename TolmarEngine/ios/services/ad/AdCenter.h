// Connects the engine's advertising bridge to the application's ad services: starts
// them when the engine asks, carries prepare, readiness and show requests to the
// service of the requested network and the results back. At most one prepare and one
// show are outstanding. Main thread; the centre owns its services.
#pragma once

#include "TolmarEngine/ios/services/ad/AdService.h"
#include "TolmarEngine/native/platform.h"

#include <atomic>
#include <memory>
#include <vector>

class AdCenter : public AdServiceDelegate {
public:
    // Only one centre lives at a time.
    AdCenter(std::vector<std::unique_ptr<AdService>> services, kit::ViewController* rootVC);
    ~AdCenter();
    AdCenter(const AdCenter&) = delete;
    AdCenter& operator=(const AdCenter&) = delete;

    static AdCenter* get();

    // Installs the engine's start-ads slot, which starts the live centre.
    void onEngineInit();
    // Installs the engine's ad slots and sets the services up, once.
    void start();
    AdService* getService(int32_t network) const;
    bool checkServiceAvailability(int32_t network, const std::string& unitId, int32_t adVideoType);
    void prepareAd(int32_t network, const std::string& unitId, platform::AdPreparedCallback callback,
                   int32_t adVideoType);
    void showAd(int32_t network, const std::string& unitId, platform::AdShownCallback callback,
                int32_t adVideoType);
    void tryShowService(int32_t network, const std::string& unitId, int32_t adVideoType);
    void onServicesUnavailable(int32_t network);
    bool adAction(int32_t network, const std::string& action);
    // The banner of the network's service; false without one that shows it.
    bool showBanner(int32_t network, const std::string& unitId);
    bool hideBanner(int32_t network, const std::string& unitId);

    void onServiceLoaded(AdService& service, bool loaded, const std::string& unitId) override;
    void onServiceShowed(AdService& service, bool completed, float revenue) override;

private:
    platform::AdShownCallback mCompleteCallback = nullptr;
    platform::AdPreparedCallback mDelayPreparingCallback = nullptr;
    std::atomic<bool> mStarted = false;
    kit::ViewController* mRootVC = nullptr;
    std::vector<std::unique_ptr<AdService>> mServices;
};
