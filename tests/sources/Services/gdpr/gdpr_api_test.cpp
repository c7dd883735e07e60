// The agreements service over the game context on the in-process transport:
// when the list is fetched, what a list answer keeps, the language fallback,
// acceptance with its cache and request, the partner's consent, and the cache
// as Python's plistlib reads it.
#include "sources/Services/gdpr/gdpr_api.h"

#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/tools.h"
#include "sources/Context/Protocol/Proto/gdpr.pb.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace gdpr_api_test {

namespace agreements = gdpr::api;
using agreements::AgreementType;
using proto_vantor::OwnerEnterResponse;

constexpr const char* kListPath = "/proto_gs_api/gdpr/get_gdpr_agreements";
constexpr const char* kAcceptSuffix = "gdpr/accept_gdpr_agreements";

bool& partnerAccepted() {
    static bool accepted = false;
    return accepted;
}

OwnerEnterResponse enterWith(bool available, std::initializer_list<const char*> latestIds,
                             const char* accountId = game_test::kTestAccountId) {
    OwnerEnterResponse response;
    response.mutable_profile()->mutable_player_info()->set_account_id(accountId);
    proto_vantor::GdprInfo* info = response.mutable_gdpr_info();
    info->set_available_new_gdpr(available);
    for (const char* id : latestIds)
        info->add_latest_gdpr_ids(id);
    info->set_gdpr_accept_expired_datetime(1800000000);
    info->set_gdpr_min_hq_level(3);
    return response;
}

class Agreements : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        removeCache();
        partnerAccepted() = false;
        platform::install::getConsentFlag([](int flag, bool* out) {
            *out = flag == 3 && partnerAccepted();
            return 1;
        });
        list = game_test::ownerFixture<proto_vantor::GdprListResponse>("gdpr_list.textproto");
        agreements::init();
    }
    void TearDown() override {
        agreements::shutdown();
        removeCache();
        ContextTest::TearDown();
    }

    static std::string cachePath() { return game_test::testDocuments() + "/" + agreements::kCacheFile; }
    static void removeCache() { std::filesystem::remove(cachePath()); }

    // The first owner enter of the session; the profile hands it on.
    // The configs check the start posted goes first on the default queue;
    // it is answered with no updates so the list request can start.
    void enter(const OwnerEnterResponse& response) {
        beginSession();
        enterOwner(response);
        const GSProtocol::RequestHandle configs = started("/proto_gs_api/configs/check_updates");
        if (configs != GS_HANDLE_INVALID)
            transport().finish(configs, NetworkAPI::RESULT_OK, 200,
                               gs_test::envelope(true, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                       "<plist version=\"1.0\"><dict/></plist>\n"));
    }

    // The list request running now, if any.
    GSProtocol::RequestHandle listRequest() {
        frame();
        for (GSProtocol::RequestHandle request : transport().running)
            if (pathOf(request) == kListPath)
                return request;
        return GS_HANDLE_INVALID;
    }
    // The accept request once it runs; a batch of owner actions ahead of it
    // on the game queue is answered first.
    GSProtocol::RequestHandle acceptRequest() {
        return startedBehindActions(std::string("/proto_gs_api/") + kAcceptSuffix);
    }

    void answerList(const proto_vantor::GdprListResponse& answerMessage) {
        const GSProtocol::RequestHandle request = listRequest();
        ASSERT_NE(request, GS_HANDLE_INVALID);
        answer(request, answerMessage);
        for (int i = 0; i < 3; ++i)
            frame();
        ASSERT_EQ(listRequest(), GS_HANDLE_INVALID);
    }

    // The cache as Python's plistlib reads it, as JSON: the engine's binary
    // file is turned into the XML form first.
    static nlohmann::json cache() {
        plist::Element* root = tools::loadPlist(agreements::kCacheFile, file::stDocuments);
        EXPECT_NE(root, nullptr);
        if (!root)
            return {};
        unsigned size = 0;
        void* xml = plist::saveToMemory(root, false, &size);
        plist::destroyElement(root);
        const oracle::TempDir dir;
        // The engine's text ends with its terminator.
        if (size > 0 && static_cast<const char*>(xml)[size - 1] == 0)
            --size;
        oracle::writeFile(dir.file("gdpr.xml"), xml, size);
        tolmar_free(xml);
        const oracle::Result read = oracle::run(
            oracle::python() +
            " -c 'import json,plistlib,sys; print(json.dumps(plistlib.load(open(sys.argv[1],\"rb\"))))' '" +
            dir.file("gdpr.xml") + "' 2>&1");
        EXPECT_EQ(read.status, 0) << read.out;
        return read.status == 0 ? nlohmann::json::parse(read.out) : nlohmann::json();
    }

    proto_vantor::GdprListResponse list;
};

