// Game analytics on a started engine and context: what reaches the platform's
// analytics bridge (the fake platform records it), the purchase reports the
// server gets on the in-process transport, install attribution, the crash
// trail of checks, the player's properties as they change, the spent and
// earned resources, the network and downloader states and the first
// download speed.
#include "sources/Context/Neighbours/game_analytics.h"

#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/fake_platform.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/context/fake_features.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game_analytics_test {

using test_support::logs;
using Report = game_analytics::testing::Report;

constexpr const char* kPurchaseStart = "/proto_gs_api/inapppurchases/purchase_start";
constexpr const char* kPurchaseError = "/proto_gs_api/inapppurchases/purchase_error";
constexpr const char* kInstallInfo = "/proto_gs_api/owner/update_appsflyer_install_info";

class GameAnalytics : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        installItems();
        game_analytics::setPlayerReads({[] { return true; }, [] { return 12u; }, [] { return 0.0; },
                                        [] { return std::string("ab_1"); }, [this] { return level; }});
        game_analytics::setDownloaderReads({[this] { return downloaderState; },
                                            [this] { return "state " + std::to_string(downloaderState); },
                                            [this] { return averageSpeed; }});
        game_analytics::init();
        beginSession();
    }
    void TearDown() override {
        game_analytics::shutdown();
        game_analytics::setPlayerReads({});
        game_analytics::setDownloaderReads({});
        ContextTest::TearDown();
    }

    static void installItems() {
        plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
        plist::Elem items = plist::Elem(root).addDict("items");
        plist::Elem coins = items.addDict("coins");
        coins.addDict("ios").addString("product", "store.coins");
        coins.addString("def_price", "$1.99");
        items.addDict("gold").addString("def_price", "$120");
        config::set(2, root, nullptr);
        game_test::sendConfigsApplied({2});
    }

    static std::vector<Report> eventsNamed(const std::string& name) {
        std::vector<Report> found;
        for (const auto& event : test_support::FakePlatform::get().analyticsEvents)
            if (event.name == name)
                found.push_back({event.name, event.params});
        return found;
    }
    static std::string property(const std::string& name) {
        std::string value;
        for (const auto& param : test_support::FakePlatform::get().analyticsParams)
            if (param.name == name)
                value = param.value;
        return value;
    }
    // The envelope arguments of every request started to `path`.
    std::vector<std::map<std::string, std::string>> argsSentTo(const std::string& path) {
        frame();
        std::vector<std::map<std::string, std::string>> all;
        for (GSProtocol::RequestHandle request : transport().running) {
            if (pathOf(request) != path)
                continue;
            std::map<std::string, std::string> args;
            const gs_protocol::Request envelope = gs_test::sentEnvelope(request);
            for (const auto& arg : envelope.args())
                args[arg.key()] = arg.value();
            all.push_back(args);
        }
        return all;
    }
    static void storeAnswer(int kind, const char* item, float priceUsd = 0, int resultCode = 0) {
        purchase::Response response;
        response.kind = kind;
        response.itemName = item;
        response.productId = item;
        response.transactionId = "t-1";
        response.priceUsd = priceUsd;
        response.resultCode = resultCode;
        event::send<event::Id::PurchaseFinished>(&response);
    }

    uint32_t level = 7;
    int downloaderState = 0;
    double averageSpeed = 0;
};

TEST_F(GameAnalytics, StartDescribesTheBuildAndTheDevice) {
    const auto& params = test_support::FakePlatform::get().crashParams;
    ASSERT_GE(params.size(), 2u);
    EXPECT_EQ(params[0], "app_uid|" + std::to_string(app::getInitCount()) +
                             "|app_type|full|build_type|prod|app_revision|3818|build_time|29.09.25 11:38");
    EXPECT_NE(params[1].find("content_quality|SD|screen_density|"), std::string::npos) << params[1];
    EXPECT_NE(params[1].find("|ram_gb|unknown"), std::string::npos) << params[1];
    EXPECT_EQ(property("app_type"), "full");
    EXPECT_EQ(property("tolmar_session_timeout_ms"), "600000");
    EXPECT_EQ(property("ram_gb"), "unknown");
}

