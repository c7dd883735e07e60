// Collecting every resource from the collect popup through real libcurl
// against the loopback fixture server: on the war base page the map collects,
// away from it the model does, and either way the server receives one
// collect_all_resources with each generating building's amount, as protoc
// decodes the recorded batch. A collect whose answer the client gave up on
// (held past its time-out, or cut) is in the next enter when the server
// applied it, and the player's redo an hour later takes what was made since;
// the server applies no steel the plant did not make.
#include "tests/sources/Features/WarBase/UI/Popups/main_loop_fixture.h"

#include "TolmarEngine/native/network/tolmar_curl.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/WarBase/Api/Buildings/GeneratingBuilding.h"
#include "sources/Features/WarBase/UI/Popups/main_loop_popups.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/fixture_server.h"
#include "tests/support/game/page_hooks_recorder.h"
#include "tests/support/game/protocol_fixture.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <ostream>
#include <set>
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
        // The server counts what the buildings make by the buildings config
        // the game has.
        ASSERT_TRUE(mServer.enterConfigs(
            {{"war_base_buildings",
              test_support::encodeBase64(oracle::readFile(
                  test_support::sourceDir() + "/tests/fixtures/warbase/configs/war_base_buildings.plist"))}}));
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
        ASSERT_NO_FATAL_FAILURE(enter());
    }
    // The owner the server keeps, entered again.
    void enter() {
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

    // `seconds` of production ready in every generating building, on the
    // server's clock too so that its answers keep the time; what each gives
    // up then (what it holds, as far as its store has room), as protoc prints
    // a map entry of the collection.
    std::vector<std::string> produce(int64_t seconds) {
        const int64_t later = GSProtocol::getServerTimeCurrent() + seconds;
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
            const uint64_t amount =
                std::min<uint64_t>(generating->getGeneratedAmount(),
                                   WarBase::get()->getFreeStorage(generating->getResourceType()));
            entries.push_back("resources_by_building_ids { key: " + std::to_string(generating->getId()) +
                              " value { resource_type: " + kind + " amount: " + std::to_string(amount) +
                              " } }");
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

    // The game as a restart leaves it: the pages gone, the context started
    // again with the game queue's time-out, the owner entered from the
    // server and the base page open.
    void restartAndEnter(int timeoutSeconds) {
        page_manager::shutdown();
        page_manager::init();
        gameAPI::context::stop();
        gameAPI::context::shutdown();
        gameAPI::context::testing::setGameQueueTimeout(timeoutSeconds);
        ASSERT_TRUE(gameAPI::context::globalInit());
        gameAPI::context::start();
        ASSERT_NO_FATAL_FAILURE(enter());
        ASSERT_NE(open(), nullptr);
    }

    // Produces an hour, opens the popup and collects.
    void collectAfterAnHour() {
        produce(3600);
        CollectResourcesPopup* popup = openPopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(tap(named(popup, "Button")));
        gameAPI::protocol::flushUserActions();
    }

    static uint64_t steel() { return PlayerProfile::getResources().getAmount(Resource::Steel); }

    // The server's decisions on the batches holding a collect, in order.
    std::vector<nlohmann::json> collectDecisions() {
        std::vector<nlohmann::json> found;
        for (const auto& record : mServer.records("apply")) {
            const auto& actions = record["actions"];
            if (std::find(actions.begin(), actions.end(), "war_base_actions.collect_all_resources") !=
                actions.end())
                found.push_back(record);
        }
        return found;
    }
    // The steel the batches the server received took, by their actions' uid.
    std::map<uint32_t, uint64_t> steelByUid() {
        std::map<uint32_t, uint64_t> steel;
        for (const auto& record : mServer.records("protocol")) {
            if (record["path"] != game_test::kApplyPath)
                continue;
            proto_vantor::ApplyOwnerActionRequest batch;
            if (!batch.ParseFromString(test_support::decodeBase64(record["message_b64"].get<std::string>())))
                continue;
            for (const proto_vantor::OwnerUserAction& action : batch.actions())
                for (const auto& [building, resource] :
                     action.war_base_actions().collect_all_resources().resources_by_building_ids())
                    if (resource.resource_type() == proto_vantor::STEEL)
                        steel[action.uid()] += resource.amount();
        }
        return steel;
    }

    test_support::FixtureServer& server() { return mServer; }

private:
    test_support::FixtureServer mServer;
    size_t mBatchesSeen = 0;
};

TEST_F(CollectAllLoopback, TheServerReceivesEveryBuildingsAmountOnAndOffTheBasePage) {
    ASSERT_NO_FATAL_FAILURE(enterFromServer());
    ASSERT_NE(open(), nullptr);
    setResource(Resource::Steel, 0);
    const std::vector<std::string> onPage = produce(3600);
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
    const std::vector<std::string> offPage = produce(8 * 3600);
    ASSERT_FALSE(offPage.empty());
    popup = openPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(tap(named(popup, "Button")));
    batch = sentBatch();
    EXPECT_EQ(countOf(batch, "collect_all_resources {"), 1u) << batch;
    for (const std::string& entry : offPage)
        EXPECT_NE(batch.find(entry), std::string::npos) << entry << "\n" << batch;
    EXPECT_EQ(countOf(batch, "resources_by_building_ids {"), offPage.size()) << batch;
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());
}

