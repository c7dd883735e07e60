// Sections: module state and helpers; the account file; services' states;
// authentication; sign-in and status checks; connecting; answers; the interface.
#include "TolmarEngine/native/common/account.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/string_tools.h"
#include "TolmarEngine/native/tools/tools.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace account {
namespace {

// ---- Module state and helpers

// The platform leaves the publisher as given when it has no answer.
constexpr int kNoWebPublisher = 19;
constexpr int kWebPublisherKongregate = 1;
constexpr int kWebPublisherFacebook = 2;
constexpr int kWebPublisherArmorGames = 3;
constexpr int kWebPublisherVk = 5;
constexpr int kWebPublisherRambler = 6;
constexpr int kWebPublisherFotostrana = 7;
constexpr int kWebPublisherRbkGames = 8;
constexpr int kWebPublisherForgamer = 9;
constexpr int kWebPublisherPellam = 10;
constexpr int kWebPublisherChrome = 11;
constexpr int kWebPublisherOk = 15;
constexpr int kWebPublisherYandex = 16;
constexpr int kWebPublisherTelegram = 17;
constexpr int kWebPublisherGamepush = 18;

constexpr const char* kDefaultFileName = "z";
constexpr unsigned kControlSumLength = 32;
constexpr unsigned kHeaderSize = kControlSumLength + 1;
constexpr const char* kAuthenticatePath = "proto_gs_api/credentials/init/generate";

struct ServiceInfo {
    const char* name;
    const char* connectPath;
    const char* checkPath;
};

constexpr ServiceInfo kServices[numServices] = {
    {"GameCenter", "proto_gs_api/credentials/apple_gc/connect", "proto_gs_api/credentials/apple_gc/check"},
    {"Facebook", "proto_gs_api/credentials/facebook/connect", "proto_gs_api/credentials/facebook/check"},
    {"Kongregate", "proto_gs_api/credentials/kongregate/connect", nullptr},
    {"ArmorGames", "proto_gs_api/credentials/armorgames/connect", nullptr},
    {"VK", "proto_gs_api/credentials/vk/connect", "proto_gs_api/credentials/vk/check"},
    {"Rambler", "proto_gs_api/credentials/rambler/connect", nullptr},
    {"Fotostrana", "proto_gs_api/credentials/fotostrana/connect", nullptr},
    {"RBKgames", "proto_gs_api/credentials/rbkgames/connect", nullptr},
    {"Forgamer", "proto_gs_api/credentials/forgamer/connect", nullptr},
    {"Pellam", "proto_gs_api/credentials/dravik/connect", nullptr},
    {"Chrome", "proto_gs_api/credentials/webstore/connect", nullptr},
    {"Steam", nullptr, nullptr},
    {"Idnet", nullptr, nullptr},
    {"ok", "proto_gs_api/credentials/ok/connect", nullptr},
    {"Yandex", "proto_gs_api/credentials/yandex/connect", "proto_gs_api/credentials/yandex/check"},
    {"Telegram", "proto_gs_api/credentials/telegram/connect", nullptr},
    {"Gamepush", "proto_gs_api/credentials/gamepush/connect", nullptr},
};

constexpr const char* kStateNames[numServiceStates] = {
    "Disconnected",   "SigningIn",  "SigningOut", "RequestingStatus",
    "StatusReceived", "Connecting", "Connected",
};

struct ServiceRecord {
    ServiceState state = Disconnected;
    GSProtocol::RequestHandle request;
    plist::Element* loginInfo = nullptr;
    plist::Element* statusInfo = nullptr;
    std::string userName;
};

struct State {
    String accountId;
    bool newAccount = false;
    bool existedEarlier = false;
    bool rewrite = false;
    GSProtocol::QueueHandle queue;
    GSProtocol::RequestHandle authRequest;
    String fileName;
    ServiceRecord services[numServices];
    std::function<void()> authenticateFailed;
};

State _;

bool isValidService(int service) {
    return service >= 0 && service < numServices;
}

int webPublisher() {
    int publisher = kNoWebPublisher;
    platform::getWebPublisher(&publisher);
    return publisher;
}

String webParam(const char* name) {
    String value;
    platform::getWebParam(name, value);
    return value;
}

String webUrlParam(const char* name) {
    String value;
    platform::getWebUrlParam(name, value);
    return value;
}

String loginValue(int service, const char* key) {
    return plist::Elem(_.services[service].loginInfo).getElem(key).getString("");
}

// What authenticates the player never reaches a log whole.
std::string redacted(const char* id) {
    const size_t length = std::strlen(id);
    return std::string(id, std::min<size_t>(length, 4)) + "... (" + std::to_string(length) + " chars)";
}

void releaseInfos(ServiceRecord& record) {
    plist::destroyElement(record.loginInfo);
    plist::destroyElement(record.statusInfo);
    record.loginInfo = nullptr;
    record.statusInfo = nullptr;
    record.userName.clear();
}

void cancelServiceRequest(int service) {
    const GSProtocol::RequestHandle request = _.services[service].request;
    _.services[service].request = {};
    if (request != GS_HANDLE_INVALID)
        GSProtocol::cancelRequest(request);
}

// ---- The account file

// Web publishers whose hosts keep the account themselves.
bool usesAccountFile() {
    switch (webPublisher()) {
    case kWebPublisherFacebook:
    case kWebPublisherArmorGames:
    case kWebPublisherVk:
    case kWebPublisherRambler:
    case kWebPublisherFotostrana:
    case kWebPublisherRbkGames:
    case kWebPublisherForgamer:
    case kWebPublisherPellam:
    case kWebPublisherChrome:
    case kWebPublisherOk:
    case kWebPublisherTelegram:
        return false;
    default:
        return true;
    }
}

void scramble(std::vector<uint8_t>& bytes) {
    if (bytes.empty())
        return;
    bytes[0] ^= kFileScrambleByte;
    for (size_t i = 1; i < bytes.size(); ++i)
        bytes[i] ^= bytes[i - 1];
}

void unscramble(std::vector<uint8_t>& bytes) {
    if (bytes.empty())
        return;
    for (size_t i = bytes.size() - 1; i > 0; --i)
        bytes[i] ^= bytes[i - 1];
    bytes[0] ^= kFileScrambleByte;
}

std::vector<uint8_t> readFile(const char* name) {
    unsigned size = 0;
    void* data = file::loadFile(file::stDocuments, name, &size);
    if (!data)
        return {};
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    tolmar_free(data);
    return bytes;
}

void setState(int service, ServiceState state);
void setAccountId(const char* id, bool save);

bool saveFile() {
    if (!usesAccountFile())
        return true;

    plist::Element* rootElement = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem root(rootElement);
    root.addString("AccountID", _.accountId.data());
    plist::Elem services = root.addDict("Services");
    for (int service = 0; service < numServices; ++service) {
        if (_.services[service].state != Connected)
            continue;
        plist::Elem entry = services.addDict(kServices[service].name);
        entry.addBool("connected", true);
        entry.addString("user_name", _.services[service].userName.c_str());
    }
    unsigned payloadSize = 0;
    void* payload = plist::saveToMemory(rootElement, true, &payloadSize);
    plist::destroyElement(rootElement);
    if (!payload) {
        LOG_ERROR("Fail to serialize plist!");
        return false;
    }

    String controlSum;
    tools::md5Hex(payload, payloadSize, controlSum);
    std::vector<uint8_t> bytes(kHeaderSize + payloadSize, 0);
    std::memcpy(bytes.data(), controlSum.data(), kControlSumLength);
    std::memcpy(bytes.data() + kHeaderSize, payload, payloadSize);
    tolmar_free(payload);
    scramble(bytes);

    const bool written = file::writeData(file::stDocuments, _.fileName.data(), bytes.data(),
                                         static_cast<unsigned>(bytes.size()), true, false);
    if (!written) {
        platform::logAnalyticsEvent(0, "store_account_fail", "");
        LOG_ERROR("Fail to save Account ID!");
    }
    return written;
}

ServiceState loadedState(const plist::Elem& entry, std::string& userName) {
    if (entry.getType() == plist::tBool)
        return entry.getBool() ? Connected : Disconnected;
    if (entry.getType() == plist::tDict && entry.getElem("connected").getBool()) {
        userName = entry.getElem("user_name").getString("");
        return Connected;
    }
    return Disconnected;
}

bool loadFile() {
    if (!usesAccountFile())
        return false;

    std::vector<uint8_t> bytes = readFile(_.fileName.data());
    if (bytes.empty() && !(_.fileName == kDefaultFileName)) {
        bytes = readFile(kDefaultFileName);
        if (!bytes.empty()) {
            LOG_WARNING("Fail to open account file '%s', but open account file default! Resaving it...",
                        _.fileName.data());
            file::writeData(file::stDocuments, _.fileName.data(), bytes.data(),
                            static_cast<unsigned>(bytes.size()), true, false);
        }
    }
    if (bytes.empty())
        return false;
    if (bytes.size() <= 48) {
        LOG_ERROR("Fail to load Account ID from file, it's corrupted!");
        return false;
    }

    unscramble(bytes);
    const uint8_t* payload = bytes.data() + kHeaderSize;
    const unsigned payloadSize = static_cast<unsigned>(bytes.size() - kHeaderSize);
    String controlSum;
    tools::md5Hex(payload, payloadSize, controlSum);
    // The header is a zero-terminated text: a byte 32 that is not 0 makes it longer.
    const char* header = reinterpret_cast<const char*>(bytes.data());
    if (strnlen(header, kHeaderSize) != kControlSumLength ||
        std::memcmp(header, controlSum.data(), kControlSumLength) != 0) {
        LOG_ERROR("Fail to load Account ID from file, invalid control summ!");
        return false;
    }

    plist::Element* rootElement = plist::loadFromMemory(payload, payloadSize);
    plist::Elem root(rootElement);
    if (!rootElement || root.getType() != plist::tDict) {
        plist::destroyElement(rootElement);
        LOG_ERROR("Fail to load Account ID from file, invalid data!");
        return false;
    }

    setAccountId(root.getElem("AccountID").getString(""), false);
    const plist::Elem services = root.getElem("Services");
    for (int service = 0; service < numServices; ++service) {
        std::string userName;
        const ServiceState state = loadedState(services.getElem(kServices[service].name), userName);
        _.services[service].userName = userName;
        setState(service, state);
    }
    plist::destroyElement(rootElement);
    return true;
}

// ---- Services' states

void setState(int service, ServiceState state) {
    ServiceRecord& record = _.services[service];
    if (record.state == state)
        return;
    record.state = state;
    event::send<event::Id::SignInServiceChanged>(service);
}

void setAllDisconnected() {
    for (int service = 0; service < numServices; ++service)
        setState(service, Disconnected);
}

// Every failed step ends here: the service is unlinked and that is kept.
bool failureEnding(int service) {
    setState(service, Disconnected);
    saveFile();
    return false;
}

void setAccountId(const char* id, bool save) {
    const char* v = id;
    if (!TOLMAR_SOFT_ASSERT(v))
        return;
    // Links belong to one account id.
    if (!(_.accountId == id)) {
        setAllDisconnected();
        _.accountId.clear();
    }
    _.accountId = id;
    if (save)
        saveFile();
    event::send<event::Id::AccountIdSet>();
}

// ---- Authentication

void onAuthenticated(const GSProtocol::Response& response) {
    _.authRequest = {};
    if (response.result != GSProtocol::RESULT_SUCCESS) {
        // The device id keeps the game going with a stable id.
        setAccountId(app::getInitParams().deviceId, true);
        if (_.authenticateFailed)
            _.authenticateFailed();
        return;
    }
    const plist::Elem info(response.element);
    const char* id = info.getElem("id").getString("");
    const bool existEarlier = info.getElem("existEarlier").getBool(false);
    const plist::Elem error = info.getElem("error");
    const bool failed = error.isValid() && id[0] == 0;
    if (failed)
        LOG_ERROR("AUTHENTICATE ERROR: '%s'", error.getString(""));
    else
        LOG_INFO("Authenticate success, get player ID = '%s'", redacted(id).c_str());
    _.existedEarlier = existEarlier;
    setAccountId(id, true);
    if (failed && _.authenticateFailed)
        _.authenticateFailed();
}

// ---- Sign-in and status checks

bool postStatusCheck(int service, const GSProtocol::KeyValues& args, const String& postFailure) {
    cancelServiceRequest(service);
    const GSProtocol::RequestHandle request =
        GSProtocol::makeRequest(kServices[service].checkPath, args, _.queue);
    if (request == GS_HANDLE_INVALID) {
        LOG_ERROR("%s", postFailure.data());
        return failureEnding(service);
    }
    _.services[service].request = request;
    setState(service, RequestingStatus);
    return true;
}

bool onGameCenterLoggedIn() {
    if (!game_center::isLoggedIn())
        return failureEnding(GameCenter);
    _.services[GameCenter].userName = game_center::getPlayerName();
    GSProtocol::KeyValues args;
    GSProtocol::addArg(args, "player_id", game_center::getPlayerId().data());
    return postStatusCheck(
        GameCenter, args,
        String("Fail to request Game Center service status, fail to make request to url: '%s'",
               kServices[GameCenter].checkPath));
}

bool failFacebook() {
    failureEnding(Facebook);
    platform::socialLogout(nullptr);
    return false;
}

void onFacebookLoginResult(bool success, const void* data, unsigned length) {
    if (!success) {
        failFacebook();
        return;
    }
    plist::Element* info = data ? plist::loadFromMemory(data, length) : nullptr;
    if (!info) {
        LOG_ERROR("Fail to request Facebook service status, has no response!");
        failFacebook();
        return;
    }
    ServiceRecord& record = _.services[Facebook];
    plist::destroyElement(record.loginInfo);
    record.loginInfo = info;
    GSProtocol::KeyValues args;
    GSProtocol::addArg(args, "player_id", loginValue(Facebook, "id").data());
    if (!postStatusCheck(Facebook, args, "Fail to request Facebook service status, fail to make request!"))
        platform::socialLogout(nullptr);
}

void onFacebookLogoutResult(bool success, const void*, unsigned) {
    if (!success)
        return;
    setState(Facebook, Disconnected);
    saveFile();
}

bool signInGameCenter() {
    if (!game_center::isSupported()) {
        LOG_ERROR("Fail to connect Game Center, it's not supported");
        return failureEnding(GameCenter);
    }
    if (game_center::isLoggedIn())
        return onGameCenterLoggedIn();
    setState(GameCenter, SigningIn);
    return game_center::login() || failureEnding(GameCenter);
}

bool signInFacebook() {
    if (webPublisher() == kWebPublisherFacebook)
        return connectService(Facebook);
    setState(Facebook, SigningIn);
    return platform::socialLogin(&onFacebookLoginResult) != 0 || failureEnding(Facebook);
}

// VK and Yandex sign in through platform logins this platform does not offer.
bool signInWithoutPlatformLogin(int service) {
    if (service == VK && webPublisher() == kWebPublisherVk)
        return connectService(VK);
    setState(service, SigningIn);
    return failureEnding(service);
}

// ---- Connecting

struct ConnectRequest {
    GSProtocol::KeyValues args;
    bool cancelsRequest = true;
    String postFailure;
};

void addRewrite(GSProtocol::KeyValues& args) {
    GSProtocol::addArg(args, "rewrite", _.rewrite ? "True" : "False");
}

bool postConnect(int service, ConnectRequest& connect) {
    if (connect.cancelsRequest)
        cancelServiceRequest(service);
    const GSProtocol::RequestHandle request =
        GSProtocol::makeRequest(kServices[service].connectPath, connect.args, _.queue);
    if (request == GS_HANDLE_INVALID) {
        if (!connect.postFailure.empty())
            LOG_ERROR("%s", connect.postFailure.data());
        return failureEnding(service);
    }
    _.services[service].request = request;
    setState(service, Connecting);
    return true;
}

// Services connected by one id: "player_id" and "rewrite".
bool connectWithPlayerId(int service, const String& id, const char* emptyMessage, const String& postFailure) {
    if (id.empty()) {
        if (emptyMessage)
            LOG_ERROR("%s", emptyMessage);
        return failureEnding(service);
    }
    ConnectRequest connect;
    GSProtocol::addArg(connect.args, "player_id", id.data());
    addRewrite(connect.args);
    connect.postFailure = postFailure;
    return postConnect(service, connect);
}

bool connectGameCenter() {
    if (!game_center::isLoggedIn())
        return failureEnding(GameCenter);
    // The server takes the name as 32-bit code units, not UTF-8.
    const std::wstring wide = string_tools::utf8ToWide(game_center::getPlayerName());
    const std::u32string name(wide.begin(), wide.end());
    ConnectRequest connect;
    GSProtocol::addArg(connect.args, "player_id", game_center::getPlayerId().data());
    GSProtocol::addArg(connect.args, "display_name", name.c_str());
    addRewrite(connect.args);
    connect.cancelsRequest = false;
    connect.postFailure = String("Fail to connect Game Center service, fail to make request to url: '%s'",
                                 kServices[GameCenter].connectPath);
    return postConnect(GameCenter, connect);
}

bool connectFacebook() {
    const bool web = webPublisher() == kWebPublisherFacebook;
    const String name = web ? webParam("name") : loginValue(Facebook, "name");
    const String email = web ? webParam("email") : loginValue(Facebook, "email");
    const String id = web ? webParam("player_id") : loginValue(Facebook, "id");
    const String token = web ? webParam("auth_token") : loginValue(Facebook, "token");
    if (id.empty()) {
        LOG_ERROR("Fail to connect Facebook service, because fbId is empty!");
        return failureEnding(Facebook);
    }
    ConnectRequest connect;
    GSProtocol::addArg(connect.args, "fid", id.data());
    GSProtocol::addArg(connect.args, "token", token.data());
    GSProtocol::addArg(connect.args, "display_name", name.data());
    GSProtocol::addArg(connect.args, "email", email.data());
    addRewrite(connect.args);
    _.services[Facebook].userName = name.data();
    connect.postFailure = "Fail to request Facebook service status, fail to make request!";
    return postConnect(Facebook, connect);
}

bool connectKongregate() {
    if (webPublisher() != kWebPublisherKongregate) {
        LOG_ERROR("Fail to connect Kongregate publisher, because web publisher is not kongregate!");
        return false;
    }
    if (!(webParam("is_guest") == "false")) {
        LOG_ERROR("Fail to connect Kongregate publisher, because user is Guest!");
        return false;
    }
    const String userId = webParam("user_id");
    const String token = webParam("auth_token");
    if (userId.empty() || token.empty()) {
        LOG_ERROR("Fail to connect Kongregate publisher, because user_id or auth_token are invalid!");
        return false;
    }
    ConnectRequest connect;
    GSProtocol::addArg(connect.args, "user_id", userId.data());
    GSProtocol::addArg(connect.args, "auth_token", token.data());
    GSProtocol::addArg(connect.args, "display_name", webParam("user_name").data());
    addRewrite(connect.args);
    connect.cancelsRequest = false;
    connect.postFailure = String("Fail to connect Kongregate publisher, fail to make request to url: '%s'",
                                 kServices[Kongregate].connectPath);
    return postConnect(Kongregate, connect);
}

bool connectArmorGames() {
    if (webPublisher() != kWebPublisherArmorGames) {
        LOG_ERROR("Fail to connect Armor Games publisher, because web publisher is not Armor Games!");
        return false;
    }
    const String userId = webParam("user_id");
    if (userId.empty()) {
        LOG_ERROR("Fail to connect Armor Games publisher, because user_id is invalid!");
        return false;
    }
    ConnectRequest connect;
    GSProtocol::addArg(connect.args, "user_id", userId.data());
    addRewrite(connect.args);
    connect.cancelsRequest = false;
    connect.postFailure = String("Fail to connect Armor Games publisher, fail to make request to url: '%s'",
                                 kServices[ArmorGames].connectPath);
    return postConnect(ArmorGames, connect);
}

bool connectVk() {
    const bool web = webPublisher() == kWebPublisherVk;
    const String id = web ? webUrlParam("viewer_id") : loginValue(VK, "user_id");
    const String auth = web ? webUrlParam("auth_key") : loginValue(VK, "auth_info");
    if (!web) {
        String name = loginValue(VK, "nickname");
        if (name.empty()) {
            const String first = loginValue(VK, "first_name");
            const String last = loginValue(VK, "last_name");
            name = first;
            if (!first.empty() && !last.empty())
                name.append(" ");
            name.append(last);
        }
        _.services[VK].userName = name.data();
    }
    if (id.empty()) {
        LOG_ERROR("Fail to connect VK service, because player ID is empty!");
        return failureEnding(VK);
    }
    ConnectRequest connect;
    GSProtocol::addArg(connect.args, "player_id", id.data());
    addRewrite(connect.args);
    GSProtocol::addArg(connect.args, web ? "auth_key" : "open_api_auth_info", auth.data());
    connect.postFailure = "Fail to request VK service status, fail to make request!";
    return postConnect(VK, connect);
}

bool connectRambler() {
    const bool web = webPublisher() == kWebPublisherRambler;
    const char* const keys[] = {"user_id", "game_id", "slug", "timestamp", "sig"};
    ConnectRequest connect;
    for (const char* key : keys) {
        const String value = web ? webUrlParam(key) : String();
        if (value.empty()) {
            LOG_ERROR("Fail to connect RAMBLER service, because params is invalid!");
            return failureEnding(Rambler);
        }
        GSProtocol::addArg(connect.args, key == keys[0] ? "player_id" : key, value.data());
    }
    addRewrite(connect.args);
    connect.postFailure = "Fail to request RAMBLER service status, fail to make request!";
    return postConnect(Rambler, connect);
}

bool connectYandex() {
    if (webPublisher() != kWebPublisherYandex)
        return false;
    const String id = loginValue(Yandex, "user_id");
    if (id.empty()) {
        LOG_ERROR("Fail to connect Yandex service, because player ID is empty!");
        return failureEnding(Yandex);
    }
    ConnectRequest connect;
    GSProtocol::addArg(connect.args, "player_id", id.data());
    GSProtocol::addArg(connect.args, "signature", loginValue(Yandex, "sig").data());
    addRewrite(connect.args);
    connect.postFailure = "Fail to request Yandex service status, fail to make request!";
    return postConnect(Yandex, connect);
}

bool connectTelegram() {
    if (webPublisher() != kWebPublisherTelegram) {
        LOG_ERROR("Fail to connect Telegram publisher, because web publisher is not Telegram!");
        return false;
    }
    const String userId = webParam("user_id");
    const String token = webParam("jwt_token");
    if (userId.empty() || token.empty()) {
        LOG_ERROR("Fail to connect Telegram publisher, because params are invalid!");
        return false;
    }
    ConnectRequest connect;
    GSProtocol::addArg(connect.args, "user_id", userId.data());
    GSProtocol::addArg(connect.args, "jwt_token", token.data());
    addRewrite(connect.args);
    connect.cancelsRequest = false;
    connect.postFailure = String("Fail to connect Telegram publisher, fail to make request to url: '%s'",
                                 kServices[Telegram].connectPath);
    return postConnect(Telegram, connect);
}

// An id read only when the web publisher is the given one.
String webIdFor(int publisher, const char* key, bool fromUrl) {
    if (webPublisher() != publisher)
        return {};
    return fromUrl ? webUrlParam(key) : webParam(key);
}

bool connectGamepush() {
    const int publisher = webPublisher();
    TOLMAR_SOFT_ASSERT(publisher == kWebPublisherGamepush);
    const String id = publisher == kWebPublisherGamepush ? webParam("player_id") : String();
    return connectWithPlayerId(Gamepush, id, "Fail to connect Gamepush service, because player ID is empty!",
                               "Fail to request Gamepush service status, fail to make request!");
}

bool connectByService(int service) {
    switch (service) {
    case GameCenter:
        return connectGameCenter();
    case Facebook:
        return connectFacebook();
    case Kongregate:
        return connectKongregate();
    case ArmorGames:
        return connectArmorGames();
    case VK:
        return connectVk();
    case Rambler:
        return connectRambler();
    case Fotostrana:
        return connectWithPlayerId(Fotostrana, webIdFor(kWebPublisherFotostrana, "viewerId", true),
                                   "Fail to connect FS service, because player ID is empty!",
                                   "Fail to request FS service status, fail to make request!");
    case RBKgames:
    case Forgamer: {
        const int publisher = service == RBKgames ? kWebPublisherRbkGames : kWebPublisherForgamer;
        const String empty("Fail to connect %s service, because user ID is empty!", kServices[service].name);
        return connectWithPlayerId(
            service, webIdFor(publisher, "user_id", false), empty.data(),
            String("Fail to request %s service status, fail to make request!", kServices[service].name));
    }
    case Pellam:
        return connectWithPlayerId(Pellam, webIdFor(kWebPublisherPellam, "uid", false),
                                   "Fail to connect Pellam service, because player ID is empty!",
                                   "Fail to request Pellam service status, fail to make request!");
    case Chrome:
        return connectWithPlayerId(Chrome, webIdFor(kWebPublisherChrome, "player_id", false), nullptr, {});
    case OK:
        return connectWithPlayerId(OK, webIdFor(kWebPublisherOk, "logged_user_id", true),
                                   "Fail to connect OK service, because player ID is empty!",
                                   "Fail to request OK service status, fail to make request!");
    case Yandex:
        return connectYandex();
    case Telegram:
        return connectTelegram();
    case Gamepush:
        return connectGamepush();
    case Idnet:
        LOG_INFO("_connectIdnet");
        return failureEnding(Idnet);
    default: // Steam
        return false;
    }
}

// ---- Answers

void onConnectAnswer(int service, const GSProtocol::Response& response) {
    ServiceState state = Disconnected;
    if (response.result != GSProtocol::RESULT_SUCCESS) {
        LOG_ERROR("Request for connect service '%s' was failed and return error code '%d' and msg '%s'",
                  kServices[service].name, response.errorCode, response.errorMessage);
    } else {
        const plist::Elem info(response.element);
        TOLMAR_SOFT_ASSERT(info.isValid());
        const String result = info.getElem("result").getString("");
        if (result == "success_connect" || result == "success_rewrite" || result == "already_connect") {
            state = Connected;
        } else if (result == "new_empty_reference") {
            setAccountId("", true);
            state = Connected;
        } else if (result == "reference_already_exists") {
            const String existing = info.getElem("exists_account_id").getString("");
            if (!existing.empty()) {
                setAccountId(existing.data(), true);
                state = Connected;
            }
        }
    }
    setState(service, state);
    saveFile();
}

void onStatusAnswer(int service, const GSProtocol::Response& response) {
    if (response.result != GSProtocol::RESULT_SUCCESS) {
        LOG_ERROR("Request status for service '%s' was failed and return error code '%d' and msg '%s'",
                  kServices[service].name, response.errorCode, response.errorMessage);
        failureEnding(service);
        return;
    }
    TOLMAR_SOFT_ASSERT(response.element != nullptr);
    ServiceRecord& record = _.services[service];
    plist::destroyElement(record.statusInfo);
    record.statusInfo = response.element ? tools::clonePlist(response.element, nullptr, nullptr) : nullptr;
    setState(service, StatusReceived);
}

void onResponse(const GSProtocol::Response& response) {
    if (_.authRequest != GS_HANDLE_INVALID && response.request == _.authRequest) {
        onAuthenticated(response);
        return;
    }
    for (int service = 0; service < numServices; ++service) {
        ServiceRecord& record = _.services[service];
        if (record.request == GS_HANDLE_INVALID || !(record.request == response.request))
            continue;
        record.request = {};
        if (record.state == Connecting)
            onConnectAnswer(service, response);
        else if (record.state == RequestingStatus)
            onStatusAnswer(service, response);
        return;
    }
}

void onEvent(unsigned short id, void* param) {
    if (event::Id{id} == event::Id::GameCenterStateChanged) {
        onGameCenterLoggedIn();
        return;
    }
    if (const GSProtocol::Response* response = event::payload<event::Id::GSRequestFinished>(param))
        onResponse(*response);
}

// Kongregate guests keep no link.
void validateConnectedServices() {
    if (webPublisher() != kWebPublisherKongregate || _.services[Kongregate].state != Connected)
        return;
    if (webParam("is_guest") == "true") {
        LOG_INFO("Reset connected state for service Kongregate due to is_guest flag is true.");
        setState(Kongregate, Disconnected);
        saveFile();
    }
}

// The platform's name becomes part of a file name: one plain path component only.
bool isSafeFileName(const String& name) {
    for (unsigned i = 0; i < name.length(); ++i) {
        const char c = name[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') {
            LOG_ERROR("web account file name refused: not one plain path component");
            return false;
        }
    }
    return true;
}

bool hasAccountIdSource() {
    return hasAccountId();
}

const char* accountIdSource() {
    return _.accountId.data();
}

} // namespace

