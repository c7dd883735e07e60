// The platform's game services as an in-process service: the local player,
// its authentication through a handler the framework calls (on the main run
// loop, or on a framework thread when scripted so), and the review prompt.
// Main thread, except what a scripted framework thread delivers.
#pragma once

#include "platform/kit/view_controller.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace gamekit {

// Code 2: cancelled; code 16: game services are not supported here.
struct Error {
    long code = 0;
    std::string description;
};

class LocalPlayer {
public:
    using AuthenticateHandler =
        std::function<void(std::shared_ptr<kit::ViewController>, std::optional<Error>)>;

    // Null when the device has no game services.
    static LocalPlayer* local();
    // The framework calls the handler with each scripted authentication outcome.
    void setAuthenticateHandler(AuthenticateHandler handler);
    bool hasAuthenticateHandler() const;
    bool isAuthenticated() const;
    std::string playerID() const;
    std::string alias() const;
};

void requestReview();

namespace testing {
struct Auth {
    enum class Kind { PresentsUI, SignedIn, Failed };
    Kind kind = Kind::SignedIn;
    std::string playerId;
    std::string alias;
    Error error;

    static Auth presentsUI();
    static Auth signedIn(std::string playerId, std::string alias);
    static Auth failed(Error error);
};

void reset();
void setSupported(bool supported);
// Delivered in order once a handler is set (at once when one is set already).
void nextAuthentication(Auth outcome);
// Changes the framework sees at the next look (the app's activation).
void signInFromSettings(std::string playerId, std::string alias);
void signOutFromSettings();
void deliverOnFrameworkThread(bool off);
int pendingFrameworkThreads();
int handlerInstalls();
int reviewRequests();
} // namespace testing

} // namespace gamekit