TEST_F(GameAnalytics, ACheckoutIsReportedAndPostedWithItsPurchaseId) {
    game_analytics::logBeginCheckout("coins");
    EXPECT_EQ(eventsNamed("begin_checkout"),
              (std::vector<Report>{
                  {"begin_checkout", "currency|USD|value|1.99|item_id_for_items_array|store.coins"}}));
    EXPECT_EQ(argsSentTo(kPurchaseStart),
              (std::vector<std::map<std::string, std::string>>{{{"purchase_id", "coins"}}}));
}

TEST_F(GameAnalytics, TwoStartsAndOneResultGiveOneSuccess) {
    game_analytics::logBeginCheckout("coins");
    game_analytics::logBeginCheckout("coins");
    storeAnswer(purchase::Response::KindBought, "coins");
    storeAnswer(purchase::Response::KindBought, "coins");
    EXPECT_EQ(eventsNamed("purchase_success"),
              (std::vector<Report>{{"purchase_success", "product|coins|value|2"}}));
    ASSERT_EQ(test_support::FakePlatform::get().purchases.size(), 2u);
    const auto& report = test_support::FakePlatform::get().purchases[0];
    EXPECT_EQ(report.service, 6);
    EXPECT_EQ(report.store, "appstore");
    EXPECT_DOUBLE_EQ(report.usd, 1.99);
}

TEST_F(GameAnalytics, SpendingSetsTheBuyerWeightAndRestoresAreNotAttributed) {
    storeAnswer(purchase::Response::KindBought, "gold", 120);
    EXPECT_EQ(property("purchases_sum"), "120");
    EXPECT_EQ(property("buyer_weight"), "dolphin");
    storeAnswer(purchase::Response::KindRestored, "gold", 880);
    EXPECT_EQ(property("purchases_sum"), "1000");
    EXPECT_EQ(property("buyer_weight"), "whale");
    EXPECT_EQ(test_support::FakePlatform::get().purchases.size(), 1u);
}

TEST_F(GameAnalytics, AHugeReplayIsReportedTwice) {
    game_analytics::logReplaySaved(true, 600000);
    game_analytics::logReplaySaved(false, 200000);
    // The marks are strict: 128 KiB exactly is neither size.
    game_analytics::logReplaySaved(true, 131072);
    game_analytics::logReplaySaved(true, 131073);
    const std::vector<Report> expected = {
        {"replay_saved_success", "size_kb|585"}, {"replay_huge_size", "size_kb|585"},
        {"replay_saved_fail", "size_kb|195"},    {"replay_big_size", "size_kb|195"},
        {"replay_saved_success", "size_kb|128"}, {"replay_saved_success", "size_kb|128"},
        {"replay_big_size", "size_kb|128"}};
    std::vector<Report> sent;
    for (const auto& event : test_support::FakePlatform::get().analyticsEvents)
        if (event.name.rfind("replay_", 0) == 0)
            sent.push_back({event.name, event.params});
    EXPECT_EQ(sent, expected);
}

TEST_F(GameAnalytics, OneRestartIsReportedUntilARequestSucceeds) {
    game_analytics::onRestartGame("NetworkError", "");
    game_analytics::onRestartGame("ServerError", "boom");
    EXPECT_EQ(eventsNamed("restart_game_by_error"),
              (std::vector<Report>{{"restart_game_by_error", "result|NetworkError"}}));
    game_analytics::onContextRequestStart(0);
    game_analytics::onContextRequestFinished(false, true, 2);
    game_analytics::onRestartGame("ServerError", "boom");
    EXPECT_EQ(eventsNamed("restart_game_by_error").size(), 2u);
    EXPECT_EQ(eventsNamed("restart_game_by_error").back().params, "result|ServerError|info|boom");
    // The full success refreshed the player's properties.
    EXPECT_EQ(property("level"), "7");
    EXPECT_EQ(property("days_in_game"), "12");
    EXPECT_EQ(property("abc_configs"), "ab_1");
}

