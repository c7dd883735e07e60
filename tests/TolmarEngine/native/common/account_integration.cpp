// The account service through real libcurl against the loopback fixture
// server: a new account id asked for once and kept, and dropped connections
// ending in the device id.
#include "TolmarEngine/native/common/account.h"
#include "TolmarEngine/native/network/tolmar_curl.h"
#include "tests/TolmarEngine/native/common/account_harness.h"
#include "tests/TolmarEngine/native/oracle.h"

#include <sys/stat.h>

namespace {

using event::Id;

class AccountLoopback : public gs_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.start());
        gs_test::serverURL() = server.baseUrl();
        tolmar_curl::setCAFile(server.caFile().c_str());
    }
    void TearDown() override {
        EngineTest::TearDown();
        tolmar_curl::setCAFile(nullptr);
    }
    void start() {
        startEngine([this](app::InitParams& params) {
            params.modules |= app::MODULE_ACCOUNT;
            std::snprintf(params.documentsPath, sizeof(params.documentsPath), "%s", home.path().c_str());
        });
    }
    bool pumpUntil(const std::function<bool()>& condition) {
        return frames.pumpUntilReal(condition, 120000) >= 0;
    }
    std::vector<nlohmann::json> posts(const std::string& suffix) const {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& record : server.records("protocol")) {
            const std::string path = record["path"];
            if (path.size() >= suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(record);
        }
        return out;
    }

    test_support::FixtureServer server;
    oracle::TempDir home;
};

TEST_F(AccountLoopback, ANewIdIsAskedForOnceAndKeptForTheNextStart) {
    start();
    ASSERT_TRUE(pumpUntil([] { return account::hasAccountId(); }));
    const std::string id = account::getAccountId().data();
    EXPECT_EQ(id.rfind("fixture-", 0), 0u);
    EXPECT_EQ(posts("credentials/init/generate").size(), 1u);
    struct stat info {};
    ASSERT_EQ(stat(home.file("z").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    app::shutdown();
    device = &test_support::FakePlatform::install();
    start();
    EXPECT_STREQ(account::getAccountId().data(), id.c_str());
    GSProtocol::makeRequest("proto_gs_api/ping", GSProtocol::KeyValues{}, GSProtocol::getDefaultQueue());
    ASSERT_TRUE(pumpUntil([&] { return !posts("proto_gs_api/ping").empty(); }));
    EXPECT_EQ(posts("credentials/init/generate").size(), 1u);
    EXPECT_EQ(posts("proto_gs_api/ping")[0]["client_info"]["account"]["id"], id);
}

TEST_F(AccountLoopback, TwoDroppedConnectionsRetryOnceThenTheDeviceIdIsTheAccount) {
    ASSERT_TRUE(server.script({{"path", "credentials/init/generate"}, {"action", "drop"}, {"count", 2}}));
    gs_test::EventLog events;
    start();
    ASSERT_TRUE(pumpUntil([] { return account::hasAccountId(); }));
    EXPECT_STREQ(account::getAccountId().data(), gs_test::kDeviceId);
    EXPECT_EQ(posts("credentials/init/generate").size(), 2u);
    EXPECT_EQ(events.ids(), (std::vector<Id>{Id::GSRetryPending, Id::GSRetryNotice, Id::GSRequestFinished,
                                             Id::GSQueueEmptied}));
}

TEST_F(AccountLoopback, GameCenterCheckAndConnectTakeTheServersDefaultAnswers) {
    account_test::FakeGameCenter& gameCenter = account_test::FakeGameCenter::install();
    gameCenter.signedIn = true;
    gameCenter.playerId = "G:7";
    gameCenter.playerName = "Ana";
    start();
    ASSERT_TRUE(pumpUntil([] { return account::hasAccountId(); }));

    ASSERT_TRUE(account::signInService(account::GameCenter));
    ASSERT_TRUE(
        pumpUntil([] { return account::getServiceState(account::GameCenter) == account::StatusReceived; }));
    EXPECT_STREQ(account::getServiceStatusInfo(account::GameCenter).getElem("status").getString(),
                 "not_exists");

    ASSERT_TRUE(account::connectService(account::GameCenter));
    ASSERT_TRUE(
        pumpUntil([] { return account::getServiceState(account::GameCenter) == account::Connected; }));
}

// The receipt check's default answer: the transaction of a receipt, and a
// refusal of an empty one.
TEST_F(AccountLoopback, ReceiptChecksAnswerWithTheTransactionOrDecline) {
    start();
    struct Seen {
        bool called = false;
        int32_t errorCode = 0;
        std::string transactionId;
    };
    for (const std::string& receipt : {std::string("abc"), std::string()}) {
        SCOPED_TRACE(receipt);
        Seen seen;
        auto listener =
            std::make_shared<GSProtocol::ResponseListener>([&seen](const GSProtocol::Response& r) {
                seen.called = true;
                seen.errorCode = r.errorCode;
                seen.transactionId = plist::Elem(r.element).getElem("transaction_id").getString("");
            });
        GSProtocol::KeyValues args;
        GSProtocol::addArg(args, "receipt_data", receipt.data(), static_cast<uint32_t>(receipt.size()));
        GSProtocol::makeRequestImpl("proto_gs_api/inapppurchases/check_receipt_apple", nullptr, &args,
                                    &listener, GSProtocol::getDefaultQueue());
        ASSERT_TRUE(pumpUntil([&] { return seen.called; }));
        if (receipt.empty()) {
            EXPECT_EQ(seen.errorCode, 282206);
        } else {
            EXPECT_EQ(seen.errorCode, 0);
            EXPECT_EQ(seen.transactionId.rfind("fixture-tx-", 0), 0u);
        }
    }
}

} // namespace
