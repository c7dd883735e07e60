// The game context on the in-process transport: network settings from the
// remote config, results, modes, attacks, sessions and pushes.
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/battle_hooks.h"
#include "sources/Tools/VantorTimer.h"
#include "tests/support/game/context_fixture.h"

#include <memory>
#include <vector>

namespace {

using game_test::Outcome;
using gameAPI::context::Mode;
using gameAPI::context::Result;
using test_support::logs;
namespace context = gameAPI::context;

// Replaces remote config 0 with a "game" dictionary whose "network" holds
// `key` = `value`.
void setNetworkSetting(const char* key, int value) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict><key>game</key>"
        "<dict><key>network</key><dict><key>" +
        std::string(key) + "</key><integer>" + std::to_string(value) +
        "</integer></dict></dict></dict>\n</plist>\n";
    plist::Element* tree = plist::loadFromMemory(xml.data(), static_cast<unsigned>(xml.size()));
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(config::set(0, tree, nullptr));
}

class Context : public game_test::ContextTest {};

TEST_F(Context, NetworkSettingsTakeTheirRangesAndFallBack) {
    struct Row {
        const char* key;
        int value;
        int expected;
    };
    const Row rows[] = {
        {"timeout", 4, 15},
        {"timeout", 5, 5},
        {"timeout", 60, 60},
        {"timeout", 61, 15},
        {"request_retry_count", 5, 5},
        {"request_retry_count", 6, 0},
        {"request_queue_size", 4, 16},
        {"request_queue_size", 5, 5},
        {"request_queue_size", 32, 32},
        {"request_queue_size", 33, 16},
        {"request_queue_size", 50, 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + std::to_string(row.value));
        setNetworkSetting(row.key, row.value);
        beginSession();
        ASSERT_TRUE(context::request(Mode::Owner, {}));
        const GSProtocol::RequestHandle enter = started(game_test::kEnterPath);
        const GSProtocol::PendingRequest* pending = GSProtocol::impl::findRequest(enter);
        ASSERT_NE(pending, nullptr);
        const GSProtocol::Queue* queue = pending->queue;
        const int actual = std::string(row.key) == "timeout" ? queue->timeout
                           : std::string(row.key) == "request_retry_count"
                               ? queue->retryCount
                               : static_cast<int>(queue->capacity);
        EXPECT_EQ(actual, row.expected);
        EXPECT_FALSE(queue->concurrent);
        EXPECT_NE(context::getBgConcurrentQueue(), GS_QUEUE_INVALID);
        const bool tooLarge = std::string(row.key) == "request_queue_size" && row.value > 32;
        EXPECT_EQ(logs().count("\"request_queue_size\" " + std::to_string(row.value) + " is more than"),
                  tooLarge ? 1u : 0u);
        GSProtocol::cancelRequest(enter);
        context::stop();
        context::shutdown();
    }
}

// The fixture's timer queues are the game's: a popup of many ticking cards
// keeps more timers than a few dozen.
TEST_F(Context, TimerQueuesHoldAsManyTimersAsInTheGame) {
    std::vector<std::shared_ptr<Timer>> timers;
    for (int i = 0; i < 1000; ++i) {
        timers.push_back(VantorTimer::create(nullptr, true, "card", 1.0f));
        ASSERT_TRUE(timers.back()) << "global timer " << i;
    }
    for (int i = 0; i < 60; ++i) {
        timers.push_back(VantorTimer::createInQueue23(nullptr, true, "offer", 1.0f));
        ASSERT_TRUE(timers.back()) << "feature timer " << i;
    }
    for (const auto& timer : timers)
        timer->stop();
}

TEST_F(Context, ResultsOfResponses) {
    struct Row {
        int32_t errorCode;
        int32_t result;
        Result expected;
    };
    const Row rows[] = {
        {505, 0, Result::AppNeedUpdate},     {505, 3, Result::AppNeedUpdate},
        {503, 1, Result::ServerMaintenance}, {0, 0, Result::OK},
        {0, 1, Result::ServerError},         {0, 2, Result::OK},
        {0, 3, Result::NetworkError},        {0, 4, Result::NetworkTimeout},
        {0, 5, Result::UnknownError},
    };
    for (const Row& row : rows) {
        GSProtocol::Response response;
        response.errorCode = row.errorCode;
        response.result = row.result;
        EXPECT_EQ(context::resultFromResponse(&response), row.expected) << row.errorCode << " " << row.result;
    }
    EXPECT_EQ(context::resultFromResponse(nullptr), Result::UnknownError);

    EXPECT_STREQ(context::resultToString(Result::ContentDownloadError), "ContentDownloadError");
    logs().expectLog("Invalid ");
    EXPECT_STREQ(context::resultToString(Result(13)), "wtf?!");
    EXPECT_TRUE(logs().contains("value '13'"));
}

