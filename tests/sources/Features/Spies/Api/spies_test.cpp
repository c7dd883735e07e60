#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/spies.pb.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Features/Spies/Api/Spies.h"
#include "sources/Tools/api_tools.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/battle_driver.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/event_sink.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace spies_test {
namespace {

using gameAPI::BattleResult;
using spies::api::Spies;
using test_support::checkReport;
using test_support::logs;

constexpr const char* kGetSpiesPath = "/proto_gs_api/spies/get_spies";
// The fixture envelope's server time.
constexpr int64_t kNow = 1700000000;
constexpr unsigned kModesSpiesConfig = 37;

proto_vantor::OwnerEnterResponse spiesOwner() {
    return game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("spies_wave.textproto");
}

class SpiesTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installConfigText(kModesSpiesConfig, "<key>spy_spawn_delay</key><string>1h</string>");
        campaign::api::Campaign::registerFeature();
        Spies::registerFeature();
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) { collected.push_back(reward); });
        ASSERT_NO_FATAL_FAILURE(beginSession());
    }
    void TearDown() override {
        sink.reset();
        gameAPI::context::stop();
        gameAPI::Reward::setCollector(nullptr);
        Spies::registerFeature(false);
        campaign::api::Campaign::registerFeature(false);
        ContextTest::TearDown();
    }

    void enter(const proto_vantor::OwnerEnterResponse& owner = spiesOwner()) {
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        ASSERT_NE(spies(), nullptr);
        ASSERT_EQ(api_tools::getServerTime(), kNow);
        game_test::takePendingBatch();
        sink = std::make_unique<game_test::EventSink>(
            std::initializer_list<game_event::Id>{game_event::Id::SpiesLoaded, game_event::Id::SpiesChanged});
    }

    static Spies* spies() { return Spies::get(); }

    // Moves the clock on by `seconds`, then a little more than a second of
    // frames lets the whole-second timers look at it.
    void runFor(double seconds) {
        frames.advance(seconds);
        for (int i = 0; i < 70; ++i)
            frame();
    }

    size_t spiesRequests() {
        size_t count = 0;
        for (GSProtocol::RequestHandle request : transport().running)
            count += pathOf(request) == kGetSpiesPath ? 1 : 0;
        return count;
    }

    std::vector<gameAPI::Reward> collected;
    std::unique_ptr<game_test::EventSink> sink;
};

TEST_F(SpiesTest, LoadsTheWaveInTheServersOrder) {
    ASSERT_NO_FATAL_FAILURE(enter());
    const auto& wave = spies()->getSpies();
    ASSERT_EQ(wave.size(), 5u);
    EXPECT_EQ(wave[1]->getIndex(), 1u);
    EXPECT_TRUE(wave[1]->isDefeated());
    EXPECT_EQ(wave[2]->getSecondsLeft(), 0u);
    EXPECT_EQ(wave[3]->getSecondsLeft(), 600u);
    EXPECT_EQ(wave[3]->getSquad().equippedUnits().size(), 2u);
    EXPECT_EQ(spies()->getPartialUpdateFeature(), proto_vantor::SPIES);
}

TEST_F(SpiesTest, ReloadsOnceWhenTheSpawnDelayHasPassed) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // The wave came at now - 1000: the next comes 2600 s from now.
    runFor(2597);
    EXPECT_EQ(spiesRequests(), 0u);
    EXPECT_EQ(spies()->getSpies().size(), 5u);
    runFor(3);
    EXPECT_EQ(spiesRequests(), 1u);
    EXPECT_TRUE(spies()->getSpies().empty());
    spies()->reload();
    frame();
    EXPECT_EQ(spiesRequests(), 1u);

    proto_vantor::Spies wave;
    wave.set_available_since(static_cast<uint32_t>(api_tools::getServerTime()));
    *wave.add_spies() = spiesOwner().spies().spies(0);
    sink->takeEngine();
    answer(started(kGetSpiesPath), wave);
    frame();
    EXPECT_EQ(spies()->getSpies().size(), 1u);
    EXPECT_EQ(sink->count(game_event::Id::SpiesLoaded), 1u);
    spies()->reload();
    EXPECT_EQ(sink->count(game_event::Id::SpiesChanged), 1u);
    EXPECT_NE(started(kGetSpiesPath), GS_HANDLE_INVALID);
}

TEST_F(SpiesTest, ArmsNoReloadForASpawnTimeAlreadyPassed) {
    proto_vantor::OwnerEnterResponse owner = spiesOwner();
    owner.mutable_spies()->set_available_since(static_cast<uint32_t>(kNow - 3600));
    ASSERT_NO_FATAL_FAILURE(enter(owner));
    runFor(10000);
    EXPECT_EQ(spiesRequests(), 0u);
    EXPECT_EQ(spies()->getSpies().size(), 5u);
}

TEST_F(SpiesTest, ASpawnDelayOfZeroIsReportedAndArmsNoReload) {
    const std::string check = checkReport("time > 0");
    logs().expectLog(check);
    game_test::installConfigText(kModesSpiesConfig, "");
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(logs().count(check), 1u);
    runFor(10000);
    EXPECT_EQ(spiesRequests(), 0u);
}

