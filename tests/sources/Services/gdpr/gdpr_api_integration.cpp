// The agreements service through real libcurl against the loopback fixture
// server: the typical owner enter without a cache fetches the server's list,
// which fills the cache in every language it carries, and accepting posts the
// ids as the server records them.
#include "sources/Services/gdpr/gdpr_api.h"

#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/network/tolmar_curl.h"
#include "TolmarEngine/native/tools/tools.h"
#include "sources/Context/Protocol/Proto/gdpr.pb.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/game/context_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gdpr_api_integration {

namespace agreements = gdpr::api;
namespace context = gameAPI::context;
using agreements::AgreementType;

class AgreementsLoopback : public gs_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.start());
        gs_test::serverURL() = server.baseUrl();
        tolmar_curl::setCAFile(server.caFile().c_str());
        startEngine([this](app::InitParams& params) {
            params.modules = app::kAllModules;
            std::snprintf(params.cachePath, sizeof(params.cachePath), "%s", cache.path().c_str());
            game_test::tabletScreen(params);
        });
        game_test::createGameQueues();
        game_test::resetStandIns();
        game_test::useTestSave();
        std::filesystem::remove(cachePath());
        test_support::logs().expectLog("!\"Invalid battle scale!\"");
        context::testing::setGameQueueTimeout(60);
        agreements::init();
        ASSERT_TRUE(context::globalInit());
        context::start();
    }
    void TearDown() override {
        context::stop();
        context::shutdown();
        agreements::shutdown();
        std::filesystem::remove(cachePath());
        game_test::dropTestSave();
        context::testing::setGameQueueTimeout(0);
        game_test::removeGameQueues();
        game_test::resetStandIns();
        EngineTest::TearDown();
        tolmar_curl::setCAFile(nullptr);
    }

    static std::string cachePath() { return game_test::testDocuments() + "/" + agreements::kCacheFile; }

    bool pumpUntil(const std::function<bool()>& condition) {
        return frames.pumpUntilReal(condition, 120000) >= 0;
    }
    std::vector<nlohmann::json> recordsOf(const std::string& path) {
        std::vector<nlohmann::json> found;
        for (const auto& record : server.records("protocol"))
            if (record["path"] == path)
                found.push_back(record);
        return found;
    }

    void enterTypical() {
        std::vector<game_test::Outcome> outcomes;
        ASSERT_TRUE(context::request(context::Mode::Owner,
                                     [&outcomes](context::Result result, context::Mode mode,
                                                 const GSProtocol::Response*, const std::string& text) {
                                         outcomes.push_back({result, mode, true, text});
                                     }));
        ASSERT_TRUE(pumpUntil([&] { return !outcomes.empty(); }));
        ASSERT_EQ(outcomes[0].result, context::Result::OK) << outcomes[0].text;
        ASSERT_TRUE(context::switchToRequestedMode());
    }

    test_support::FixtureServer server;
    oracle::TempDir cache;
};

TEST_F(AgreementsLoopback, ATypicalEnterFetchesTheListIntoTheCacheAndAcceptancePostsTheIds) {
    ASSERT_NO_FATAL_FAILURE(enterTypical());
    ASSERT_TRUE(pumpUntil([] { return agreements::getAgreementName(AgreementType::TermsOfService)[0] != 0; }));
    EXPECT_EQ(recordsOf("/proto_gs_api/gdpr/get_gdpr_agreements").size(), 1u);
    EXPECT_STREQ(agreements::getAgreementName(AgreementType::PrivacyPolicy), "Privacy Policy");

    plist::Element* root = tools::loadPlist(agreements::kCacheFile, file::stDocuments);
    ASSERT_NE(root, nullptr);
    const plist::Elem stored = plist::Elem(root).getElem("Agreements");
    for (const char* key : {"terms_of_service", "privacy_policy"}) {
        SCOPED_TRACE(key);
        const plist::Elem localizations = stored.getElem(key).getElem("localizations");
        EXPECT_EQ(localizations.getNumElems(), 3u);
        for (const char* language : {"english", "russian", "german"})
            EXPECT_STRNE(localizations.getElem(language).getElem("text").getString(""), "") << language;
    }
    EXPECT_STREQ(stored.getElem("terms_of_service").getElem("localizations").getElem("russian").getElem("name")
                     .getString(""),
                 "Условия использования");
    plist::destroyElement(root);

    agreements::acceptAll();
    ASSERT_TRUE(pumpUntil([&] { return !recordsOf("/proto_gs_api/gdpr/accept_gdpr_agreements").empty(); }));
    const auto accepts = recordsOf("/proto_gs_api/gdpr/accept_gdpr_agreements");
    ASSERT_EQ(accepts.size(), 1u);
    EXPECT_EQ(proto_test::Protoc::decode("proto_vantor.GdprAgreementAcceptRequest", "gdpr.proto",
                                         test_support::decodeBase64(accepts[0]["message_b64"].get<std::string>())),
              "gdpr_ids: \"tos-2025-11\"\ngdpr_ids: \"privacy-2025-11\"\nshowed_datetime: 1765000000\n");
}

} // namespace gdpr_api_integration
