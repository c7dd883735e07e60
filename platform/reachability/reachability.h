// Network reachability targets: read the reachability flags of a host name or an
// IPv4 address and hear of changes on the main run loop. By default every target
// reports reachable over a local network; tests script the flags, the desktop
// host reads the system's routes. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace reach {

constexpr uint32_t kReachable = 0x2;
constexpr uint32_t kConnectionRequired = 0x4;
constexpr uint32_t kConnectionOnTraffic = 0x8;
constexpr uint32_t kInterventionRequired = 0x10;
constexpr uint32_t kConnectionOnDemand = 0x20;
constexpr uint32_t kIsDirect = 0x20000;
constexpr uint32_t kIsCellular = 0x40000;

class Target {
public:
    // Null when the system refuses the target.
    static std::unique_ptr<Target> forHostName(const std::string& hostName);
    // `address` in host byte order; 0 is the default route, 169.254.0.0 the local link.
    static std::unique_ptr<Target> forAddress(uint32_t address);
    ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    // False when the flags cannot be read.
    bool getFlags(uint32_t& flags) const;
    bool setCallback(std::function<void(uint32_t flags)> callback);
    // Changes are reported on the main run loop while scheduled.
    bool schedule();
    void unschedule();
    bool isScheduled() const { return mScheduled; }
    bool isLocalLink() const { return mLocalLink; }

private:
    explicit Target(bool localLink) : mLocalLink(localLink) {}
    bool mLocalLink;
    bool mScheduled = false;
    uint32_t mLastFlags = 0;
    std::function<void(uint32_t)> mCallback;
    friend void notifyScheduledTargets();
};

namespace driver {
// Reads the flags from the system's routes (a default route means reachable),
// checked once a second while a target is scheduled.
void useSystemRoutes(bool enabled);
} // namespace driver

namespace testing {
// Every target reports these flags; scheduled targets hear of the change.
void setFlags(uint32_t flags);
void failGetFlags(bool fail);
void refuseCreate(bool refuse);
void reset();
} // namespace testing

} // namespace reach
