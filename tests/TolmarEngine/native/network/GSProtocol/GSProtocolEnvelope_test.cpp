// The request envelope: client information, account part, arguments and the
// signature, read back from the encoded bodies the client would send.
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"

namespace {

using gs_protocol::ClientInfo;
using gs_test::sentEnvelope;
using test_support::logs;

const char* accountId() {
    return "acc-42";
}
bool hasAccount() {
    return true;
}
std::string& languageName() {
    static std::string name = "russian";
    return name;
}
const char* language() {
    return languageName().c_str();
}

class Envelope : public gs_test::ProtocolTest {
protected:
    GSProtocol::RequestHandle post(const char* path, const GSProtocol::KeyValues& args = {}) {
        return GSProtocol::makeRequest(path, args, GSProtocol::getDefaultQueue());
    }
    void signIn() {
        GSProtocol::setAccountSource({&hasAccount, &accountId, &language});
        event::send<event::Id::AccountIdSet>();
    }
};

// Expected values computed with md5sum over the signed texts.
TEST_F(Envelope, SignatureMatchesGoldenVectors) {
    const auto guest = sentEnvelope(post("proto_gs_api/configs/check_updates"));
    EXPECT_EQ(guest.signature(), "1d6d1d87f893a9bf49fcd6a45b4b2750");
    EXPECT_EQ(sentEnvelope(post("/proto_gs_api/configs/check_updates")).signature(), guest.signature());

    // Signed in, on another host: "/" + the whole URL.
    signIn();
    EXPECT_EQ(sentEnvelope(post("https://cdn.test/proto_gs_api/x")).signature(),
              "e976eb6d5abc317280a70882138c02b4");
}

TEST_F(Envelope, SignatureCoversNeitherArgumentsNorMessage) {
    GSProtocol::KeyValues args;
    GSProtocol::addArg(args, "content", "0");
    const std::string message = "inner";
    const auto plain = sentEnvelope(post("proto_gs_api/a"));
    const auto withArgs = sentEnvelope(post("proto_gs_api/a", args));
    const auto withMessage =
        sentEnvelope(GSProtocol::makeRequest("proto_gs_api/a", &message, GSProtocol::getDefaultQueue()));
    EXPECT_EQ(withArgs.signature(), plain.signature());
    EXPECT_EQ(withMessage.signature(), plain.signature());
    EXPECT_FALSE(plain.has_serialized_message());
    EXPECT_EQ(withMessage.serialized_message(), "inner");
    EXPECT_EQ(plain.signature().size(), 32u);
}

TEST_F(Envelope, ClientInformationAsSent) {
    const ClientInfo info = sentEnvelope(post("proto_gs_api/a")).client_info();
    EXPECT_EQ(info.env().type(), ClientInfo::APPLE);
    EXPECT_EQ(info.env().name(), "ios");
    EXPECT_EQ(info.application().name(), "Vantor");
    EXPECT_EQ(info.application().vendor(), "Tolmar Games");
    EXPECT_EQ(info.application().version(), "2.12.72");
    EXPECT_EQ(info.application().build_name(), "ios");
    EXPECT_EQ(info.device().device_id().type(), ClientInfo::UUID);
    EXPECT_EQ(info.device().device_id().id(), gs_test::kDeviceId);
    EXPECT_FALSE(info.device().device_id().has_permanent());
    EXPECT_EQ(info.device().name(), "Test Phone 9");
    EXPECT_EQ(info.device().vendor(), "Apple");
    EXPECT_EQ(info.os().type(), ClientInfo::iOS);
    EXPECT_EQ(info.os().vendor(), "Apple");
    EXPECT_EQ(info.os().name(), "Linux");
    EXPECT_EQ(info.os().version(), "6.1");
    EXPECT_EQ(info.location().time_zone(), "Europe/Berlin");
    EXPECT_EQ(info.location().locale(), "de_DE");
    // Present even when empty; the attribution id only when the platform has one.
    EXPECT_TRUE(info.application().has_bundle_id());
    EXPECT_TRUE(info.device().has_adv_id());
    EXPECT_TRUE(info.device().has_android_device_id());
    EXPECT_FALSE(info.device().has_appsflyer_id());
    EXPECT_FALSE(info.device().has_performance_rate());
}

TEST_F(Envelope, AttributionIdIsSentWhenThePlatformHasOne) {
    // The engine's stop empties the platform table: install it again.
    app::shutdown();
    device = &test_support::FakePlatform::install();
    device->attributionId = "af-1";
    startEngine();
    EXPECT_EQ(sentEnvelope(post("proto_gs_api/a")).client_info().device().appsflyer_id(), "af-1");
}

TEST_F(Envelope, GuestThenAccount) {
    ClientInfo::Account account = sentEnvelope(post("proto_gs_api/a")).client_info().account();
    EXPECT_EQ(account.type(), ClientInfo::GUEST);
    EXPECT_EQ(account.id(), gs_test::kDeviceId);

    signIn();
    account = sentEnvelope(post("proto_gs_api/a")).client_info().account();
    EXPECT_EQ(account.type(), ClientInfo::AUTH);
    EXPECT_EQ(account.id(), "acc-42");
    EXPECT_EQ(account.language(), "russian");

    // The same id again keeps the part as it is; the language follows its own event.
    languageName() = "german";
    event::send<event::Id::AccountIdSet>();
    EXPECT_EQ(sentEnvelope(post("proto_gs_api/a")).client_info().account().language(), "russian");
    event::send<event::Id::LanguageChanged>();
    account = sentEnvelope(post("proto_gs_api/a")).client_info().account();
    EXPECT_EQ(account.language(), "german");
    EXPECT_EQ(account.id(), "acc-42");
    languageName() = "russian";
}

TEST_F(Envelope, RequestsWaitForTheAccount) {
    // A fresh client has no account part until the account id is set.
    GSProtocol::shutdown();
    ASSERT_TRUE(GSProtocol::init());
    logs().expectLog("Couldn't fill GS request info, url is '/proto_gs_api/a'");
    EXPECT_EQ(post("proto_gs_api/a"), GS_HANDLE_INVALID);
    event::send<event::Id::AccountIdSet>();
    EXPECT_NE(post("proto_gs_api/a"), GS_HANDLE_INVALID);
}

TEST_F(Envelope, ArgumentsKeepTheirBytesAndOrder) {
    GSProtocol::KeyValues args;
    EXPECT_TRUE(GSProtocol::isArgsEmpty(args));
    GSProtocol::addArg(args, "name", "Grüße");
    GSProtocol::addArg(args, "display_name", U"Ab\u00e9");
    const uint8_t raw[] = {0x00, 0xff, 0x01};
    GSProtocol::addArg(args, "name", raw, sizeof raw);
    GSProtocol::addArg(args, "empty", "");

    const auto sent = sentEnvelope(post("proto_gs_api/a", args));
    ASSERT_EQ(sent.args_size(), 4);
    EXPECT_EQ(sent.args(0).key(), "name");
    EXPECT_EQ(sent.args(0).value(), "Grüße");
    EXPECT_EQ(sent.args(1).value(), std::string("A\0\0\0b\0\0\0\xe9\0\0\0", 12));
    EXPECT_EQ(sent.args(2).key(), "name");
    EXPECT_EQ(sent.args(2).value(), std::string("\x00\xff\x01", 3));
    EXPECT_TRUE(sent.args(3).has_value());
    EXPECT_FALSE(sent.args(0).has_int_value());

    GSProtocol::clearArgs(args);
    EXPECT_TRUE(GSProtocol::isArgsEmpty(args));
    EXPECT_EQ(sentEnvelope(post("proto_gs_api/a", args)).args_size(), 0);
}

// One warning at start for a key of the wrong form; the key never shows.
TEST_F(Envelope, SigningKeyOfTheWrongFormIsReportedAtStart) {
    const struct {
        const char* key;
        const char* warning;
    } cases[] = {
        {"", "GSProtocol signing key is empty, the server will refuse every request!\n"},
        {"Sh0rtKey", "GSProtocol signing key is not 16 ASCII letters and digits (length 8)!\n"},
        {"Fx7Test0Key1Sig!", "GSProtocol signing key is not 16 ASCII letters and digits (length 16)!\n"},
        {"Fx7Test0Key1Sign", nullptr},
    };
    for (const auto& c : cases) {
        GSProtocol::shutdown();
        GSProtocol::setSigningKey(c.key);
        logs().clear();
        ASSERT_TRUE(GSProtocol::init()) << c.key;
        EXPECT_EQ(logs().count("GSProtocol signing key"), c.warning ? 1u : 0u) << c.key;
        if (c.warning) {
            EXPECT_TRUE(logs().contains(c.warning)) << c.key;
        }
        if (*c.key) {
            EXPECT_FALSE(logs().contains(c.key));
        }
    }
}

TEST_F(Envelope, MissingPlatformQueryStopsTheStart) {
    const struct {
        int id;
        const char* name;
    } queries[] = {{0, "DeviceModel"},   {7, "DeviceVendor"}, {1, "SystemName"},
                   {2, "SystemVersion"}, {3, "TimeZone"},     {5, "Locale"}};
    for (const auto& query : queries) {
        GSProtocol::shutdown();
        device->missingDeviceInfo = {query.id};
        logs().clear();
        logs().expectLog("Couldn't fill client info: fail to get platform");
        logs().expectLog("Fail to initialize GSProtocol. Coudn't fill client info!");
        EXPECT_FALSE(GSProtocol::init()) << query.name;
        EXPECT_EQ(logs().count(std::string("fail to get platform '") + query.name + "' param!"), 1u)
            << query.name;
    }
    GSProtocol::shutdown();
    device->missingDeviceInfo.clear();
    ASSERT_TRUE(GSProtocol::init());
}

} // namespace
