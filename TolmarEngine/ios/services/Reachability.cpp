#include "TolmarEngine/ios/services/Reachability.h"

#include "platform/kit/services.h"

const char* const kReachabilityChangedNotification = "kNetworkReachabilityChangedNotification";

namespace {
constexpr uint32_t kLinkLocalNetwork = 0xA9FE0000; // 169.254.0.0
}

std::unique_ptr<Reachability> Reachability::reachabilityWithHostName(const std::string& hostName) {
    auto target = reach::Target::forHostName(hostName);
    return target ? std::unique_ptr<Reachability>(new Reachability(std::move(target))) : nullptr;
}

std::unique_ptr<Reachability> Reachability::reachabilityWithAddress(uint32_t address) {
    auto target = reach::Target::forAddress(address);
    return target ? std::unique_ptr<Reachability>(new Reachability(std::move(target))) : nullptr;
}

std::unique_ptr<Reachability> Reachability::reachabilityForInternetConnection() {
    return reachabilityWithAddress(0);
}

std::unique_ptr<Reachability> Reachability::reachabilityForLocalWiFi() {
    auto monitor = reachabilityWithAddress(kLinkLocalNetwork);
    if (monitor)
        monitor->localWiFiRef = true;
    return monitor;
}

Reachability::~Reachability() {
    stopNotifier();
}

bool Reachability::startNotifier() {
    const bool set = mReachabilityRef->setCallback([this](uint32_t) {
        kit::NotificationCenter::defaultCenter().post(kReachabilityChangedNotification, this);
    });
    return set && mReachabilityRef->schedule();
}

void Reachability::stopNotifier() {
    mReachabilityRef->unschedule();
}

int Reachability::currentReachabilityStatus() const {
    uint32_t flags = 0;
    if (!mReachabilityRef->getFlags(flags))
        return NotReachable;
    return localWiFiRef ? localWiFiStatusForFlags(flags) : networkStatusForFlags(flags);
}

bool Reachability::connectionRequired() const {
    uint32_t flags = 0;
    return mReachabilityRef->getFlags(flags) && (flags & reach::kConnectionRequired);
}

int Reachability::localWiFiStatusForFlags(uint32_t flags) {
    return (flags & reach::kReachable) && (flags & reach::kIsDirect) ? ReachableViaWiFi : NotReachable;
}

int Reachability::networkStatusForFlags(uint32_t flags) {
    if (!(flags & reach::kReachable))
        return NotReachable;
    if (flags & reach::kIsCellular)
        return ReachableViaWWAN;
    if (!(flags & reach::kConnectionRequired))
        return ReachableViaWiFi;
    if ((flags & (reach::kConnectionOnDemand | reach::kConnectionOnTraffic)) &&
        !(flags & reach::kInterventionRequired))
        return ReachableViaWiFi;
    return NotReachable;
}
