#include "sources/Services/game_account.h"

#include "TolmarEngine/native/common/account.h"
#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/platform.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/context.h"
#include "sources/Profile/PlayerAccount.h"
#include "sources/Profile/PlayerSave.h"

#include <string>
#include <utility>

namespace game_account {
namespace {

constexpr int kNoService = account::numServices;

struct State {
    int service = kNoService;
    LoginCallback callback;
    bool firstLogin = false;
    bool loginPending = false;
    bool waitShown = false;
    bool manualLogin = false;
    String lastPlayerId;
    String ignoredAccountId;
};
State _;
Dialogs gDialogs;

std::string savePath() {
    return std::string(kSaveNode) + "." + kIgnoredAccountKey;
}

bool isLoggedIn() {
    const int service = game_center::isSupported() ? static_cast<int>(account::GameCenter) : kNoService;
    const account::ServiceState state =
        service < kNoService ? account::getServiceState(service) : account::numServiceStates;
    return state == account::RequestingStatus || state == account::StatusReceived ||
           state == account::Connecting || state == account::Connected;
}

const char* serviceNameId(int service) {
    switch (service) {
    case account::GameCenter:
        return "IDS_ACCOUNT_SERVICE_IOS_GAME_CENTER";
    case account::Facebook:
        return "IDS_ACCOUNT_SERVICE_FACEBOOK";
    case account::Kongregate:
        return "IDS_ACCOUNT_SERVICE_KONGREGATE";
    case account::ArmorGames:
        return "IDS_ACCOUNT_SERVICE_ARMOR_GAMES";
    case account::VK:
        return "IDS_ACCOUNT_SERVICE_VK";
    case account::Yandex:
        return "IDS_ACCOUNT_SERVICE_YANDEX";
    case account::Telegram:
        return "Telegram";
    default:
        return "Unknown";
    }
}

void storeIgnoredAccountId() {
    PlayerSave* save = gameAPI::context::getPlayerSave();
    if (!save)
        return;
    std::string name;
    plist::Elem holder = save->addElement(savePath().c_str(), nullptr, name);
    if (!holder.isValid())
        return;
    holder.removeElem(name.c_str());
    holder.addString(name.c_str(), _.ignoredAccountId.data());
    save->_onChanged();
}

void removeIgnoredAccountId() {
    if (PlayerSave* save = gameAPI::context::getPlayerSave()) {
        save->removeElement(savePath().c_str(), nullptr);
        save->_onChanged();
    }
}

void finishLogin(const String& accountId) {
    if (!accountId.empty()) {
        if (gameAPI::protocol::isSessionActive())
            gameAPI::protocol::endSession();
        account::switchAccount(accountId.data());
        if (account::getServiceState(_.service) != account::Connecting)
            account::connectService(_.service);
    }
    const LoginCallback callback = std::move(_.callback);
    _.callback = nullptr;
    if (_.waitShown)
        platform::showWaitIndicator(false);
    _.firstLogin = false;
    _.loginPending = false;
    _.waitShown = false;
    _.lastPlayerId = game_center::getPlayerId();
    _.manualLogin = false;
    game_analytics::logLogin();
    if (callback)
        callback(!accountId.empty(), isLoggedIn());
}

void showChangeAccountConfirmDialog(ChangeType type, const String& accountId, const plist::Elem& current,
                                    const plist::Elem& other) {
    if (!_.manualLogin && !_.ignoredAccountId.empty() && _.ignoredAccountId == accountId) {
        account::signOutService(_.service);
        finishLogin({});
        return;
    }
    if (!gDialogs.askSwitch) {
        account::signOutService(_.service);
        finishLogin({});
        return;
    }
    const char* serviceName = serviceNameId(_.service);
    const SwitchQuestion question{type,
                                  current.getElem("rank").getInt(0),
                                  other.getElem("rank").getInt(0),
                                  current.getElem("name").getString(""),
                                  other.getElem("name").getString(""),
                                  localization::getString(serviceName, serviceName)};
    gDialogs.askSwitch(
        question,
        [accountId] {
            _.ignoredAccountId = accountId;
            storeIgnoredAccountId();
            account::signOutService(_.service);
            finishLogin({});
        },
        [accountId] {
            _.ignoredAccountId.clear();
            removeIgnoredAccountId();
            finishLogin(accountId);
        });
}

void showLoginWasCancelledDialog(LoginCallback callback) {
    if (!gDialogs.tellCancelled) {
        callback(false, isLoggedIn());
        return;
    }
    gDialogs.tellCancelled([callback] { callback(false, isLoggedIn()); });
}

void onStatusReceived() {
    _.loginPending = false;
    if (_.waitShown) {
        platform::showWaitIndicator(false);
        _.waitShown = false;
    }
    const plist::Elem info = account::getServiceStatusInfo(_.service);
    const String status = info.getElem("status").getString("");
    if (status == "not_exists") {
        const String newId = info.getElem("new_account_id").getString("");
        if (info.getElem("can_auto_connect").getBool(false)) {
            LOG_INFO("Service '%d' connecting automatically\n", _.service);
            account::connectService(_.service);
            finishLogin({});
        } else if (!newId.empty()) {
            showChangeAccountConfirmDialog(ChangeType::SwitchToNew, newId, {}, {});
        } else {
            TOLMAR_SOFT_ASSERT(!"logic error");
            finishLogin({});
        }
        return;
    }
    if (status == "exists") {
        const String accountId = info.getElem("account_id").getString("");
        const plist::Elem current = info.getElem("current_profile_info");
        if (accountId == account::getAccountId()) {
            LOG_INFO("Service '%d' connecting automatically to own account\n", _.service);
            account::connectService(_.service);
            finishLogin({});
        } else if (current.isValid() && !info.getElem("is_current_profile_connected").getBool(false)) {
            showChangeAccountConfirmDialog(ChangeType::SwitchAndLost, accountId, current,
                                           info.getElem("profile_info"));
        } else {
            finishLogin(accountId);
        }
        return;
    }
    TOLMAR_SOFT_ASSERT(!"Unknown service status!");
    account::signOutService(_.service);
    finishLogin({});
}

void onAccountEvent(unsigned short, void* param) {
    const int service = event::payload<event::Id::SignInServiceChanged>(param);
    if (service != _.service)
        return;
    switch (account::getServiceState(service)) {
    case account::Disconnected:
    case account::Connected:
        if (_.loginPending)
            finishLogin({});
        break;
    case account::RequestingStatus:
        if (_.waitShown)
            platform::showWaitIndicator(true);
        break;
    case account::StatusReceived:
        onStatusReceived();
        break;
    default:
        break;
    }
}

void loginToService(int service, LoginCallback callback) {
    TOLMAR_ASSERT(service < account::numServices);
    _.service = service;
    _.callback = std::move(callback);
    _.loginPending = true;
    _.waitShown = gameAPI::protocol::isSessionActive();
    if (!account::signInService(service)) {
        LOG_ERROR("Fail to sign into service '%s'! Skip login...", account::getServiceName(service));
        finishLogin({});
    }
}

} // namespace

void setDialogs(Dialogs dialogs) {
    gDialogs = std::move(dialogs);
}

void init(LoginCallback callback) {
    _ = State{};
    _.firstLogin = true;
    platform::setLaunchStep("Login to GC");
    // Once, however often the game starts the module.
    event::unregHandler(event::Id::SignInServiceChanged, &onAccountEvent);
    event::regHandler(event::Id::SignInServiceChanged, &onAccountEvent);
    PlayerAccount::setGameServiceNameSource(&getPlayerName);
    if (const PlayerSave* save = gameAPI::context::getPlayerSave())
        _.ignoredAccountId = save->getElement(savePath().c_str(), nullptr).getString("");
    login(std::move(callback));
}

void shutdown() {
    event::unregHandler(event::Id::SignInServiceChanged, &onAccountEvent);
    event::unregHandler(event::Id::AccountIdSet, &onAccountEvent);
    event::unregHandler(event::Id::GameCenterStateChanged, &onAccountEvent);
    PlayerAccount::setGameServiceNameSource(nullptr);
}

void login(LoginCallback callback) {
    TOLMAR_ASSERT(callback);
    if (!game_center::isSupported()) {
        LOG_ERROR("Fail to login because service is invalid! (%d)", kNoService);
        callback(false, false);
        return;
    }
    _.manualLogin = true;
    LOG_INFO("Try to login to service '%s'", account::getServiceName(account::GameCenter));
    if (game_center::isCancelled() && gameAPI::protocol::isSessionActive()) {
        showLoginWasCancelledDialog(std::move(callback));
        return;
    }
    game_center::setStartupLogin(_.firstLogin);
    _.manualLogin = !_.firstLogin;
    loginToService(account::GameCenter, std::move(callback));
}

void autoReloginIfNeeded(LoginCallback callback) {
    TOLMAR_ASSERT(callback);
    if (!game_center::isSupported() || !game_center::isLoggedIn() ||
        game_center::getPlayerId() == _.lastPlayerId) {
        callback(false, isLoggedIn());
        return;
    }
    login(std::move(callback));
}

int getService() {
    return game_center::isSupported() ? static_cast<int>(account::GameCenter) : kNoService;
}

const char* getPlayerName() {
    return game_center::isSupported() && game_center::isLoggedIn() ? game_center::getPlayerName() : "";
}

} // namespace game_account
