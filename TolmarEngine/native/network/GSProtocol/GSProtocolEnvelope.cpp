// The request envelope: client information filled once and kept current by
// events, the callers' named arguments and the request signature.
#include "TolmarEngine/native/network/GSProtocol/impl/GSProtocolImpl.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/event_ids.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/encoding/md5.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace GSProtocol {

namespace {

using gs_protocol::ClientInfo;

// Protocol values: what the server knows this client as.
constexpr const char* kEnvName = "ios";
constexpr const char* kAppName = "Vantor";
constexpr const char* kAppVendor = "Tolmar Games";
constexpr const char* kAppVersion = "2.12.72";
constexpr const char* kOsVendor = "Apple";

// Ids of the platform's device information.
enum DeviceInfo : int {
    DEVICE_MODEL = 0,
    SYSTEM_NAME = 1,
    SYSTEM_VERSION = 2,
    TIME_ZONE = 3,
    LOCALE = 5,
    BUNDLE_ID = 6,
    DEVICE_VENDOR = 7,
};

struct EnvelopeState {
    std::string signingKey;
    AccountSource accountSource;
};

EnvelopeState& envelope() {
    static EnvelopeState s;
    return s;
}

// Answers the device information, or logs which one is missing.
bool deviceInfo(DeviceInfo id, const char* name, std::string& out) {
    String text;
    if (!platform::getDeviceInfo(id, text)) {
        LOG_ERROR("Couldn't fill client info: fail to get platform '%s' param!\n", name);
        return false;
    }
    out.assign(text.data(), text.length());
    return true;
}

const char* deviceId() {
    return app::getInitParams().deviceId;
}

// MD5 of "/" + the URL below the base URL + "ios" + account id + device id +
// key, fed in pieces so the key is never copied into a text.
std::string signature(const String& url, const ClientInfo& info) {
    const String& base = impl::serverURL();
    std::string_view urlForSignature(url.data(), url.length());
    if (!base.empty() && urlForSignature.starts_with(std::string_view(base.data(), base.length())))
        urlForSignature.remove_prefix(base.length());
    TOLMAR_SOFT_ASSERT(!urlForSignature.empty());

    MD5Context context;
    md5Init(&context);
    if (!urlForSignature.starts_with('/'))
        md5Update(&context, "/", 1);
    const std::string& key = envelope().signingKey;
    for (std::string_view part :
         {urlForSignature, std::string_view(kEnvName), std::string_view(info.account().id()),
          std::string_view(info.device().device_id().id()), std::string_view(key)})
        md5Update(&context, part.data(), part.size());
    uint8_t digest[16];
    md5Final(&context, digest);
    // The context's last block held key bytes.
    explicit_bzero(&context, sizeof context);

    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex(32, '0');
    for (int i = 0; i < 16; ++i) {
        hex[2 * i] = kHex[digest[i] >> 4];
        hex[2 * i + 1] = kHex[digest[i] & 15];
    }
    return hex;
}

void appendArg(KeyValues& list, const char* key, const void* value, size_t valueLength) {
    list.args.push_back({key, std::string(static_cast<const char*>(value), valueLength)});
}

} // namespace

namespace {

constexpr size_t kSigningKeyLength = 16;

// The server refuses every signature made with a key of another form; the key
// itself is never logged.
void checkSigningKey() {
    const std::string& key = envelope().signingKey;
    if (key.empty()) {
        LOG_WARNING("GSProtocol signing key is empty, the server will refuse every request!\n");
        return;
    }
    const bool wellFormed =
        key.size() == kSigningKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        });
    if (!wellFormed)
        LOG_WARNING("GSProtocol signing key is not 16 ASCII letters and digits (length %d)!\n",
                    static_cast<int>(key.size()));
}

} // namespace

