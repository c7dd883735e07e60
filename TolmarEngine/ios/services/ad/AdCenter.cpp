#include "TolmarEngine/ios/services/ad/AdCenter.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <utility>

namespace {

AdCenter* gInstance = nullptr;

namespace ad_slots {
void startAds() {
    if (gInstance)
        gInstance->start();
}
void prepareAd(int network, const char* unitId, platform::AdPreparedCallback callback, int videoType) {
    if (gInstance)
        gInstance->prepareAd(network, unitId ? unitId : "", callback, videoType);
}
int isAdAvailable(int network, const char* unitId, int videoType) {
    return gInstance && gInstance->checkServiceAvailability(network, unitId ? unitId : "", videoType);
}
void showAd(int network, const char* unitId, platform::AdShownCallback callback, int videoType) {
    if (gInstance)
        gInstance->showAd(network, unitId ? unitId : "", callback, videoType);
}
} // namespace ad_slots

} // namespace

AdCenter::AdCenter(std::vector<std::unique_ptr<AdService>> services, kit::ViewController* rootVC)
    : mRootVC(rootVC), mServices(std::move(services)) {
    TOLMAR_ASSERT(gInstance == nullptr);
    gInstance = this;
}

AdCenter::~AdCenter() {
    gInstance = nullptr;
}

AdCenter* AdCenter::get() {
    return gInstance;
}

void AdCenter::onEngineInit() {
    platform::install::startAds(ad_slots::startAds);
}

void AdCenter::start() {
    if (mStarted.exchange(true))
        return;
    platform::install::prepareAd(ad_slots::prepareAd);
    platform::install::isAdAvailable(ad_slots::isAdAvailable);
    platform::install::showAd(ad_slots::showAd);
    for (const auto& service : mServices)
        service->setup(mRootVC, this);
}

AdService* AdCenter::getService(int32_t network) const {
    for (const auto& service : mServices)
        if (service->getType() == network)
            return service.get();
    return nullptr;
}

bool AdCenter::checkServiceAvailability(int32_t network, const std::string& unitId, int32_t adVideoType) {
    AdService* service = getService(network);
    return service && service->isReadyToShow(unitId, adVideoType);
}

void AdCenter::prepareAd(int32_t network, const std::string& unitId, platform::AdPreparedCallback callback,
                         int32_t adVideoType) {
    if (mCompleteCallback)
        return;
    const bool ready = checkServiceAvailability(network, unitId, adVideoType);
    if (callback) {
        if (ready) {
            callback(network, unitId.c_str(), 1);
            return;
        }
        mDelayPreparingCallback = callback;
    } else if (ready) {
        return;
    }
    AdService* service = getService(network);
    if (service && service->prepare(unitId, adVideoType))
        return;
    if (mDelayPreparingCallback)
        mDelayPreparingCallback(network, unitId.c_str(), 0);
}

void AdCenter::showAd(int32_t network, const std::string& unitId, platform::AdShownCallback callback,
                      int32_t adVideoType) {
    if (mCompleteCallback)
        return;
    mCompleteCallback = callback;
    tryShowService(network, unitId, adVideoType);
}

void AdCenter::tryShowService(int32_t network, const std::string& unitId, int32_t adVideoType) {
    // A network without a service reports at once, so the show does not stay outstanding.
    AdService* service = getService(network);
    if (!service || !service->show(unitId, adVideoType))
        onServicesUnavailable(network);
}

void AdCenter::onServicesUnavailable(int32_t network) {
    if (platform::AdShownCallback callback = std::exchange(mCompleteCallback, nullptr))
        callback(network, 0, 0.0f);
}

bool AdCenter::adAction(int32_t network, const std::string& action) {
    AdService* service = getService(network);
    return service && service->doAction(action);
}

bool AdCenter::showBanner(int32_t network, const std::string& unitId) {
    AdService* service = getService(network);
    return service && service->showBanner(unitId);
}

bool AdCenter::hideBanner(int32_t network, const std::string& unitId) {
    AdService* service = getService(network);
    return service && service->hideBanner(unitId);
}

void AdCenter::onServiceLoaded(AdService& service, bool loaded, const std::string& unitId) {
    if (mDelayPreparingCallback)
        mDelayPreparingCallback(service.getType(), unitId.c_str(), loaded ? 1 : 0);
}

void AdCenter::onServiceShowed(AdService& service, bool completed, float revenue) {
    if (platform::AdShownCallback callback = std::exchange(mCompleteCallback, nullptr))
        callback(service.getType(), completed ? 1 : 0, revenue);
}
