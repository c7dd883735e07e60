// The page context through real libcurl against the loopback fixture server:
// a server in maintenance answers the enter with HTTP 503, the alert's button
// enters again, and the typical owner state opens the mode map; a feature's
// update posts the partial update, then its battle page opens; a batch
// refused with the update notice leaves, once the notice is answered, only
// what the server has; a batch refused because another device took the
// session over stops the game until the player plays here again.
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/sources/page_context/page_context_fixture.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/game_fonts.h"
#include "tests/support/game/owner_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace page_context_test {
namespace {

class PageContextLoopback : public game_test::ContextLoopback, protected PageContextWorld {
protected:
    // The page context makes the first enter itself.
    void SetUp() override {
        game_test::ContextLoopback::SetUp();
        ASSERT_NO_FATAL_FAILURE(setUp());
        ASSERT_TRUE(gameAPI::context::globalInit());
    }
    void TearDown() override {
        tearDown();
        game_test::ContextLoopback::TearDown();
    }

    size_t entersRecorded() {
        size_t count = 0;
        for (const auto& record : server.records("protocol"))
            count += record["path"] == game_test::kEnterPath;
        return count;
    }
};

TEST_F(PageContextLoopback, MaintenanceShowsItsAlertAndItsButtonEntersAgain) {
    ASSERT_TRUE(
        server.script({{"path", "owner/enter"}, {"action", "status"}, {"status", 503}, {"count", 1}}));
    page_context::restartGame(gameAPI::context::Result::OK, nullptr, "");
    ASSERT_TRUE(pumpUntil([] { return topAlert() != nullptr; }));
    EXPECT_EQ(topAlert()->title(), "Maintenance");
    EXPECT_EQ(topAlert()->message(),
              "The server is under maintenance. Please come back a little later. (error code: 2)");
    EXPECT_EQ(entersRecorded(), 1u);
    EXPECT_EQ(currentPageName(), "");

    topAlert()->press(0);
    ASSERT_TRUE(pumpUntil([] { return currentPageName() == "ModeMapPage"; }));
    EXPECT_EQ(entersRecorded(), 2u);
    EXPECT_EQ(gameAPI::context::getMode(), gameAPI::context::Mode::Owner);
    EXPECT_EQ(alerts().shown, 1);
    EXPECT_EQ(page_context::findRequestLabel("Owner"), -1);
}

// An empty enter answer, or the typical one cut after its profile, parses:
// read as a new player's it would start the opening battle and report it over
// the account. Either takes the unparsable answer's alert, sends nothing, and
// the alert's button enters again.
TEST_F(PageContextLoopback, ABrokenEnterAnswerTakesTheAlertAndSendsNothing) {
    const auto typical = game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("enter_typical.textproto");
    const std::string whole = typical.SerializeAsString();
    // Fields go out in number order: the configs, then the profile.
    proto_vantor::OwnerEnterResponse head;
    *head.mutable_configs() = typical.configs();
    *head.mutable_profile() = typical.profile();
    const std::string headBytes = head.SerializeAsString();
    ASSERT_LT(headBytes.size(), whole.size());
    ASSERT_EQ(whole.substr(0, headBytes.size()), headBytes);

    page_context::restartGame(gameAPI::context::Result::OK, nullptr, "");
    ASSERT_TRUE(pumpUntil([] { return currentPageName() == "ModeMapPage"; }));
    for (const std::string& answer : {std::string(), headBytes}) {
        SCOPED_TRACE(answer.size());
        const size_t recorded = server.records("protocol").size();
        ASSERT_TRUE(server.script({{"path", "owner/enter"},
                                   {"action", "reply"},
                                   {"result_b64", test_support::encodeBase64(answer)},
                                   {"count", 1}}));
        alerts() = {};
        page_context::restartGame(gameAPI::context::Result::OK, nullptr, "");
        ASSERT_TRUE(pumpUntil([] { return topAlert() != nullptr; }));
        EXPECT_EQ(topAlert()->message(), "The server could not answer. Please try again. (error code: 9)");
        // Well past the time the opening battle took to report itself.
        const auto start = std::chrono::steady_clock::now();
        pumpUntil([&] { return std::chrono::steady_clock::now() - start > std::chrono::seconds(1); });
        const auto records = server.records("protocol");
        ASSERT_EQ(records.size(), recorded + 1);
        EXPECT_EQ(records.back()["path"], game_test::kEnterPath);

        topAlert()->press(0);
        ASSERT_TRUE(pumpUntil([] { return currentPageName() == "ModeMapPage"; }));
        EXPECT_EQ(gameAPI::context::getMode(), gameAPI::context::Mode::Owner);
        EXPECT_EQ(alerts().shown, 1);
    }
}

TEST_F(PageContextLoopback, AFeatureUpdateAsksForTheFeatureThenForItsBattle) {
    page_context::restartGame(gameAPI::context::Result::OK, nullptr, "");
    ASSERT_TRUE(pumpUntil([] { return currentPageName() == "ModeMapPage"; }));
    campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    ASSERT_NE(campaign, nullptr);
    page_context::requestFeatureUpdate(campaign);
    ASSERT_TRUE(pumpUntil([] { return currentPageName() == "KRUBattlePage"; }));
    // The battle context is the feature's own: only the update reaches the
    // server, naming the campaign.
    std::vector<std::string> updates;
    for (const auto& record : server.records("protocol"))
        if (record["path"] == "/proto_gs_api/owner/partial_update")
            updates.push_back(proto_test::Protoc::decode(
                                  "proto_vantor.PartialUpdateRequest", "owner.proto",
                                  test_support::decodeBase64(record["message_b64"].get<std::string>()))
                                  .value_or(""));
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_NE(updates[0].find("CAMPAIGN"), std::string::npos) << updates[0];
    EXPECT_EQ(gameAPI::context::getMode(), gameAPI::context::Mode::Attack);
}

// The update notice is a dialog drawn in the game's fonts.
class UpdateNoticeLoopback : public PageContextLoopback {
protected:
    void adjustStart(app::InitParams& params) override {
        game_test::linkBundleWithFonts(mBundle);
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", mBundle.path().c_str());
    }
    void SetUp() override {
        PageContextLoopback::SetUp();
        ASSERT_NO_FATAL_FAILURE(game_test::loadGameFonts());
        common_ui::registerPopups();
    }