bool initClientInfo() {
    checkSigningKey();
    ClientInfo& info = *impl::sharedRequest().mutable_client_info();
    const app::InitParams& params = app::getInitParams();

    ClientInfo::Env& env = *info.mutable_env();
    env.set_name(kEnvName);
    env.set_type(ClientInfo::APPLE);

    ClientInfo::Application& application = *info.mutable_application();
    application.set_name(kAppName);
    application.set_vendor(kAppVendor);
    application.set_version(kAppVersion);
    String bundleId;
    platform::getDeviceInfo(BUNDLE_ID, bundleId);
    application.set_bundle_id(bundleId.data(), bundleId.length());
    application.set_build_name(kEnvName);

    ClientInfo::Device& device = *info.mutable_device();
    device.mutable_device_id()->set_id(params.deviceId);
    device.mutable_device_id()->set_type(ClientInfo::UUID);
    device.set_adv_id(params.advertisingId);
    device.set_android_device_id(params.androidDeviceId);
    if (!deviceInfo(DEVICE_MODEL, "DeviceModel", *device.mutable_name()) ||
        !deviceInfo(DEVICE_VENDOR, "DeviceVendor", *device.mutable_vendor()))
        return false;
    String attributionId;
    if (platform::getAttributionId(attributionId))
        device.set_appsflyer_id(attributionId.data(), attributionId.length());

    ClientInfo::OS& os = *info.mutable_os();
    os.set_type(ClientInfo::iOS);
    os.set_vendor(kOsVendor);
    if (!deviceInfo(SYSTEM_NAME, "SystemName", *os.mutable_name()) ||
        !deviceInfo(SYSTEM_VERSION, "SystemVersion", *os.mutable_version()))
        return false;

    ClientInfo::Location& location = *info.mutable_location();
    return deviceInfo(TIME_ZONE, "TimeZone", *location.mutable_time_zone()) &&
           deviceInfo(LOCALE, "Locale", *location.mutable_locale());
}

void updateAccountInfo() {
    const AccountSource& source = envelope().accountSource;
    const bool hasAccount = source.hasAccountId && source.getAccountId && source.hasAccountId();
    const char* accountId = hasAccount ? source.getAccountId() : "";
    ClientInfo& info = *impl::sharedRequest().mutable_client_info();
    if (info.has_account() && info.account().has_id() && info.account().id() == accountId)
        return;
    info.clear_account();
    ClientInfo::Account& account = *info.mutable_account();
    if (hasAccount) {
        account.set_id(accountId);
        account.set_type(ClientInfo::AUTH);
    } else {
        account.set_id(deviceId());
        account.set_type(ClientInfo::GUEST);
    }
    if (source.getLanguageName)
        account.set_language(source.getLanguageName());
}

void onEvent(unsigned short id, void*) {
    if (event::Id{id} == event::Id::AccountIdSet) {
        updateAccountInfo();
    } else if (event::Id{id} == event::Id::LanguageChanged) {
        const AccountSource& source = envelope().accountSource;
        ClientInfo::Account& account = *impl::sharedRequest().mutable_client_info()->mutable_account();
        if (source.getLanguageName)
            account.set_language(source.getLanguageName());
    }
}

bool fillRequestInfo(gs_protocol::Request& request, const String& url, const std::string* message,
                     const KeyValues* args) {
    if (message)
        request.set_serialized_message(*message);
    else
        request.clear_serialized_message();
    request.clear_args();
    if (args) {
        for (const KeyValue& pair : args->args) {
            gs_protocol::KeyValue* copy = request.add_args();
            copy->set_key(pair.key);
            copy->set_value(pair.value);
        }
    }
    request.set_signature(signature(url, request.client_info()));
    return request.IsInitialized();
}

void setSigningKey(const char* key) {
    envelope().signingKey = key ? key : "";
}

void setAccountSource(const AccountSource& source) {
    envelope().accountSource = source;
}

void setLanguageNameSource(const char* (*getLanguageName)()) {
    envelope().accountSource.getLanguageName = getLanguageName;
}

void setAccountIdSource(bool (*hasAccountId)(), const char* (*getAccountId)()) {
    envelope().accountSource.hasAccountId = hasAccountId;
    envelope().accountSource.getAccountId = getAccountId;
}

void addArg(KeyValues& list, const char* key, const char* value) {
    appendArg(list, key, value, std::strlen(value));
}

void addArg(KeyValues& list, const char* key, const char32_t* value) {
    size_t length = 0;
    while (value[length])
        ++length;
    appendArg(list, key, value, length * sizeof(char32_t));
}

void addArg(KeyValues& list, const char* key, const void* value, uint32_t length) {
    appendArg(list, key, value, length);
}

bool isArgsEmpty(const KeyValues& list) {
    return list.args.empty();
}

void clearArgs(KeyValues& list) {
    list.args.clear();
}

} // namespace GSProtocol