// ---- The interface

void init() {
    _.newAccount = false;
    _.rewrite = false;
    _.fileName = kDefaultFileName;
    _.authenticateFailed = nullptr;

    String webFileName;
    if (platform::getWebAccountFileName(webFileName) && !webFileName.empty() && isSafeFileName(webFileName)) {
        _.fileName = String("_%s", webFileName.data());
        LOG_INFO("web account file name is '%s'", webFileName.data());
    }

    _.authRequest = {};
    for (ServiceRecord& record : _.services) {
        record.state = Disconnected;
        record.request = {};
        record.userName.clear();
    }
    event::regHandler(event::Id::GSRequestFinished, &onEvent);
    event::regHandler(event::Id::GameCenterStateChanged, &onEvent);
    GSProtocol::setAccountIdSource(&hasAccountIdSource, &accountIdSource);

    const GSProtocol::QueueHandle gGSQueue = GSProtocol::createQueue(5, false, 15, 2, false);
    _.queue = gGSQueue;
    if (!TOLMAR_SOFT_ASSERT(gGSQueue != GS_QUEUE_INVALID))
        LOG_ERROR("Fail to create GS queue for account subsystem!");

    _.existedEarlier = loadFile();
    if (!_.existedEarlier) {
        _.newAccount = true;
        setAccountId("", false);
    }
    validateConnectedServices();
}