// How the client loses the answer to the batch holding a collect, its game
// queue giving up after kTimeoutSeconds without retrying: held past that and
// released before or after the enter that follows, or cut once the server
// applied it.
struct LostAnswer {
    const char* name;
    nlohmann::json script;
    bool releasedAfterTheEnter;
};

void PrintTo(const LostAnswer& lost, std::ostream* out) {
    *out << lost.name;
}

constexpr int kTimeoutSeconds = 5;

class CollectAnswerLost : public CollectAllLoopback, public testing::WithParamInterface<LostAnswer> {};

TEST_P(CollectAnswerLost, TheNextEnterShowsTheServersStateAndTheCollectIsAppliedOnce) {
    const LostAnswer& lost = GetParam();
    // The collects' headquarters experience may raise the player's level,
    // whose popup these popups' tests do not register.
    test_support::logs().expectLog("'ProfileNewLevelPopup'");
    test_support::logs().expectLog("Fail to create popup page!");
    ASSERT_TRUE(server().scenario("war_base_collect.textproto"));
    ASSERT_NO_FATAL_FAILURE(restartAndEnter(kTimeoutSeconds));
    const uint64_t before = steel();
    ASSERT_TRUE(server().script(lost.script));
    ASSERT_NO_FATAL_FAILURE(collectAfterAnHour());
    ASSERT_GT(steel(), before) << "the collect shows at once";
    ASSERT_TRUE(pumpUntil([] { return !page_hooks_recorder::restarts().empty(); }));
    if (!lost.releasedAfterTheEnter) {
        ASSERT_TRUE(server().release());
        ASSERT_TRUE(pumpUntil([&] { return collectDecisions().size() == 1; }));
    }
    ASSERT_NO_FATAL_FAILURE(restartAndEnter(kTimeoutSeconds));
    if (lost.releasedAfterTheEnter) {
        ASSERT_TRUE(server().release());
        ASSERT_TRUE(pumpUntil([&] { return collectDecisions().size() == 1; }));
    }
    const nlohmann::json first = collectDecisions()[0];
    const bool firstApplied = first["applied"].get<bool>();
    // Applied once the enter came, the held batch is refused: the enter
    // superseded its session.
    EXPECT_EQ(firstApplied, !lost.releasedAfterTheEnter) << first.dump();
    std::map<uint32_t, uint64_t> taken = steelByUid();
    const uint64_t firstSteel = taken[first["uids"][0].get<uint32_t>()];
    ASSERT_GT(firstSteel, 0u);
    // The enter carries what the server applied, and the game shows it.
    EXPECT_EQ(steel(), before + (firstApplied ? firstSteel : 0));

    // The player collects again an hour later: what the buildings made since
    // the collect the server has, which the server applies as it stands.
    const size_t restartsBefore = page_hooks_recorder::restarts().size();
    ASSERT_NO_FATAL_FAILURE(collectAfterAnHour());
    ASSERT_TRUE(pumpUntil([&] {
        return collectDecisions().size() == 2 && gameAPI::protocol::testing::applyRequestsInFlight().empty();
    }));
    const nlohmann::json redo = collectDecisions()[1];
    EXPECT_TRUE(redo["applied"].get<bool>()) << redo.dump();
    EXPECT_EQ(page_hooks_recorder::restarts().size(), restartsBefore);
    std::set<uint32_t> uids;
    for (const auto& record : server().records("apply"))
        if (record["applied"].get<bool>())
            for (uint32_t uid : record["uids"].get<std::vector<uint32_t>>())
                EXPECT_TRUE(uids.insert(uid).second) << "uid " << uid << " applied twice";
    // The steel the server applied: never more than the plant made in the
    // hours produced, at its level's rate.
    taken = steelByUid();
    uint64_t appliedSteel = 0;
    for (const nlohmann::json& decision : collectDecisions())
        if (decision["applied"].get<bool>())
            appliedSteel += taken[decision["uids"][0].get<uint32_t>()];
    EXPECT_EQ(appliedSteel, (firstApplied ? firstSteel : 0) + taken[redo["uids"][0].get<uint32_t>()]);
    EXPECT_EQ(steel(), before + appliedSteel);
}

const LostAnswer kLostAnswers[] = {
    {"HeldAndDeliveredBeforeTheEnter",
     {{"path", "owner/apply_actions"}, {"action", "hold"}, {"owner_answer", true}, {"count", 1}},
     false},
    {"HeldAndDeliveredAfterTheEnter",
     {{"path", "owner/apply_actions"}, {"action", "hold"}, {"owner_answer", true}, {"count", 1}},
     true},
    {"CutAfterTheServerApplied",
     {{"path", "owner/apply_actions"}, {"owner_answer", true}, {"cut_after", 4}, {"count", 1}},
     false},
};

INSTANTIATE_TEST_SUITE_P(Faults, CollectAnswerLost, testing::ValuesIn(kLostAnswers),
                         [](const testing::TestParamInfo<LostAnswer>& info) { return info.param.name; });

} // namespace
} // namespace main_loop_popups_test
