// The player's server account: its id, kept in the documents storage, asked of
// the game server when there is none, and the links of that account to outside
// sign-in services. Changes are sent as AccountIdSet and SignInServiceChanged.
// Main thread only; texts and elements returned stay the module's.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <functional>

namespace account {

enum Service : int {
    GameCenter = 0,
    Facebook,
    Kongregate,
    ArmorGames,
    VK,
    Rambler,
    Fotostrana,
    RBKgames,
    Forgamer,
    Pellam,
    Chrome,
    Steam,
    Idnet,
    OK,
    Yandex,
    Telegram,
    Gamepush,
    numServices,
};

enum ServiceState : int {
    Disconnected = 0,
    SigningIn,
    SigningOut,
    RequestingStatus,
    StatusReceived,
    Connecting,
    Connected,
    numServiceStates,
};

void init();
void shutdown();
// Makes sure the account has an id, asking the server for one when needed.
bool authenticate();

const String& getAccountId();
bool hasAccountId();
bool isExistedEarlier();
bool isNewAccount();
// Makes `id` the current account and reconnects the service that was connected.
void switchAccount(const char* id);
// Kept for the game; this module never calls it.
void setAuthenticateFailedCallback(std::function<void()> callback);

bool signInService(int service);
bool connectService(int service);
bool signOutService(int service);
ServiceState getServiceState(int service);
const char* getServiceName(int service);
const char* getServiceStateName(int state);
const char* getServiceUserName(int service);
plist::Elem getServiceStatusInfo(int service);

// The account file's one-byte scramble constant: a format constant that only
// hides the text from a casual look; it protects nothing.
constexpr unsigned char kFileScrambleByte = 0x5C;

} // namespace account