TEST_F(Context, AnAttackCallsBackAtOnceAndIsEnteredByTheSwitch) {
    beginSession();
    enterOwner();
    auto* campaign =
        static_cast<gameAPI::AttackingFeature*>(context::getFeatureByType(gameAPI::Feature::Type::Campaign));
    std::vector<Outcome> outcomes;
    ASSERT_TRUE(context::requestAttack(campaign, recorder(outcomes)));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, Result::OK);
    EXPECT_EQ(outcomes[0].mode, Mode::Attack);
    EXPECT_FALSE(outcomes[0].hadResponse);
    EXPECT_EQ(outcomes[0].text, "");
    EXPECT_EQ(context::getMode(), Mode::Owner);
    EXPECT_FALSE(gameAPI::protocol::isSessionActive());
    EXPECT_EQ(game_analytics::testing::reports().back().name, "start_attack_Campaign");

    EXPECT_TRUE(context::canSwitchToRequestedMode(Mode::Attack));
    EXPECT_FALSE(context::canSwitchToRequestedMode(Mode::Owner));
    logs().expectLog("Invalid mode");
    EXPECT_FALSE(context::canSwitchToRequestedMode(Mode::Num));
    EXPECT_TRUE(logs().contains("mode: 4"));

    ASSERT_TRUE(context::switchToRequestedMode());
    EXPECT_EQ(context::getMode(), Mode::Attack);
    EXPECT_EQ(battle::api::BattleContext::get()->getFeature(), campaign);
    EXPECT_EQ(game_test::recordings::callsOf("fillBattleContext").size(), 1u);
    EXPECT_TRUE(gameAPI::protocol::isSessionActive());

    EXPECT_TRUE(context::returnToOwnerMode());
    EXPECT_EQ(context::getMode(), Mode::Owner);
    EXPECT_EQ(battle::api::BattleContext::get()->getFeature(), nullptr);
}

TEST_F(Context, AnAttackIsRefusedWhileRequestingAndAFailedLoadLeavesNoContext) {
    beginSession();
    enterOwner();
    auto* spies =
        static_cast<gameAPI::AttackingFeature*>(context::getFeatureByType(gameAPI::Feature::Type::Spies));
    context::getFeatureByType(gameAPI::Feature::Type::Quests)->_markAsOutOfDate();
    ASSERT_TRUE(context::request(Mode::Owner, {}));
    std::vector<Outcome> outcomes;
    logs().expectLog("!isRequesting()");
    EXPECT_FALSE(context::requestAttack(spies, recorder(outcomes)));
    EXPECT_FALSE(context::returnToOwnerMode());
    EXPECT_FALSE(context::canSwitchToRequestedMode(Mode::Owner));
    EXPECT_FALSE(context::switchToRequestedMode());
    EXPECT_TRUE(outcomes.empty());
    context::stop();
    EXPECT_FALSE(context::isRequesting());
    // Its late end reaches nobody, and frees the queue for the next enter.
    GSProtocol::cancelRequest(started(game_test::kPartialUpdatePath));

    context::start();
    enterOwner();
    battle_hooks::install({[](gameAPI::AttackingFeature*) { return false; }, nullptr});
    spies = static_cast<gameAPI::AttackingFeature*>(context::getFeatureByType(gameAPI::Feature::Type::Spies));
    ASSERT_TRUE(context::requestAttack(spies, {}));
    EXPECT_FALSE(context::switchToRequestedMode());
    EXPECT_EQ(context::getMode(), Mode::Num);
    EXPECT_EQ(context::getRequestedMode(), Mode::Num);
}

TEST_F(Context, ReturningToTheOwnerModeInItKeepsTheSession) {
    beginSession();
    enterOwner();
    ASSERT_TRUE(gameAPI::protocol::isSessionActive());
    EXPECT_TRUE(context::returnToOwnerMode());
    EXPECT_TRUE(gameAPI::protocol::isSessionActive());
    EXPECT_EQ(context::getMode(), Mode::Owner);
}

TEST_F(Context, ABackgroundOfMoreThanAMinuteStartsANewSession) {
    beginSession();
    EXPECT_EQ(context::getSessionNumber(), 1);
    context::onResumed(60);
    EXPECT_EQ(context::getSessionNumber(), 1);
    // The virtual clock moves the server time on.
    for (int i = 0; i < 200; ++i)
        frame();
    const unsigned before = context::getSessionSeconds();
    EXPECT_GT(before, 0u);
    context::onResumed(61);
    EXPECT_EQ(context::getSessionNumber(), 2);
    EXPECT_LT(context::getSessionSeconds(), before);
}

TEST_F(Context, APushIsRecordedOnlyWithAnIdInALoadedContext) {
    beginSession();
    EXPECT_FALSE(context::onPushReceived("push-1"));
    enterOwner();
    EXPECT_FALSE(context::onPushReceived(""));
    EXPECT_FALSE(context::onPushReceived(nullptr));
    gameAPI::protocol::flushUserActions();
    EXPECT_EQ(started(game_test::kApplyPath), GS_HANDLE_INVALID) << "nothing was recorded";

    EXPECT_TRUE(context::onPushReceived("push-2"));
    gameAPI::protocol::flushUserActions();
    const GSProtocol::RequestHandle apply = started(game_test::kApplyPath);
    ASSERT_NE(apply, GS_HANDLE_INVALID);
    proto_vantor::ApplyOwnerActionRequest batch;
    ASSERT_TRUE(batch.ParseFromString(messageOf(apply)));
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(batch.actions(0).uncategorized_actions().receive_ngrow_push().push_id(), "push-2");
}

} // namespace