    static uint64_t steel() {
        return PlayerProfile::getResources().getAmount(gameAPI::resource::Type::Steel);
    }

private:
    oracle::TempDir mBundle;
};

// The base's collect shows its steel at once; the server refuses its batch
// with the update notice (error 505). Once the notice is answered the game
// enters again and shows the server's steel, which never had the collect.
TEST_F(UpdateNoticeLoopback, AnsweringTheNoticeOfARefusedBatchLeavesTheServersResources) {
    ASSERT_TRUE(server.scenario("enter_base_typical.textproto"));
    page_context::restartGame(gameAPI::context::Result::OK, nullptr, "");
    ASSERT_TRUE(pumpUntil([] { return currentPageName() == "ModeMapPage"; }));
    const uint64_t before = steel();
    ASSERT_EQ(before, 500u);
    PlayerProfile::get().addResourceWithLimit({gameAPI::resource::Type::Steel, 2500});
    proto_vantor::Resource& taken = (*gameAPI::protocol::createOwnerUserAction()
                                          ->mutable_war_base_actions()
                                          ->mutable_collect_all_resources()
                                          ->mutable_resources_by_building_ids())[2];
    taken.set_resource_type(proto_vantor::STEEL);
    taken.set_amount(2500);
    ASSERT_TRUE(
        server.script({{"path", "owner/apply_actions"},
                       {"status", false},
                       {"error", {{"code", 505}, {"title", "Error"}, {"msg", "https://store.test/app"}}},
                       {"count", 1}}));
    gameAPI::protocol::flushUserActions();
    ASSERT_TRUE(
        pumpUntil([] { return dynamic_cast<YesNoDialog*>(page_manager::getPopup(0, true)) != nullptr; }));
    EXPECT_EQ(steel(), before + 2500) << "the notice came over the collect";

    auto* notice = dynamic_cast<YesNoDialog*>(page_manager::getPopup(0, true));
    UIElement* button = notice->getRoot()->findChild("Button");
    ASSERT_NE(button, nullptr);
    test_support::tap(button);
    EXPECT_EQ(alerts().updateUrls, std::vector<std::string>{"https://store.test/app"});
    ASSERT_TRUE(pumpUntil([this] { return entersRecorded() == 2 && currentPageName() == "ModeMapPage"; }));
    EXPECT_EQ(steel(), before);
    EXPECT_EQ(alerts().shown, 0);
    for (const auto& decision : server.records("apply"))
        EXPECT_FALSE(decision["applied"].get<bool>()) << decision.dump();
}

// Another device entered the account: the server refuses this session's
// batch with the session-taken-over error. The player is told in English
// and the game enters no more until the player presses the dialog's button.
TEST_F(UpdateNoticeLoopback, ASessionAnotherDeviceTookOverStopsUntilThePlayerPlaysHereAgain) {
    page_context::restartGame(gameAPI::context::Result::OK, nullptr, "");
    ASSERT_TRUE(pumpUntil([] { return currentPageName() == "ModeMapPage"; }));
    ASSERT_TRUE(
        server.script({{"path", "owner/apply_actions"},
                       {"status", false},
                       {"error", {{"code", 409}, {"title", "Session taken over"}, {"msg", "elsewhere"}}},
                       {"count", 1}}));
    gameAPI::protocol::createOwnerUserAction()->mutable_war_base_actions()->mutable_buy_builder();
    gameAPI::protocol::flushUserActions();
    ASSERT_TRUE(
        pumpUntil([] { return dynamic_cast<YesNoDialog*>(page_manager::getPopup(0, true)) != nullptr; }));
    auto* dialog = dynamic_cast<YesNoDialog*>(page_manager::getPopup(0, true));
    std::vector<std::string> keys;
    std::vector<UIElement*> waiting{dialog->getRoot()};
    while (!waiting.empty()) {
        UIElement* element = waiting.back();
        waiting.pop_back();
        if (const auto* text = element->findProp<UIPLocalizable>())
            keys.push_back(text->getKey());
        for (UIElement* child = element->getFirstChild(); child; child = child->getNext())
            waiting.push_back(child);
    }
    for (const char* key : {"IDS_APP_SESSION_TAKEN_OVER_TITLE", "IDS_APP_SESSION_TAKEN_OVER_TEXT",
                            "IDS_APP_SESSION_TAKEN_OVER_BUTTON"}) {
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
        EXPECT_STRNE(ui_tools::localize(key), key) << "no English text";
    }
    // Nothing enters again by itself.
    frames.pumpUntilReal([] { return false; }, 2000);
    EXPECT_EQ(entersRecorded(), 1u);
    EXPECT_EQ(alerts().shown, 0);
    EXPECT_TRUE(page_context::testing::isRestarting());

    UIElement* button = dialog->getRoot()->findChild("Button");
    ASSERT_NE(button, nullptr);
    test_support::tap(button);
    ASSERT_TRUE(pumpUntil([this] { return entersRecorded() == 2 && currentPageName() == "ModeMapPage"; }));
}

} // namespace
} // namespace page_context_test
