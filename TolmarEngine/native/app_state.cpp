#include "TolmarEngine/native/app_state.h"

#include <atomic>

namespace app {
namespace {

// Worker-side code (resource and image loaders) reads the flags, hence the
// atomics: release stores, acquire loads.
struct State {
    InitParams params;
    ServerSettings serverSettings;
    std::atomic<bool> initialLoadingComplete{false};
    std::atomic<bool> active{false};
    std::atomic<bool> inBackground{false};
    std::atomic<uint32_t> initCount{0};
};

State _;
// Initialisations over the life of the process.
uint32_t gInitCounter = 0;

} // namespace

uint32_t getInitCount() {
    return _.initCount.load(std::memory_order_acquire);
}
bool isInitialLoadingComplete() {
    return _.initialLoadingComplete.load(std::memory_order_acquire);
}
bool isActive() {
    return _.active.load(std::memory_order_acquire);
}
bool isInBackground() {
    return _.inBackground.load(std::memory_order_acquire);
}
const InitParams& getInitParams() {
    return _.params;
}
const ServerSettings& getServerSettings() {
    return _.serverSettings;
}

namespace state {

void begin(const InitParams& params) {
    _.params = InitParams();
    _.serverSettings = ServerSettings();
    _.initialLoadingComplete.store(false, std::memory_order_release);
    _.inBackground.store(false, std::memory_order_release);
    _.initCount.store(++gInitCounter, std::memory_order_release);
    _.active.store(true, std::memory_order_release);
    _.params = params;
}

void end() {
    _.initCount.store(0, std::memory_order_release);
}

ServerSettings& serverSettings() {
    return _.serverSettings;
}
void setInitialLoadingComplete(bool complete) {
    _.initialLoadingComplete.store(complete, std::memory_order_release);
}
void setActive(bool active) {
    _.active.store(active, std::memory_order_release);
}
void setInBackground(bool inBackground) {
    _.inBackground.store(inBackground, std::memory_order_release);
}

} // namespace state
} // namespace app