void shutdown() {
    event::unregHandler(event::Id::GameCenterStateChanged, &onEvent);
    event::unregHandler(event::Id::GSRequestFinished, &onEvent);
    GSProtocol::setAccountIdSource(nullptr, nullptr);
    GSProtocol::removeQueue(_.queue);
    _.queue = {};
    _.authRequest = {};
    for (ServiceRecord& record : _.services) {
        record.request = {};
        releaseInfos(record);
    }
}

bool authenticate() {
    if (!_.accountId.empty()) {
        event::send<event::Id::AccountIdSet>();
        return true;
    }
    if (_.authRequest != GS_HANDLE_INVALID) {
        LOG_WARNING("Authentication already in progress!");
        return true;
    }
    GSProtocol::cancelQueue(_.queue);
    const GSProtocol::RequestHandle gAuthRequestHandle =
        GSProtocol::makeRequest(kAuthenticatePath, GSProtocol::KeyValues{}, _.queue);
    if (!TOLMAR_SOFT_ASSERT(gAuthRequestHandle != GS_HANDLE_INVALID)) {
        LOG_ERROR("Fail to authenticate Account, fail to make request to url: '%s'", kAuthenticatePath);
        return false;
    }
    _.authRequest = gAuthRequestHandle;
    setAllDisconnected();
    _.accountId.clear();
    return true;
}

