#include "platform/gamekit/gamekit.h"

#include "platform/kit/run_loop.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace gamekit {
namespace {

struct State {
    bool supported = true;
    bool authenticated = false;
    std::string playerId;
    std::string alias;
    LocalPlayer::AuthenticateHandler handler;
    std::deque<testing::Auth> outcomes;
    bool offMainThread = false;
    int handlerInstalls = 0;
    int reviews = 0;
};

// A framework thread reads the player while the main thread may look.
std::recursive_mutex gLock;
std::atomic<int> gFrameworkThreads{0};

State& state() {
    static State s;
    return s;
}

LocalPlayer gLocalPlayer;

// Applies one outcome to the player and calls the handler with it.
void deliver(const testing::Auth& outcome) {
    LocalPlayer::AuthenticateHandler handler;
    std::shared_ptr<kit::ViewController> controller;
    std::optional<Error> error;
    {
        std::lock_guard<std::recursive_mutex> lock(gLock);
        State& s = state();
        handler = s.handler;
        if (outcome.kind == testing::Auth::Kind::PresentsUI) {
            controller = std::make_shared<kit::ViewController>();
        } else if (outcome.kind == testing::Auth::Kind::SignedIn) {
            s.authenticated = true;
            s.playerId = outcome.playerId;
            s.alias = outcome.alias;
        } else {
            s.authenticated = false;
            s.playerId.clear();
            s.alias.clear();
            error = outcome.error;
        }
    }
    if (handler)
        handler(controller, error);
}

void deliverPending() {
    std::deque<testing::Auth> outcomes;
    bool offMainThread = false;
    {
        std::lock_guard<std::recursive_mutex> lock(gLock);
        if (!state().handler)
            return;
        outcomes.swap(state().outcomes);
        offMainThread = state().offMainThread;
    }
    if (outcomes.empty())
        return;
    auto run = [outcomes = std::move(outcomes)] {
        for (const testing::Auth& outcome : outcomes)
            deliver(outcome);
    };
    if (!offMainThread) {
        kit::RunLoop::main().post(std::move(run));
        return;
    }
    ++gFrameworkThreads;
    std::thread([run = std::move(run)] {
        run();
        --gFrameworkThreads;
    }).detach();
}

} // namespace

LocalPlayer* LocalPlayer::local() {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    return state().supported ? &gLocalPlayer : nullptr;
}

void LocalPlayer::setAuthenticateHandler(AuthenticateHandler handler) {
    {
        std::lock_guard<std::recursive_mutex> lock(gLock);
        state().handler = std::move(handler);
        ++state().handlerInstalls;
    }
    deliverPending();
}

bool LocalPlayer::hasAuthenticateHandler() const {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    return static_cast<bool>(state().handler);
}

bool LocalPlayer::isAuthenticated() const {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    return state().authenticated;
}

std::string LocalPlayer::playerID() const {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    return state().playerId;
}

std::string LocalPlayer::alias() const {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    return state().alias;
}

void requestReview() {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    ++state().reviews;
}

namespace testing {

Auth Auth::presentsUI() {
    Auth auth;
    auth.kind = Kind::PresentsUI;
    return auth;
}

Auth Auth::signedIn(std::string playerId, std::string alias) {
    Auth auth;
    auth.kind = Kind::SignedIn;
    auth.playerId = std::move(playerId);
    auth.alias = std::move(alias);
    return auth;
}

Auth Auth::failed(Error error) {
    Auth auth;
    auth.kind = Kind::Failed;
    auth.error = std::move(error);
    return auth;
}

void reset() {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    state() = State{};
}

void setSupported(bool supported) {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    state().supported = supported;
}

void nextAuthentication(Auth outcome) {
    {
        std::lock_guard<std::recursive_mutex> lock(gLock);
        state().outcomes.push_back(std::move(outcome));
    }
    deliverPending();
}

void signInFromSettings(std::string playerId, std::string alias) {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    state().authenticated = true;
    state().playerId = std::move(playerId);
    state().alias = std::move(alias);
}

void signOutFromSettings() {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    state().authenticated = false;
    state().playerId.clear();
    state().alias.clear();
}

void deliverOnFrameworkThread(bool off) {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    state().offMainThread = off;
}

int pendingFrameworkThreads() {
    return gFrameworkThreads;
}

int handlerInstalls() {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    return state().handlerInstalls;
}

int reviewRequests() {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    return state().reviews;
}

} // namespace testing
} // namespace gamekit
