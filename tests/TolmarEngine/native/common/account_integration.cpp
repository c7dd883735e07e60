// The account service through real libcurl against the loopback fixture
// server: a new account id asked for once and kept, and dropped connections
// ending in the device id.
#include "TolmarEngine/native/common/account.h"
#include "TolmarEngine/native/network/tolmar_curl.h"
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"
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

} // namespace