const String& getAccountId() {
    return _.accountId;
}

bool hasAccountId() {
    return !_.accountId.empty();
}

bool isExistedEarlier() {
    return _.existedEarlier;
}

bool isNewAccount() {
    return _.newAccount;
}

void switchAccount(const char* id) {
    int connected = numServices;
    for (int service = 0; service < numServices; ++service) {
        if (_.services[service].state == Connected) {
            connected = service;
            break;
        }
    }
    setAccountId(id, true);
    if (connected != numServices) {
        _.rewrite = true;
        if (connected != Idnet && !(connected == GameCenter && !game_center::isLoggedIn()))
            connectService(connected);
    }
    _.rewrite = false;
}

void setAuthenticateFailedCallback(std::function<void()> callback) {
    _.authenticateFailed = std::move(callback);
}

bool signInService(int service) {
    if (!isValidService(service)) {
        LOG_ERROR("Fail to sign in! Service is invalid: '%d'", service);
        TOLMAR_SOFT_ASSERT(!"Try to sign in unknown service!");
        return false;
    }
    const ServiceState state = _.services[service].state;
    if (state == Connecting || state == RequestingStatus) {
        LOG_WARNING("Fail to sign in service '%s', request is in progress.", kServices[service].name);
        return false;
    }
    if (state == SigningIn) {
        LOG_INFO("Service '%s' already signing in.", kServices[service].name);
        return true;
    }
    switch (service) {
    case GameCenter:
        return signInGameCenter();
    case Facebook:
        return signInFacebook();
    case VK:
    case Yandex:
        return signInWithoutPlatformLogin(service);
    case Steam:
    case Idnet:
        return false;
    default:
        return connectService(service);
    }
}

