// The remote-config check through real libcurl against the loopback fixture
// server, which compares hashes and digests the served bytes with hashlib.
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/tools/encoding/base64.h"
#include "tests/TolmarEngine/native/common/config_harness.h"
#include "tests/support/base/base64_text.h"

namespace {

using config_test::md5sum;
using test_support::logs;

std::string binaryPlist(const std::string& xml) {
    plist::Element* root = plist::loadFromMemory(xml.data(), static_cast<unsigned>(xml.size()));
    unsigned size = 0;
    void* bytes = plist::saveToMemory(root, true, &size);
    std::string out(static_cast<const char*>(bytes), size);
    tolmar_free(bytes);
    plist::destroyElement(root);
    return out;
}

std::string argValue(const nlohmann::json& record, const std::string& key) {
    for (const auto& arg : record["args"])
        if (arg["key"] == key) {
            std::string b64 = arg["value_b64"];
            return oracle::run("printf %s '" + b64 + "' | base64 -d").out;
        }
    return "<absent>";
}

class ConfigsLoopback : public gs_test::LoopbackTest {
protected:
    void SetUp() override { LoopbackTest::SetUp(); }
    void TearDown() override { LoopbackTest::TearDown(); }
    void start() {
        startEngine([this](app::InitParams& params) { storage.roots(params); });
    }
    // The start's check is answered and the chain has gone on.
    void waitForStartCheck() {
        ASSERT_GE(frames.pumpUntilReal([this] { return !events.checked.empty(); }), 0);
    }
    std::vector<nlohmann::json> checks() const {
        std::vector<nlohmann::json> out;
        for (const auto& record : server.records("protocol"))
            if (record["path"].get<std::string>().ends_with("configs/check_updates"))
                out.push_back(record);
        return out;
    }

    config_test::Storage storage;
    config_test::ConfigEvents events;
};

TEST_F(ConfigsLoopback, ChangedConfigsAreInstalledCachedAndSentAfterARestart) {
    const std::string config = config_test::xmlPlist(
        "<key>languages</key><dict><key>english</key><true/></dict><key>served</key><string>xml</string>");
    const std::string purchases =
        binaryPlist(config_test::xmlPlist("<key>served</key><string>binary</string>"));
    const std::string unchanged = config_test::readBytes(storage.defaultFile(1));
    ASSERT_TRUE(server.serveConfigs({{"config", test_support::encodeBase64(config)},
                                     {"purchases", test_support::encodeBase64(purchases)},
                                     {"content", test_support::encodeBase64(unchanged)}}));
    start();
    waitForStartCheck();
    EXPECT_EQ(events.checked, std::vector<int>{0});

    const auto sent = checks();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0]["args"].size(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(sent[0]["args"][i]["key"], config::getName(i));
        EXPECT_EQ(argValue(sent[0], config::getName(i)), md5sum(storage.defaultFile(i)));
    }
    EXPECT_EQ(std::string(plist::Elem(config::get(0)).getElem("served").getString("")), "xml");
    EXPECT_EQ(std::string(plist::Elem(config::get(2)).getElem("served").getString("")), "binary");
    config_test::writeBytes(storage.bundle.file("served_config"), config);
    config_test::writeBytes(storage.bundle.file("served_purchases"), purchases);
    EXPECT_EQ(std::string(config::getHash(0)->data()), md5sum(storage.bundle.file("served_config")));
    EXPECT_EQ(std::string(config::getHash(2)->data()), md5sum(storage.bundle.file("served_purchases")));
    EXPECT_EQ(std::string(config::getHash(1)->data()), md5sum(storage.defaultFile(1)));
    EXPECT_TRUE(std::filesystem::exists(storage.cacheFile(0)));
    EXPECT_TRUE(std::filesystem::exists(storage.cacheFile(2)));
    EXPECT_FALSE(std::filesystem::exists(storage.cacheFile(1))) << "nothing new for content";
    EXPECT_EQ(localization::getLanguage(), 0);

    // A restart sends the digests of what it started from: the cache files.
    EngineTest::TearDown();
    device = &test_support::FakePlatform::install();
    gs_test::serverURL() = server.baseUrl();
    // The engine's stop dropped every handler.
    config_test::ConfigEvents restarted;
    start();
    ASSERT_GE(frames.pumpUntilReal([&] { return !restarted.checked.empty(); }), 0);
    const auto again = checks();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(argValue(again[1], "config"), md5sum(storage.cacheFile(0)));
    EXPECT_EQ(argValue(again[1], "purchases"), md5sum(storage.cacheFile(2)));
    EXPECT_EQ(argValue(again[1], "content"), md5sum(storage.defaultFile(1)));
    EXPECT_EQ(std::string(plist::Elem(config::get(0)).getElem("served").getString("")), "xml");
}

TEST_F(ConfigsLoopback, ServerErrorAndDroppedConnection) {
    ASSERT_TRUE(server.script({{"path", "configs/check_updates"},
                               {"status", false},
                               {"error", {{"code", 77}, {"title", "Error"}, {"msg", "no configs today"}}}}));
    logs().expectLog("Config update request was failed with error code '77' and msg is 'no configs today'\n");
    start();
    waitForStartCheck();
    EXPECT_EQ(events.checked, std::vector<int>{77});

    ASSERT_GE(frames.pumpUntil([] { return app::isInitialLoadingComplete(); }), 0);
    ASSERT_TRUE(server.script({{"path", "configs/check_updates"}, {"count", -1}, {"action", "drop"}}));
    logs().expectLog("Config update request was failed with error code '-101'");
    events.checked.clear();
    event::send<event::Id::AppActivated>();
    ASSERT_GE(frames.pumpUntilReal([this] { return !events.checked.empty(); }), 0);
    EXPECT_EQ(events.checked, std::vector<int>{-101});
}

} // namespace
