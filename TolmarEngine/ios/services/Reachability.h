// Network reachability monitors: the status of the internet connection or of
// the local link, and a "kNetworkReachabilityChangedNotification" notice on
// every change. Main thread; the caller owns the monitor.
#pragma once

#include "platform/reachability/reachability.h"

#include <cstdint>
#include <memory>
#include <string>

extern const char* const kReachabilityChangedNotification;

class Reachability {
public:
    enum NetworkStatus : int { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

    // Null when the system refuses the target.
    static std::unique_ptr<Reachability> reachabilityWithHostName(const std::string& hostName);
    // `address` in host byte order.
    static std::unique_ptr<Reachability> reachabilityWithAddress(uint32_t address);
    // The default route (0.0.0.0).
    static std::unique_ptr<Reachability> reachabilityForInternetConnection();
    // The link-local network 169.254.0.0.
    static std::unique_ptr<Reachability> reachabilityForLocalWiFi();
    ~Reachability();

    bool startNotifier();
    void stopNotifier();
    int currentReachabilityStatus() const;
    bool connectionRequired() const;

    static int localWiFiStatusForFlags(uint32_t flags);
    static int networkStatusForFlags(uint32_t flags);

    bool localWiFiRef = false;

private:
    explicit Reachability(std::unique_ptr<reach::Target> target) : mReachabilityRef(std::move(target)) {}
    std::unique_ptr<reach::Target> mReachabilityRef;
};