class NamedOnly : public PageCreator {
public:
    explicit NamedOnly(std::string name) : mName(std::move(name)) {}
    const std::string& getName() const override { return mName; }
    const std::string& getCategory() const override { return mCategory; }
    Page* create() override { return nullptr; }

private:
    std::string mName, mCategory;
};

TEST_F(GameAnalytics, DialogsAndTutorialPagesAreNoScreenViews) {
    for (const char* name : {"YesNoDialog", "ShopPage_Tutorial", "ShopPage", "DevCenterPage"}) {
        NamedOnly creator(name);
        Page page;
        page.setCreator(&creator);
        const PageStateEvent created{&page, 0};
        event::send<game_event::Id::PageState>(&created);
    }
    EXPECT_EQ(eventsNamed("screen_view"),
              (std::vector<Report>{{"screen_view", "screen_name|ShopPage|screen_class|ShopPage"}}));
}

TEST_F(GameAnalytics, StoreCodesMapToTheServersCodes) {
    const std::vector<std::pair<std::vector<int>, int>> table = {
        {{0, 12, 13}, 20},
        {{1}, 2},
        {{2}, 17},
        {{3}, 4},
        {{4}, 5},
        {{11, 57, 60, 77}, 16},
        {{21, 50, 54, 59, 70, 74, 80, 91, 100, 111}, 6},
        {{22, 51, 71, 81, 92, 101, 112}, 8},
        {{23, 42, 52, 72, 82, 85, 87, 93, 102, 113, 666}, 0},
        {{24, 94}, 7},
        {{25, 83, 95}, 19},
        {{26}, 18},
        {{27, 41, 53, 73, 84, 96, 103, 114}, 1},
        {{55, 58, 75}, 9},
        {{56, 61, 76, 86}, 3},
    };
    for (const auto& [codes, server] : table)
        for (int code : codes)
            EXPECT_EQ(game_analytics::storeCodeToServerCode(code), server) << code;
    const std::string report = test_support::checkReport("!\"Invalid result code: \"");
    logs().expectLog(report);
    EXPECT_EQ(game_analytics::storeCodeToServerCode(5), 0);
    EXPECT_TRUE(logs().contains(report));
}

TEST_F(GameAnalytics, StoreErrorsReachTheServerExceptADeclinedValidation) {
    game_analytics::logBeginCheckout("coins");
    storeAnswer(purchase::Response::KindFailed, "coins", 0, 12);
    storeAnswer(purchase::Response::KindFailed, "coins", 0, 25);
    EXPECT_EQ(eventsNamed("purchase_failed"),
              (std::vector<Report>{{"purchase_failed", "product|coins|value|0"}}));
    EXPECT_EQ(argsSentTo(kPurchaseError), (std::vector<std::map<std::string, std::string>>{
                                              {{"error_code", "19"}, {"purchase_id", "coins"}}}));
    EXPECT_EQ(
        gameAPI::context::getPlayerSave()->getElement("game_analytics.last_purchase_error", "").getInt(), 25);
}

TEST_F(GameAnalytics, AttributionBeforeTheEnterWaitsAndLaterIsPostedAndMarkedSent) {
    const std::string secret = "campaign=spring&device=ABCD-1234";
    game_analytics::_onConversionDataReceived(platform::OrganicInstall, secret.c_str());
    EXPECT_TRUE(argsSentTo(kInstallInfo).empty());
    EXPECT_TRUE(game_analytics::hasUnsentConversionData());
    enterOwner();
    EXPECT_FALSE(game_analytics::hasUnsentConversionData());

    game_analytics::_onConversionDataReceived(platform::NonOrganicInstall, secret.c_str());
    const GSProtocol::RequestHandle posted = started(kInstallInfo);
    ASSERT_NE(posted, GS_HANDLE_INVALID);
    proto_vantor::UpdateAppsFlyerInstallInfoRequest sent;
    ASSERT_TRUE(sent.ParseFromString(messageOf(posted)));
    EXPECT_EQ(sent.appsflyer_install_info().conversion_data(), secret);
    EXPECT_TRUE(game_analytics::isConversionDataUnsent(platform::NonOrganicInstall));
    answer(posted, proto_vantor::UpdateAppsFlyerInstallInfoResponse());
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_FALSE(game_analytics::isConversionDataUnsent(platform::NonOrganicInstall));
    for (const std::string& line : logs().texts())
        EXPECT_EQ(line.find("ABCD-1234"), std::string::npos) << line;
    EXPECT_TRUE(logs().contains("Conversion data with type 'AFConversion' received! Length: 32"));
}