TEST_F(Agreements, AFirstRunFetchesEvenWithoutNewAgreements) {
    enter(enterWith(false, {}));
    ASSERT_NO_FATAL_FAILURE(answerList(list));
    EXPECT_FALSE(agreements::hasNewAgreements());
    EXPECT_EQ(agreements::getAcceptExpiredTime(), 1767000000u);
    EXPECT_EQ(agreements::getMinHqLevel(), 3u);
    EXPECT_STREQ(agreements::getAgreementName(AgreementType::TermsOfService), "Terms of Service");
    EXPECT_STREQ(agreements::getAgreementText(AgreementType::PrivacyPolicy), "We keep what the game needs.");
    EXPECT_TRUE(agreements::hasAgreement(AgreementType::PrivacyPolicy));
    EXPECT_FALSE(agreements::hasAgreement(AgreementType::OptingOut));
    EXPECT_STREQ(agreements::getAgreementName(AgreementType::OptingOut), "");

    const nlohmann::json terms = cache()["Agreements"]["terms_of_service"];
    EXPECT_EQ(terms["id"], "tos-2025-11");
    EXPECT_EQ(terms["showed_timestamp"], 1765000000);
    EXPECT_EQ(terms["effective_timestamp"], 1762000000);
    EXPECT_EQ(terms["accept_timestamp"], 0);
    EXPECT_EQ(terms["version"], "3.1");
    EXPECT_EQ(terms["player_uid"], game_test::kTestAccountId);
    EXPECT_EQ(terms["player_see"], false);
    EXPECT_EQ(terms["localizations"]["russian"]["name"], "Условия использования");
    EXPECT_EQ(terms["localizations"]["german"]["text"], "1. Das Spiel\n----\n2. Käufe");
    EXPECT_EQ(terms["localizations"].size(), 3u);
}

