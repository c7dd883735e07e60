// The agreements service through real libcurl against the loopback fixture
// server: the typical owner enter without a cache fetches the server's list,
// which fills the cache in every language it carries, and accepting posts the
// ids as the server records them.
#include "sources/Services/gdpr/gdpr_api.h"

#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/tools/tools.h"
#include "sources/Context/Protocol/Proto/gdpr.pb.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/game/context_loopback.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gdpr_api_integration {

namespace agreements = gdpr::api;
namespace context = gameAPI::context;
using agreements::AgreementType;

class AgreementsLoopback : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        game_test::ContextLoopback::SetUp();
        std::filesystem::remove(cachePath());
        agreements::init();
        ASSERT_NO_FATAL_FAILURE(startContext());
    }
    void TearDown() override {
        agreements::shutdown();
        std::filesystem::remove(cachePath());
        game_test::ContextLoopback::TearDown();
    }

    static std::string cachePath() { return game_test::testDocuments() + "/" + agreements::kCacheFile; }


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