bool connectService(int service) {
    if (!isValidService(service)) {
        LOG_ERROR("Couldn't get service state, because service is invalid: '%d'", service);
        return false;
    }
    return connectByService(service);
}

bool signOutService(int service) {
    if (!isValidService(service)) {
        LOG_ERROR("Fail to sign out! Service is invalid: '%d'", service);
        TOLMAR_SOFT_ASSERT(!"Try to sign out unknown service!");
        return false;
    }
    ServiceRecord& record = _.services[service];
    if (record.state == Disconnected)
        return true;
    if (service == Idnet) {
        TOLMAR_SOFT_ASSERT(!"Forgot anything?");
        return false;
    }
    if (record.state != StatusReceived && record.state != Connected)
        LOG_WARNING("Signing out service '%s' from invalid state: '%s'.", kServices[service].name,
                    kStateNames[record.state]);
    releaseInfos(record);
    if (service == GameCenter) {
        setState(service, SigningOut);
        // Disconnected follows when Game Center reports the change.
        if (game_center::logout())
            return true;
    } else if (service == Facebook) {
        setState(service, SigningOut);
        if (platform::socialLogout(&onFacebookLogoutResult) != 0)
            return true;
    }
    setState(service, Disconnected);
    saveFile();
    return true;
}

ServiceState getServiceState(int service) {
    if (!isValidService(service)) {
        LOG_ERROR("Couldn't get service state, because service is invalid: '%d'", service);
        return numServiceStates;
    }
    return _.services[service].state;
}

const char* getServiceName(int service) {
    if (!isValidService(service)) {
        TOLMAR_SOFT_ASSERT(!"Invalid service type!");
        return "";
    }
    return kServices[service].name;
}

const char* getServiceStateName(int state) {
    if (state < 0 || state >= numServiceStates) {
        TOLMAR_SOFT_ASSERT(!"Invalid service state type!");
        return "";
    }
    return kStateNames[state];
}

const char* getServiceUserName(int service) {
    if (!isValidService(service)) {
        LOG_ERROR("Couldn't get service user name, because service is invalid: '%d'", service);
        return "";
    }
    return _.services[service].userName.c_str();
}

plist::Elem getServiceStatusInfo(int service) {
    if (!isValidService(service)) {
        LOG_ERROR("Couldn't get service info, because service is invalid: '%d'", service);
        return {};
    }
    return plist::Elem(_.services[service].statusInfo);
}

} // namespace account