TEST_F(GameAnalytics, EveryCheckLeavesACrashTrailWithThePage) {
    logs().expectLog("1 == 2");
    TOLMAR_SOFT_ASSERT_MSG(1 == 2, "detail %d", 5);
    const auto& trail = test_support::FakePlatform::get().crashReports;
    ASSERT_FALSE(trail.empty());
    EXPECT_NE(trail.back().find("expression '1 == 2'...\n Info: 'detail 5'.\n\n Page: null\n"),
              std::string::npos)
        << trail.back();
    EXPECT_EQ(trail.back().rfind("file 'game_analytics_test.cpp':", 0), 0u) << trail.back();
}

TEST_F(GameAnalytics, AResourceErrorIsReportedAndTheGameGoesOn) {
    const std::string report = test_support::checkReport("!\"RESOURCE_ERROR: BAD_PLIST\"");
    logs().expectLog(report);
    AtlasLoadError error{AtlasLoadError::InfoWrongFormat, String("units.plist")};
    event::send<event::Id::AtlasLoadFailed>(&error);
    EXPECT_TRUE(logs().contains(report));
    EXPECT_NE(test_support::FakePlatform::get().crashReports.back().find("units.plist"), std::string::npos);
}

TEST_F(GameAnalytics, ThePlayersPropertiesFollowTheirChanges) {
    proto_vantor::OwnerEnterResponse owner;
    owner.mutable_profile()->mutable_vip_level()->set_level(3);
    enterOwner(owner);
    EXPECT_EQ(property("vip_level"), "3");
    EXPECT_EQ(property("exp"), "KRU") << "the battle mode a profile load set";
    const auto& crashParams = test_support::FakePlatform::get().crashParams;
    EXPECT_NE(std::find(crashParams.begin(), crashParams.end(), "exp|KRU"), crashParams.end());

    level = 8;
    event::send<game_event::Id::PlayerLevelUp>(8u);
    EXPECT_EQ(property("level"), "8");
    game_test::FakeWarBase* base = game_test::FakeWarBase::get();
    ASSERT_NE(base, nullptr);
    base->setMaxBuildingLevel(0, 4);
    event::send<game_event::Id::BuildingLevelRose>(base->makeBuilding({0, false}));
    EXPECT_EQ(property("hq_level"), "4");
    base->setMaxBuildingLevel(0, 5);
    event::send<game_event::Id::BuildingUpgradePresented>(base->makeBuilding({7, false}));
    EXPECT_EQ(property("hq_level"), "4") << "the shop's upgrade";
    event::send<game_event::Id::BuildingUpgradePresented>(base->makeBuilding({0, false}));
    EXPECT_EQ(property("hq_level"), "5");
    game_test::FakeCampaign::get()->setProgress(2, 3);
    game_test::FakeCampaign::get()->moveToMission(4);
    EXPECT_EQ(property("campaign_progress"), "2005");
}

