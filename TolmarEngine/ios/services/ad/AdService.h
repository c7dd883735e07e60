// The protocol of the application's ad services and of their delegate (the
// advertising centre). Main thread; the centre owns its services.
#pragma once

#include <cstdint>
#include <string>

namespace kit {
class ViewController;
}

class AdService;

// Ad formats (video types).
enum : int32_t { kAdFormatRewarded = 0, kAdFormatInterstitial = 1 };

class AdServiceDelegate {
public:
    virtual ~AdServiceDelegate() = default;
    virtual void onServiceLoaded(AdService& service, bool loaded, const std::string& unitId) = 0;
    virtual void onServiceShowed(AdService& service, bool completed, float revenue) = 0;
};

class AdService {
public:
    virtual ~AdService() = default;
    // The engine's number of the ad network this service serves.
    virtual int32_t getType() const = 0;
    virtual void setup(kit::ViewController* rootVC, AdServiceDelegate* delegate) = 0;
    // True when loading started or will start.
    virtual bool prepare(const std::string& unitId, int32_t adVideoType) = 0;
    virtual bool isReadyToShow(const std::string& unitId, int32_t adVideoType) = 0;
    // True when showing started; the end arrives through onServiceShowed.
    virtual bool show(const std::string& unitId, int32_t adVideoType) = 0;
    virtual bool doAction(const std::string& action) = 0;
    // The unit's banner over the game until hidden; false when the service
    // shows none.
    virtual bool showBanner(const std::string& /*unitId*/) { return false; }
    virtual bool hideBanner(const std::string& /*unitId*/) { return false; }
};