TEST_F(SpiesTest, TellsWhetherASpyCanBeAttacked) {
    const auto wave = [](std::initializer_list<int> kept) {
        proto_vantor::OwnerEnterResponse owner = spiesOwner();
        proto_vantor::Spies* spies = owner.mutable_spies();
        proto_vantor::Spies picked;
        picked.set_available_since(spies->available_since());
        for (int index : kept)
            *picked.add_spies() = spies->spies(index);
        *spies = picked;
        return owner;
    };
    const std::pair<proto_vantor::OwnerEnterResponse, bool> cases[] = {{wave({}), false},
                                                                       {wave({1}), false},
                                                                       {wave({2}), false},
                                                                       {wave({1, 2}), false},
                                                                       {wave({2, 3}), true}};
    ASSERT_NO_FATAL_FAILURE(enter());
    for (const auto& [owner, available] : cases) {
        // A session enters once: the waves load into features of their own.
        Spies loaded;
        ASSERT_TRUE(loaded.load(owner));
        EXPECT_EQ(loaded.hasAvailableSpy(), available) << owner.spies().spies_size();
    }
}

TEST_F(SpiesTest, AWonSpyBattleUsesTheCampaignsFormationAndPaysTheSpy) {
    ASSERT_NO_FATAL_FAILURE(enter());
    spies()->setCurrentSpyIndex(3);
    const game_test::PlayedBattle battle =
        game_test::playBattle(*spies(), game_test::finishOf(BattleResult::Win), {{1, 9}});
    EXPECT_EQ(battle.context.ownerSquad.getFormation().getUnits(),
              campaign::api::Campaign::get()->getFormation().getUnits());
    EXPECT_EQ(battle.context.country, gameAPI::Country(1));
    EXPECT_EQ(battle.context.enemySquad.equippedUnits().size(), 2u);
    EXPECT_EQ(battle.debriefing.reward.getResources().getAmount(gameAPI::resource::Type::Gold), 80u);
    EXPECT_EQ(battle.debriefing.questEventTypes.size(), 16u);
    EXPECT_TRUE(spies()->getSpies()[3]->isDefeated());
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].getResources().getAmount(gameAPI::resource::Type::Gold), 80u);
    EXPECT_EQ(sink->takeQuests(), (std::vector<game_test::EventSink::Record>{{66, 1}}));
    const std::vector<std::string> actions = game_test::takeActionTexts();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0], "18.1 spies_info { spy_index: 3 }");
    EXPECT_EQ(actions[1].rfind("18.2 result: 1", 0), 0u) << actions[1];
}

TEST_F(SpiesTest, ALostSpyBattleOnlyReportsItsEnd) {
    ASSERT_NO_FATAL_FAILURE(enter());
    spies()->setCurrentSpyIndex(0);
    const game_test::PlayedBattle battle =
        game_test::playBattle(*spies(), game_test::finishOf(BattleResult::Lose));
    EXPECT_TRUE(battle.debriefing.reward.isEmpty());
    EXPECT_FALSE(spies()->getSpies()[0]->isDefeated());
    EXPECT_TRUE(collected.empty());
    EXPECT_TRUE(sink->takeQuests().empty());
    const std::vector<std::string> actions = game_test::takeActionTexts();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[1], "18.2 result: 2 player_unit_states { } enemy_unit_states { }");
}

TEST_F(SpiesTest, MarksTheAttackedSpyInTheSave) {
    ASSERT_NO_FATAL_FAILURE(enter());
    spies()->setCurrentSpyIndex(2);
    spies()->saveFormation({}, {});
    EXPECT_TRUE(spies()->getSavedData("", "SPY_SAVE_ATTACKED_987_2").getBool(false));
    EXPECT_FALSE(spies()->getSavedData("", "SPY_SAVE_ATTACKED_1700007200_0").isValid());
}

TEST_F(SpiesTest, AnIndexPastTheWaveIsReportedByEveryBattleStep) {
    const std::string check = checkReport("mCurrentSpyIndex < mSpies.size()");
    logs().expectLog(check);
    ASSERT_NO_FATAL_FAILURE(enter());
    spies()->setCurrentSpyIndex(5);
    const game_test::PlayedBattle battle =
        game_test::playBattle(*spies(), game_test::finishOf(BattleResult::Win));
    EXPECT_EQ(logs().count(check), 4u);
    EXPECT_TRUE(battle.context.enemySquad.equippedUnits().empty());
    EXPECT_TRUE(battle.debriefing.reward.isEmpty());
    EXPECT_TRUE(collected.empty());
    // Both reports went out before the checks.
    const std::vector<std::string> actions = game_test::takeActionTexts();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0], "18.1 spies_info { spy_index: 5 }");
}

TEST_F(SpiesTest, TellsWhenASpysTimeRunsOut) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // Spy 2's time passed long ago: its timer fires on the first tick.
    runFor(0);
    EXPECT_EQ(sink->count(game_event::Id::SpiesChanged), 1u);
    // Each run adds a little more than a second of frames.
    runFor(595);
    EXPECT_EQ(sink->count(game_event::Id::SpiesChanged), 1u);
    runFor(5);
    // Spies 3 and 4 end at now + 600.
    EXPECT_EQ(sink->count(game_event::Id::SpiesChanged), 3u);
}

TEST_F(SpiesTest, WithoutTheMainCampaignABattleIsReportedAndLeftUnprepared) {
    const std::string check = checkReport("campaign != nullptr");
    logs().expectLog(check);
    campaign::api::Campaign::registerFeature(false);
    ASSERT_NO_FATAL_FAILURE(enter());
    battle::api::AttackContext context;
    spies()->fillBattleContext(context);
    EXPECT_EQ(logs().count(check), 1u);
    EXPECT_TRUE(context.enemySquad.equippedUnits().empty());
}

TEST_F(SpiesTest, ListsTheCampaignsQuestEvents) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(spies()->getSpecialIds(),
              (std::vector<int32_t>{7, 14, 15, 60, 64, 65, 62, 63, 50, 51, 48, 49, 59, 61, 66, 143}));
}

} // namespace
} // namespace spies_test