TEST_F(GameAnalytics, SpentAndEarnedResourcesAreToldOnceTheContextIsUp) {
    proto_vantor::OwnerEnterResponse owner;
    proto_vantor::Resource* held = owner.mutable_profile()->add_resources();
    held->set_resource_type(proto_vantor::GOLD);
    held->set_amount(100);
    enterOwner(owner);
    EXPECT_EQ(PlayerProfile::getResources().getAmount(gameAPI::resource::Type::Gold), 100u);
    EXPECT_TRUE(eventsNamed("earn_virtual_currency").empty()) << "the enter's own amounts";
    PlayerProfile::get().addResourceWithLimit({gameAPI::resource::Type::Gold, 40});
    PlayerProfile::get().spendResource({gameAPI::resource::Type::Gold, 30}, "unit_slots");
    PlayerProfile::get().spendResource({gameAPI::resource::Type::Gold, 5}, nullptr);
    EXPECT_EQ(eventsNamed("earn_virtual_currency"),
              (std::vector<Report>{{"earn_virtual_currency", "virtual_currency_name|gold|value|40"}}));
    EXPECT_EQ(eventsNamed("spend_virtual_currency"),
              (std::vector<Report>{
                  {"spend_virtual_currency", "virtual_currency_name|gold|value|30|item_name|unit_slots"},
                  {"spend_virtual_currency", "virtual_currency_name|gold|value|5"}}));
}

TEST_F(GameAnalytics, TheNetworkAndTheDownloaderTellTheirStates) {
    GSProtocol::RetryNotice notice;
    event::send<event::Id::GSRetryNotice>(&notice);
    notice.kind = 1;
    event::send<event::Id::GSRetryNotice>(&notice);
    EXPECT_EQ(eventsNamed("bad_connection"),
              (std::vector<Report>{{"bad_connection", "state|bad"}, {"bad_connection", "state|restored"}}));
    for (int state : {0, 1, 4}) {
        downloaderState = state;
        event::send<game_event::Id::DownloaderStateChanged>();
    }
    EXPECT_EQ(eventsNamed("downloader_state_changed"),
              (std::vector<Report>{{"downloader_state_changed", "state|state 1"},
                                   {"downloader_state_changed", "state|state 4"}}));
}

TEST_F(GameAnalytics, TheFirstDownloadSpeedIsToldOnceAnEngineStartWhileTheDownloaderRuns) {
    averageSpeed = 4096;
    event::send<event::Id::AppDeactivating>();
    EXPECT_TRUE(eventsNamed("first_avg_download_speed").empty()) << "the downloader is down";
    downloaderState = 2;
    averageSpeed = 1000;
    event::send<game_event::Id::GameShuttingDown>();
    EXPECT_TRUE(eventsNamed("first_avg_download_speed").empty()) << "under a kilobyte a second";
    averageSpeed = 5000;
    game_analytics::logDownloadsFinished(true, 100, averageSpeed, 2.0);
    event::send<event::Id::AppDeactivating>();
    EXPECT_EQ(eventsNamed("first_avg_download_speed"),
              (std::vector<Report>{{"first_avg_download_speed", "speed_kbs|4"}}));
}

TEST_F(GameAnalytics, AFinishWithoutAStartedRequestIsAMisuseAndTellsNothing) {
    const std::string report =
        test_support::checkReport("!\"Fail to \" \"_.waitForContextRequestFinished\"\" !!!\"");
    logs().expectLog(report);
    game_analytics::onContextRequestFinished(false, true, 1);
    EXPECT_TRUE(logs().contains(report));
    EXPECT_TRUE(eventsNamed("context_full_request_success").empty());
}

TEST_F(GameAnalytics, AnAllocationFailureNamesItsKindAndTheTextureMemory) {
    logs().expectLog("!!!MEMORY ALLOC FAILED!!!");
    const std::pair<std::size_t, std::string> kinds[] = {
        {std::size_t(-3), "Mesh API error."},
        {std::size_t(-2), "Texture API error."},
        {std::size_t(-9), "Unknown error."},
        {4096, "size: '4096'."},
    };
    for (const auto& [value, kind] : kinds) {
        event::send<event::Id::OutOfMemory>(value);
        const std::string& trail = test_support::FakePlatform::get().crashReports.back();
        EXPECT_EQ(trail.rfind("!!!MEMORY ALLOC FAILED!!! " + kind + " Total texture allocation: '", 0), 0u)
            << trail;
        EXPECT_EQ(trail.substr(trail.size() - 5), "' Mb.") << trail;
    }
}

} // namespace game_analytics_test