TEST_F(Agreements, CachedIdsOfTheSameAccountNeedNoRequest) {
    enter(enterWith(true, {}));
    ASSERT_NO_FATAL_FAILURE(answerList(list));
    agreements::shutdown();
    agreements::init();
    EXPECT_STREQ(agreements::getAgreementName(AgreementType::PrivacyPolicy), "Privacy Policy")
        << "from the cache";

    const struct {
        const char* name;
        OwnerEnterResponse response;
        bool fetches;
    } cases[] = {
        {"every id cached", enterWith(true, {"tos-2025-11", "privacy-2025-11"}), false},
        {"nothing new, cache loaded", enterWith(false, {"tos-2026-01"}), false},
        {"a new id", enterWith(true, {"tos-2025-11", "tos-2026-01"}), true},
        {"another account", enterWith(true, {"tos-2025-11", "privacy-2025-11"}, "acc-switched"), true},
        {"no latest ids", enterWith(true, {}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        agreements::onOwnerEnter(c.response);
        const GSProtocol::RequestHandle request = listRequest();
        EXPECT_EQ(request != GS_HANDLE_INVALID, c.fetches);
        if (request != GS_HANDLE_INVALID) {
            ASSERT_NO_FATAL_FAILURE(answerList(list));
        }
    }
}

TEST_F(Agreements, AnEmptyOrFailedListKeepsTheAgreements) {
    enter(enterWith(true, {}));
    ASSERT_NO_FATAL_FAILURE(answerList(list));
    const std::string before = oracle::readFile(cachePath());

    proto_vantor::GdprListResponse empty;
    empty.set_accept_expired_datetime(1769000000);
    agreements::onOwnerEnter(enterWith(true, {"tos-2026-01"}));
    ASSERT_NO_FATAL_FAILURE(answerList(empty));
    EXPECT_EQ(agreements::getAcceptExpiredTime(), 1769000000u);
    EXPECT_STREQ(agreements::getAgreementName(AgreementType::TermsOfService), "Terms of Service");
    EXPECT_EQ(oracle::readFile(cachePath()), before);

    agreements::onOwnerEnter(enterWith(true, {"tos-2026-01"}));
    const GSProtocol::RequestHandle failing = listRequest();
    ASSERT_NE(failing, GS_HANDLE_INVALID);
    transport().finish(failing, NetworkAPI::RESULT_OK, 200, gs_test::envelope(true, "\x0a\xff"));
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(agreements::getAcceptExpiredTime(), 1800000000u) << "from the enter, not the list";
    EXPECT_TRUE(agreements::hasNewAgreements());
    EXPECT_EQ(oracle::readFile(cachePath()), before);
}

TEST_F(Agreements, ATitleOnlyInNameFillsEveryLanguageUntilLocalized) {
    proto_vantor::GdprListResponse titled;
    proto_vantor::Gdpr* gdpr = titled.add_gdpr_list();
    gdpr->set_gdpr_id("opt-1");
    gdpr->set_agreement_type(proto_vantor::OPTING_OUT);
    gdpr->set_name("Opting out");
    gdpr->set_agreement_text("You may leave.");
    proto_vantor::GdprName* russian = gdpr->add_localized_names();
    russian->set_name("Отказ");
    russian->set_localization("russian");
    proto_vantor::GdprName* unknown = gdpr->add_localized_names();
    unknown->set_name("?");
    unknown->set_localization("klingon");
    enter(enterWith(true, {}));
    ASSERT_NO_FATAL_FAILURE(answerList(titled));
    EXPECT_STREQ(agreements::getAgreementName(AgreementType::OptingOut), "Opting out");
    EXPECT_STREQ(agreements::getAgreementText(AgreementType::OptingOut), "You may leave.");
    const nlohmann::json stored = cache()["Agreements"]["opting_out"]["localizations"];
    EXPECT_EQ(stored["english"]["name"], "Opting out");
    EXPECT_EQ(stored["russian"]["name"], "Отказ");
    EXPECT_EQ(stored["russian"]["text"], "");
    EXPECT_EQ(stored.size(), 2u);
}

TEST_F(Agreements, AcceptingWritesTheCacheAndPostsTheIds) {
    enter(enterWith(true, {}));
    // While the list is on its way nothing is offered or accepted.
    ASSERT_NE(listRequest(), GS_HANDLE_INVALID);
    EXPECT_FALSE(agreements::hasNewAgreements());
    EXPECT_FALSE(agreements::needToShow());
    agreements::acceptAll();
    EXPECT_EQ(acceptRequest(), GS_HANDLE_INVALID);

    ASSERT_NO_FATAL_FAILURE(answerList(list));
    EXPECT_TRUE(agreements::hasNewAgreements());
    EXPECT_TRUE(agreements::needToShow());
    agreements::markAsSeen();
    EXPECT_FALSE(agreements::needToShow()) << "seen, expiry ahead";
    EXPECT_TRUE(agreements::hasNewAgreements());

    agreements::acceptAll();
    EXPECT_FALSE(agreements::hasNewAgreements());
    const GSProtocol::RequestHandle accept = acceptRequest();
    ASSERT_NE(accept, GS_HANDLE_INVALID);
    EXPECT_EQ(proto_test::Protoc::decode("proto_vantor.GdprAgreementAcceptRequest", "gdpr.proto",
                                         messageOf(accept)),
              "gdpr_ids: \"tos-2025-11\"\ngdpr_ids: \"privacy-2025-11\"\nshowed_datetime: 1765000000\n");
    const uint32_t accepted = agreements::getAcceptTime();
    EXPECT_GE(accepted, 1700000000u);
    for (const char* key : {"terms_of_service", "privacy_policy"}) {
        SCOPED_TRACE(key);
        const nlohmann::json record = cache()["Agreements"][key];
        EXPECT_EQ(record["accept_timestamp"], accepted);
        EXPECT_EQ(record["player_see"], true);
    }

    // One accept per run.
    answer(accept, proto_vantor::GdprAgreementAcceptResponse());
    frame();
    agreements::acceptAll();
    EXPECT_EQ(acceptRequest(), GS_HANDLE_INVALID);

    // The cache round-trips.
    agreements::shutdown();
    agreements::init();
    EXPECT_EQ(agreements::getAcceptTime(), accepted);
    EXPECT_STREQ(agreements::getAgreementName(AgreementType::TermsOfService), "Terms of Service");
    EXPECT_STREQ(agreements::getAgreementText(AgreementType::TermsOfService),
                 "1. Using the game\n----\n2. Purchases");
}

TEST_F(Agreements, ThePartnersAcceptedAgreementKeepsEverythingIdle) {
    partnerAccepted() = true;
    enter(enterWith(true, {"tos-2025-11"}));
    EXPECT_EQ(listRequest(), GS_HANDLE_INVALID);
    EXPECT_FALSE(agreements::hasNewAgreements());
    EXPECT_FALSE(agreements::needToShow());
    EXPECT_EQ(agreements::getMinHqLevel(), 0u);
}

TEST_F(Agreements, ACorruptCacheCountsAsNone) {
    oracle::writeFile(cachePath(), std::string("bplist00\xff\xff", 10));
    agreements::shutdown();
    agreements::init();
    enter(enterWith(false, {}));
    EXPECT_NE(listRequest(), GS_HANDLE_INVALID);
}

TEST_F(Agreements, AnInvalidTypeIsRefused) {
    test_support::logs().expectLog("agreementType < AgreementType::Num");
    EXPECT_FALSE(agreements::hasAgreement(AgreementType::Num));
    EXPECT_EQ(agreements::getAgreementName(AgreementType::Num), nullptr);
    EXPECT_EQ(agreements::getAgreementText(AgreementType::Num), nullptr);
}

} // namespace gdpr_api_test
