// Collecting every resource from the collect popup through real libcurl
// against the loopback fixture server: on the war base page the map collects,
// away from it the model does, and either way the server receives one
// collect_all_resources with each generating building's amount, as protoc
// decodes the recorded batch.
#include "tests/sources/Features/WarBase/UI/Popups/main_loop_fixture.h"

#include "TolmarEngine/native/network/tolmar_curl.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/WarBase/Api/Buildings/GeneratingBuilding.h"
#include "sources/Features/WarBase/UI/Popups/main_loop_popups.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/engine/fixture_server.h"
#include "tests/support/game/protocol_fixture.h"

#include <cctype>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace main_loop_popups_test {
namespace {

class CollectAllLoopback : public MainLoopPopupTest {
protected:
    // The engine starts on real libcurl towards the fixture server instead of
    // the in-process transport.
    void adjustStart(app::InitParams& params) override {
        MainLoopPopupTest::adjustStart(params);
        ASSERT_TRUE(mServer.start());
        ASSERT_TRUE(mServer.setServerTime(war_base_view_test::kNow));
        gs_test::serverURL() = mServer.baseUrl();
        tolmar_curl::setCAFile(mServer.caFile().c_str());
        GSProtocol::testing::setTransportFactory(nullptr);
    }
    void SetUp() override {
        MainLoopPopupTest::SetUp();
        // No busy machine may reach the game queue's time-out.
        gameAPI::context::testing::setGameQueueTimeout(60);
        war_base::ui::registerMainLoopPopups();
    }
    void TearDown() override {
        MainLoopPopupTest::TearDown();
        gameAPI::context::testing::setGameQueueTimeout(0);
        tolmar_curl::setCAFile(nullptr);
    }

    bool pumpUntil(const std::function<bool()>& condition) {
        return frames.pumpUntilReal(condition, 120000) >= 0;
    }

    // The base of the server's scenario, entered as the game enters it.
    void enterFromServer() {
        ASSERT_TRUE(mServer.scenario("war_base_collect.textproto"));
        bool answered = false;
        ASSERT_TRUE(gameAPI::context::request(gameAPI::context::Mode::Owner,
                                              [&](gameAPI::context::Result result, gameAPI::context::Mode,
                                                  const GSProtocol::Response*, const std::string& text) {
                                                  EXPECT_EQ(result, gameAPI::context::Result::OK) << text;
                                                  answered = true;
                                              }));
        ASSERT_TRUE(pumpUntil([&] { return answered; }));
        ASSERT_TRUE(gameAPI::context::switchToRequestedMode());
        ASSERT_NE(WarBase::get(), nullptr);
        TutorialLogic::get()->setCompleted(true);
    }

    // An hour of production ready in every generating building, on the
    // server's clock too so that its answers keep the time; what each holds
    // then, as protoc prints a map entry of the collection.
    std::vector<std::string> produceAnHour() {
        const int64_t later = GSProtocol::getServerTimeCurrent() + 3600;
        EXPECT_TRUE(mServer.setServerTime(later));
        GSProtocol::testing::setServerTime(later);
        vary::update(1.0f);
        std::vector<std::string> entries;
        for (Building* building : WarBase::get()->getAllBuildings()) {
            const auto* generating = dynamic_cast<war_base::api::GeneratingBuilding*>(building);
            if (!generating || generating->getGeneratedAmount() == 0)
                continue;
            std::string kind = gameAPI::resource::typeToString(generating->getResourceType());
            for (char& c : kind)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            entries.push_back("resources_by_building_ids { key: " + std::to_string(generating->getId()) +
                              " value { resource_type: " + kind +
                              " amount: " + std::to_string(generating->getGeneratedAmount()) + " } }");
        }
        return entries;
    }

    // Sends the pending actions; protoc's text of the last batch the server
    // received, on one line.
    std::string sentBatch() {
        gameAPI::protocol::flushUserActions();
        EXPECT_TRUE(pumpUntil([] { return gameAPI::protocol::testing::applyRequestsInFlight().empty(); }));
        std::vector<nlohmann::json> batches;
        for (const auto& record : mServer.records("protocol"))
            if (record["path"] == game_test::kApplyPath)
                batches.push_back(record);
        if (batches.size() <= mBatchesSeen)
            return {};
        mBatchesSeen = batches.size();
        const auto text = proto_test::Protoc::decode(
            "proto_vantor.ApplyOwnerActionRequest", "owner.proto",
            test_support::decodeBase64(batches.back()["message_b64"].get<std::string>()));
        EXPECT_TRUE(text.has_value());
        std::istringstream words(text.value_or(""));
        std::string line;
        for (std::string word; words >> word;)
            line += (line.empty() ? "" : " ") + word;
        return line;
    }
    static size_t countOf(const std::string& text, const std::string& part) {
        size_t count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
            ++count;
        return count;
    }

    CollectResourcesPopup* openPopup() {
        CollectResourcesPopup* popup =
            show<CollectResourcesPopup>(CollectResourcesPopup::getPageName(), Page::Params());
        runFrames(30);
        return popup;
    }

private:
    test_support::FixtureServer mServer;
    size_t mBatchesSeen = 0;
};

TEST_F(CollectAllLoopback, TheServerReceivesEveryBuildingsAmountOnAndOffTheBasePage) {
    ASSERT_NO_FATAL_FAILURE(enterFromServer());
    ASSERT_NE(open(), nullptr);
    setResource(Resource::Steel, 0);
    const std::vector<std::string> onPage = produceAnHour();
    ASSERT_FALSE(onPage.empty());
    CollectResourcesPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    popup->onBackButtonPressed();
    std::string batch = sentBatch();
    EXPECT_EQ(countOf(batch, "collect_all_resources {"), 1u) << batch;
    for (const std::string& entry : onPage)
        EXPECT_NE(batch.find(entry), std::string::npos) << entry << "\n" << batch;
    EXPECT_EQ(countOf(batch, "resources_by_building_ids {"), onPage.size()) << batch;
    runFrames(30);

    // Away from the war base page the model gives up its amounts itself.
    page_manager::gotoPage("CampaignPage", Page::Params());
    runFrames(40);
    ASSERT_EQ(war_base::ui::building_tool::getMapView(), nullptr);
    const std::vector<std::string> offPage = produceAnHour();
    ASSERT_FALSE(offPage.empty());
    popup = openPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(tap(named(popup, "Button")));
    batch = sentBatch();
    EXPECT_EQ(countOf(batch, "collect_all_resources {"), 1u) << batch;
    for (const std::string& entry : offPage)
        EXPECT_NE(batch.find(entry), std::string::npos) << entry << "\n" << batch;
    EXPECT_EQ(countOf(batch, "resources_by_building_ids {"), offPage.size()) << batch;
}

} // namespace
} // namespace main_loop_popups_test
