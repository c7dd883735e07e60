#include "platform/reachability/reachability.h"

#include "platform/kit/run_loop.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace reach {
namespace {

constexpr uint32_t kLinkLocalNetwork = 0xA9FE0000; // 169.254.0.0

struct State {
    uint32_t scriptedFlags = kReachable;
    bool failGetFlags = false;
    bool refuseCreate = false;
    bool systemRoutes = false;
    kit::RunLoop::TimerId poll = kit::RunLoop::kNoTimer;
    std::vector<Target*> scheduled;
};

State& state() {
    static State s;
    return s;
}

// True when /proc/net/route lists a default route (destination 0) that is up.
bool hasDefaultRoute() {
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line); // header
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        fields >> iface >> destination >> gateway >> flags;
        if (destination == "00000000" && (std::stoul(flags, nullptr, 16) & 1) != 0)
            return true;
    }
    return false;
}

uint32_t currentFlags(bool localLink) {
    uint32_t flags = state().scriptedFlags;
    if (state().systemRoutes)
        flags = hasDefaultRoute() ? kReachable | (localLink ? kIsDirect : 0) : 0;
    return flags;
}

void stopPolling() {
    kit::RunLoop::main().cancel(state().poll);
    state().poll = kit::RunLoop::kNoTimer;
}

void startPollingIfNeeded();

} // namespace

void notifyScheduledTargets() {
    // A copy: callbacks may unschedule targets.
    const std::vector<Target*> targets = state().scheduled;
    for (Target* t : targets) {
        if (std::find(state().scheduled.begin(), state().scheduled.end(), t) == state().scheduled.end())
            continue;
        uint32_t flags = 0;
        if (!t->getFlags(flags) || flags == t->mLastFlags)
            continue;
        t->mLastFlags = flags;
        if (t->mCallback)
            t->mCallback(flags);
    }
}

namespace {
void startPollingIfNeeded() {
    if (!state().systemRoutes || state().scheduled.empty() || state().poll != kit::RunLoop::kNoTimer)
        return;
    state().poll = kit::RunLoop::main().schedule(1.0, notifyScheduledTargets, 1.0);
}
} // namespace

std::unique_ptr<Target> Target::forHostName(const std::string& hostName) {
    if (state().refuseCreate || hostName.empty())
        return nullptr;
    return std::unique_ptr<Target>(new Target(false));
}

std::unique_ptr<Target> Target::forAddress(uint32_t address) {
    if (state().refuseCreate)
        return nullptr;
    return std::unique_ptr<Target>(new Target(address == kLinkLocalNetwork));
}

Target::~Target() {
    unschedule();
}

bool Target::getFlags(uint32_t& flags) const {
    if (state().failGetFlags)
        return false;
    flags = currentFlags(mLocalLink);
    return true;
}

bool Target::setCallback(std::function<void(uint32_t)> callback) {
    mCallback = std::move(callback);
    return true;
}

bool Target::schedule() {
    if (mScheduled)
        return true;
    mScheduled = true;
    getFlags(mLastFlags);
    state().scheduled.push_back(this);
    startPollingIfNeeded();
    return true;
}

void Target::unschedule() {
    if (!mScheduled)
        return;
    mScheduled = false;
    auto& list = state().scheduled;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (list.empty())
        stopPolling();
}

namespace driver {
void useSystemRoutes(bool enabled) {
    state().systemRoutes = enabled;
    if (enabled)
        startPollingIfNeeded();
    else
        stopPolling();
}
} // namespace driver

namespace testing {

void setFlags(uint32_t flags) {
    state().scriptedFlags = flags;
    kit::RunLoop::main().post(notifyScheduledTargets);
}

void failGetFlags(bool fail) {
    state().failGetFlags = fail;
}
void refuseCreate(bool refuse) {
    state().refuseCreate = refuse;
}

void reset() {
    stopPolling();
    const std::vector<Target*> targets = state().scheduled;
    for (Target* t : targets)
        t->unschedule();
    state() = State();
}

} // namespace testing
} // namespace reach
