// The single arena tournament on the virtual clock: the active field round
// by round, the choice's clock and bonus, victories and defeats, pause,
// closing rounds (a lone player too), listeners, the final reward, the
// enemies' random and battled results, and what the player save keeps.
#include "TolmarEngine/native/math/math_common.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/TournamentsLogic/Api/ChampionsTournamentsLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/saved_data.h"
#include "tests/support/game/wrapper_harness.h"
#include "tests/sources/Features/Arenas/SingleArena/Api/scripted_simulation.h"
#include "tests/sources/Features/Arenas/SingleArena/Api/tournament_fixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace {

using single_arena::api::SingleArenaTournament;
using single_arena_test::draws;
using single_arena_test::furtherDraws;
using single_arena_test::SingleArenaTournamentTest;
using State = SingleArenaTournament::SingleArenaState;
using test_support::checkReport;
using test_support::logs;

struct Recorder : SingleArenaTournament::Listener, gameAPI::QuestEvent::Listener, event::SmartListener {
    Recorder() {
        gameAPI::QuestEvent::addListener(this);
        regEvent<game_event::Id::ChampionsPointsOfArenaPlace>(
            [this](unsigned points) { log.push_back("240 " + std::to_string(points)); });
    }
    ~Recorder() override { gameAPI::QuestEvent::removeListener(this); }
    void onStateChanged(State state) override { log.push_back("state " + std::to_string(int(state))); }
    void onRoundFinished() override { log.push_back("round"); }
    void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t) override {
        log.push_back("quest " + std::to_string(static_cast<uint32_t>(type)) + " " + std::to_string(value));
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

TEST_F(SingleArenaTournamentTest, TheActiveFieldShrinksByTheRemovalsWithinItsSize) {
    const struct {
        uint32_t round;
        int removed;
        uint32_t active;
    } cases[] = {
        {1, 2, 10},
        {2, 2, 8},
        {3, 2, 6},
        {4, 2, 4},
        {5, 2, 2},
        {6, 2, 2},
        // Round 0 and removals past the field stay within it.
        {0, 2, 10},
        {5, 3, 0},
        {3, 7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.round) + " " + std::to_string(c.removed));
        game_test::setConfigInt(single_arena::api::SingleArenaSettings::kConfig, "",
                                "enemies_removed_by_round", c.removed);
        load(false, c.round, 100);
        EXPECT_EQ(tournament->getActivePlayers().size(), c.active);
        EXPECT_EQ(tournament->getPlayersCount(), 10u);
        EXPECT_EQ(tournament->getFinalistsCount(), 0u) << "10 less 5 removals, not below 0";
    }
    game_test::setConfigInt(single_arena::api::SingleArenaSettings::kConfig, "", "enemies_removed_by_round",
                            1);
    load(false, 2, 100);
    EXPECT_EQ(tournament->getFinalistsCount(), 5u);
}

TEST_F(SingleArenaTournamentTest, ALoadPlacesByPointsThenPowerAndFinishesAPlayerBelowTheCut) {
    load(false, 3, 100);
    EXPECT_EQ(tournament->getState(), State::Inactive) << "a load alone starts no round";
    EXPECT_EQ(tournament->getOwnPlayerIndex(), 0u);
    EXPECT_EQ(tournament->getPlayer(0).getArenaPoints(), 100u);
    for (uint32_t i = 1; i + 1 < tournament->getPlayersCount(); ++i)
        EXPECT_GE(tournament->getPlayer(int(i)).getArenaPoints(),
                  tournament->getPlayer(int(i + 1)).getArenaPoints());
    EXPECT_TRUE(tournament->getPlayer(9).isOut());
    EXPECT_FALSE(tournament->getPlayer(5).isOut());
    EXPECT_EQ(tournament->getCountry(), 2u) << "the scripted draw";

    // Two enemies of equal points: the stronger first.
    arena.mutable_arena_enemies(1)->set_arena_points(70);
    arena.mutable_arena_enemies(2)->set_arena_points(70);
    load(false, 3, 10);
    ASSERT_EQ(tournament->getPlayer(0).getArenaPoints(), 70u);
    EXPECT_GE(tournament->getPlayer(0).getPower(), tournament->getPlayer(1).getPower());
    EXPECT_EQ(tournament->getState(), State::Finished) << "own points are the lowest";
    EXPECT_TRUE(tournament->getPlayer(int(tournament->getOwnPlayerIndex())).isOut());

    const std::string low = checkReport("!\"(int)index\" \" less than \" \"0\"");
    logs().expectLog(low);
    EXPECT_STREQ(tournament->getPlayer(-1).getId(), "");
    EXPECT_EQ(logs().count(low), 1u);
}

// The config's field is nine enemies, three of them premium at most: an
// answer of 300 enemies without a level enters as twelve, with one report
// for the size and one for the levels.
TEST_F(SingleArenaTournamentTest, AnOversizedAnswerIsCutToTheFieldWithOneReportOfEachKind) {
    const proto_vantor::ArenaEnemy model = arena.arena_enemies(0);
    arena.clear_arena_enemies();
    for (int i = 0; i < 300; ++i) {
        proto_vantor::ArenaEnemy* enemy = arena.add_arena_enemies();
        *enemy = model;
        enemy->set_player_id("e-" + std::to_string(i));
        enemy->set_level(0);
    }
    const std::string size =
        checkReport("!\"message.arena_enemies_size()\" \" greater than \" \"maxEnemies\"");
    const std::string level = checkReport("!\"Fail to \" \"info.level() != 0u\"\" !!!\"");
    logs().expectLog(size);
    const size_t levels = logs().count(level);
    load(false, 1, 10);
    EXPECT_EQ(tournament->getPlayersCount(), 13u);
    EXPECT_EQ(logs().count(size), 1u);
    EXPECT_EQ(logs().count(level), levels + 1);
}

TEST_F(SingleArenaTournamentTest, TheChoiceStaysOpenThreeSecondsPastItsTimeThenTheRoundCloses) {
    Recorder recorder;
    tournament->addListener(&recorder);
    scriptEnemies();
    load(true, 1, 100);
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"state 0", "state 1", "quest 70 1"}));
    EXPECT_EQ(tournament->getSelectEnemyTimeLeft(), 33);
    EXPECT_EQ(tournament->getPlayer(1).endTimestamp(), tournament->getRoundStartTimestamp() + kEnemyEnd);

    runFor(32);
    EXPECT_EQ(tournament->getState(), State::SelectEnemy);
    runFor(2);
    EXPECT_EQ(tournament->getState(), State::WaitEnemies);
    EXPECT_EQ(tournament->getPointsForRound(), 0u) << "no choice, no points";
    runFor(16);
    EXPECT_EQ(tournament->getRound(), 2u);
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"state 2", "state 1", "round"}));

    // The saved standings, read by protoc from the bytes the frames sent.
    const auto& sent = gameAPI::protocol::testing::applyRequestsInFlight();
    ASSERT_FALSE(sent.empty());
    const auto text = proto_test::Protoc::decode("proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                                                 gs_test::sentEnvelope(sent.back()).serialized_message());
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("save_single_arena_state"), std::string::npos) << *text;
    for (const auto& enemy : arena.arena_enemies())
        EXPECT_NE(text->find("key: \"" + enemy.player_id() +
                             "\"\n        value: " + std::to_string(enemy.arena_points() + kEnemyPoints)),
                  std::string::npos)
            << enemy.player_id() << "\n"
            << *text;
    EXPECT_NE(text->find(std::string("key: \"") + PlayerProfile::get().getAccount().getAccountId().data() +
                         "\"\n        value: 100"),
              std::string::npos)
        << "no choice, no points";
    tournament->removeListener(&recorder);
}

TEST_F(SingleArenaTournamentTest, TheSelectBonusFallsWithTheTimeSpentDownToItsFloor) {
    const struct {
        double wait;
        uint32_t bonus;
    } cases[] = {{0, 30}, {13, 15}, {28, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait);
        scriptEnemies();
        load(true, 1, 0);
        frames.advance(c.wait);
        tournament->setEnemyIndex(enemyIndex(true));
        EXPECT_EQ(tournament->getBattlePoints(), c.bonus);
        EXPECT_EQ(tournament->getPointsForRound(), c.bonus);
    }
}

// A config below zero gives no points rather than a wrapped count.
TEST_F(SingleArenaTournamentTest, ANegativeBonusConfigGivesNoPoints) {
    game_test::setConfigJson(
        single_arena::api::SingleArenaSettings::kConfig, "", "battles",
        R"([{"time_for_select_enemy": 30, "max_bonus_points": -50, "min_bonus_points": -10}])");
    scriptEnemies();
    load(true, 1, 0);
    tournament->setEnemyIndex(enemyIndex(true));
    EXPECT_EQ(tournament->getBattlePoints(), 0u);
    EXPECT_EQ(tournament->getPointsForRound(), 0u);
}

// "battle_time" of the "battle" config, 90 s without it.
TEST_F(SingleArenaTournamentTest, ABattleThatNeverReportsEndsWithItsAllowedTime) {
    scriptEnemies();
    load(true, 1, 100);
    tournament->setEnemyIndex(enemyIndex(false));
    runFor(60);
    EXPECT_EQ(tournament->getState(), State::WaitEnemies);
    EXPECT_EQ(tournament->getRound(), 1u) << "the own battle still runs";
    runFor(30);
    EXPECT_EQ(tournament->getRound(), 2u);
    EXPECT_EQ(tournament->getPlayer(int(tournament->getOwnPlayerIndex())).getArenaPoints(), 100u + 30u)
        << "the select bonus alone";
}

TEST_F(SingleArenaTournamentTest, AVictoryAddsItsPointsAndADefeatKeepsTheBonus) {
    scriptEnemies();
    load(true, 1, 52);
    ASSERT_EQ(tournament->getOwnPlayerIndex(), 2u);
    tournament->setEnemyIndex(enemyIndex(true));
    ASSERT_EQ(tournament->getBattlePoints(), 30u);
    tournament->onBattleFinished(outcome(gameAPI::BattleResult::Win, 41));
    // 100 - trunc(0.5 * 41) above the player.
    EXPECT_EQ(tournament->getPointsForRound(), 30u + 80u);
    EXPECT_EQ(tournament->getBattlePointsPreview(41, false), 80u);
    EXPECT_FALSE(tournament->canAttack(enemyIndex(true)));
    proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    const auto& finish = batch.actions(0).single_arena_actions().single_arena_attack_finish();
    EXPECT_EQ(finish.single_arena_info().arena_points(), 110u + 52u);
    EXPECT_EQ(finish.single_arena_info().player_id(), tournament->getPlayer(0).getId());

    load(true, 1, 52);
    const uint32_t below = enemyIndex(false);
    tournament->setEnemyIndex(below);
    tournament->onBattleFinished(outcome(gameAPI::BattleResult::Lose, 10));
    EXPECT_EQ(tournament->getPointsForRound(), 30u);
    EXPECT_EQ(tournament->getPlayer(int(below)).getBattleResult(), 2u);
    EXPECT_FALSE(tournament->canAttack(below));
    EXPECT_EQ(game_test::takePendingBatch().actions_size(), 0) << "a defeat records nothing";
    const nlohmann::json saved = game_test::savedFeatureData("SingleArena")["ARENA_SINGLE"];
    EXPECT_EQ(saved["BATTLED_ENEMIES_UID"], nlohmann::json::array({tournament->getPlayer(int(below)).getId()}));
    EXPECT_EQ(saved["BATTLED_ENEMIES_RESULT"], nlohmann::json::array({0}));
}

TEST_F(SingleArenaTournamentTest, PauseShiftsTheRoundStartAndTheEnemiesEnds) {
    scriptEnemies();
    load(true, 1, 0);
    const int64_t start = tournament->getRoundStartTimestamp();
    const int64_t end = tournament->getPlayer(0).endTimestamp();
    frames.advance(10);
    tournament->pause();
    frames.advance(100);
    EXPECT_EQ(tournament->getSelectEnemyTimeLeft(), 23) << "paused time does not count";
    runFor(0);
    EXPECT_EQ(tournament->getState(), State::SelectEnemy);
    tournament->resume();
    EXPECT_EQ(tournament->getRoundStartTimestamp(), start + 100);
    EXPECT_EQ(tournament->getPlayer(0).endTimestamp(), end + 100);
    EXPECT_EQ(tournament->getSelectEnemyTimeLeft(), 23);
    EXPECT_EQ(tournament->getPlayer(int(tournament->getOwnPlayerIndex())).endTimestamp(), 0);
}

TEST_F(SingleArenaTournamentTest, APlayerAloneClosesEveryRoundAndFinishesFirst) {
    arena.clear_arena_enemies();
    Recorder recorder;
    tournament->addListener(&recorder);
    load(true, 1, 0);
    runFor(34);
    runFor(1);
    EXPECT_EQ(recorder.take(),
              (std::vector<std::string>{"state 0", "state 1", "quest 70 1", "state 2", "state 3", "round"}));
    tournament->removeListener(&recorder);
    EXPECT_EQ(tournament->getState(), State::Finished);
    EXPECT_EQ(tournament->getOwnPlayerIndex(), 0u);
}

TEST_F(SingleArenaTournamentTest, AListenerLeavingInItsCallSkipsNobody) {
    struct Leaving : Recorder {
        SingleArenaTournament* from = nullptr;
        void onStateChanged(State state) override {
            Recorder::onStateChanged(state);
            from->removeListener(this);
        }
    };
    Leaving first;
    first.from = tournament;
    Recorder second, third;
    tournament->addListener(&first);
    tournament->addListener(&second);
    tournament->addListener(&third);
    const std::string twice = checkReport("!\"Fail to \" \"it == mListeners.end()\"\" !!!\"");
    logs().expectLog(twice);
    tournament->addListener(&second);
    EXPECT_EQ(logs().count(twice), 1u);

    tournament->setState(State::Finished);
    EXPECT_EQ(first.take(), std::vector<std::string>{"state 3"});
    EXPECT_EQ(second.take(), std::vector<std::string>{"state 3"});
    EXPECT_EQ(third.take(), std::vector<std::string>{"state 3"});
    tournament->setState(State::Inactive);
    EXPECT_TRUE(first.take().empty());
    EXPECT_EQ(second.take(), std::vector<std::string>{"state 0"});
    EXPECT_EQ(third.take(), std::vector<std::string>{"state 0"});
    tournament->removeListener(&second);
    tournament->removeListener(&third);
}

TEST_F(SingleArenaTournamentTest, FinishingPaysThePlaceAndTellsTheChampionsTournament) {
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
        19, "<key>points_by_place</key><dict><key>1</key><integer>12</integer><key>3</key><integer>0</integer>"
            "<key>10</key><integer>0</integer></dict>"));
    std::vector<gameAPI::Reward> collected;
    gameAPI::Reward::setCollector([&](const gameAPI::Reward& reward) { collected.push_back(reward); });
    const struct {
        uint32_t ownPoints;
        uint32_t place;
        std::vector<std::string> heard;
    } cases[] = {
        {100, 1, {"240 12", "quest 71 1", "state 0"}},
        {52, 3, {"quest 71 1", "state 0"}},
        {0, 10, {"state 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        load(false, 6, c.ownPoints);
        tournament->applyOfflineChanges();
        ASSERT_EQ(tournament->getState(), State::Finished);
        Recorder recorder;
        tournament->addListener(&recorder);
        collected.clear();
        tournament->finish();
        EXPECT_EQ(recorder.take(), c.heard);
        tournament->removeListener(&recorder);
        const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
        ASSERT_EQ(batch.actions_size(), 1);
        EXPECT_EQ(batch.actions(0).single_arena_actions().finish_arena().place(), c.place);
        ASSERT_EQ(collected.size(), 1u);
        EXPECT_EQ(tournament->getArenaType(), single_arena::api::ArenaType::None);
    }
    EXPECT_EQ(collected[0].getResources().size(), 0u) << "league 0 pays no place";
    gameAPI::Reward::setCollector(nullptr);

    const std::string notFinished =
        checkReport("!\"Fail to \" \"getState() == SingleArenaState::Finished\"\" !!!\"");
    logs().expectLog(notFinished);
    tournament->finish();
    EXPECT_EQ(logs().count(notFinished), 1u);
    EXPECT_EQ(game_test::takePendingBatch().actions_size(), 0);
}

TEST_F(SingleArenaTournamentTest, CancelRefundsOnlyALoadedTournament) {
    const auto tickets = [] {
        return PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::CommonSingleArenaTicket) +
               PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::GoldSingleArenaTicket);
    };
    const uint64_t before = tickets();
    tournament->cancel();
    EXPECT_EQ(tickets(), before) << "a fresh tournament holds no ticket";
    load(false, 2, 100);
    tournament->cancel();
    EXPECT_EQ(tickets(), before) << "inactive";
    scriptEnemies();
    load(true, 1, 0);
    tournament->cancel();
    EXPECT_EQ(tickets(), before + 1);
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::CommonSingleArenaTicket), 3u)
        << "the common arena's ticket";
    EXPECT_EQ(tournament->getState(), State::Inactive);
}

// Random results: per enemy the battle time, the win roll, the select time,
// and for enemies between the top and the bottom the roll to attack upward.
TEST_F(SingleArenaTournamentTest, RandomResultsFollowTheirDrawsAndTheFieldsEnds) {
    using single_arena::api::SingleArenaSettings;
    const struct {
        uint32_t ownPoints;
        int upwardPercent;
        bool win;
        // Points of the first enemy, of those between, of the last.
        uint32_t first, between, last;
    } cases[] = {
        // The player on top: the bottom enemy attacks upward whatever the roll.
        {100, 0, true, 30, 30, 70},
        // The player at the bottom: the top enemy never attacks upward.
        {0, 100, true, 30, 70, 70},
        // A loss brings only the select bonus.
        {0, 100, false, 15, 15, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ownPoints);
        // Battles of 90 s.
        const std::string round =
            R"([{"time_for_select_enemy": 30, "max_bonus_points": 30, "min_bonus_points": 5,
                "dec_bonus_points": 1.5, "max_points_above": 100, "min_points_above": 20,
                "max_points_below": 60, "min_points_below": 10, "dec_points": 0.5, "bot_win_percent": 50,
                "bot_min_battle_time": 90, "bot_max_battle_time": 90, "bot_select_top_player_percent": )" +
            std::to_string(c.upwardPercent) + "}]";
        game_test::setConfigJson(SingleArenaSettings::kConfig, "", "battles", round.c_str());
        // 90 s of battle and 10 s to choose: 15 select points, 55 (above)
        // or 15 (below) more for a win. The fixture's enemies all have
        // fewer points than 100 and more than 0.
        const uint32_t own = c.ownPoints == 0 ? 9 : 0;
        std::vector<uint32_t> roundDraws;
        for (uint32_t i = 0; i < 10; ++i) {
            if (i == own)
                continue;
            roundDraws.insert(roundDraws.end(), {0, c.win ? 0u : 99u, 5});
            if (i != 0 && i != 9)
                roundDraws.push_back(0);
        }
        load(true, 1, c.ownPoints, roundDraws);
        ASSERT_EQ(tournament->getOwnPlayerIndex(), own);
        EXPECT_TRUE(draws().empty());
        for (uint32_t i = 0; i < 10; ++i) {
            if (i == own)
                continue;
            const auto& enemy = tournament->getPlayer(int(i));
            const uint32_t expected = i == (own == 0 ? 1u : 0u) ? c.first : i == (own == 9 ? 8u : 9u) ? c.last
                                                                                                 : c.between;
            EXPECT_EQ(enemy.getArenaPointsForRound(), expected) << i;
            EXPECT_EQ(enemy.endTimestamp(), tournament->getRoundStartTimestamp() + 55) << i;
            EXPECT_EQ(enemy.getFinishRoundInfo().enemyName, "-");
            EXPECT_EQ(enemy.getBattledEnemies().size(), 0u);
        }
        EXPECT_FALSE(game_test::savedFeatureData("SingleArena")["ARENA_SINGLE"].contains(
            "BATTLED_ENEMIES_VS_ENEMIES_UID"));
    }
}
class SingleArenaBattleModeTest : public SingleArenaTournamentTest {
protected:
    void SetUp() override {
        SingleArenaTournamentTest::SetUp();
        game_test::setConfigJson(single_arena::api::SingleArenaSettings::kConfig, "",
                                 "enable_battle_simulation", "true");
    }
    static std::string ownId() { return PlayerProfile::get().getAccount().getAccountId().data(); }
    // The snapshot of a round that began `ago` seconds before now, with
    // e-anna's saved end and points.
    void saveRound(uint32_t round, int64_t ago, int64_t annaEnd, int64_t annaPoints) {
        const char* group = single_arena::api::SingleArenaOfflineSimulator::kRoundGroup;
        data.set(int64_t(arena.arena_start_timestamp()), "UID", group);
        data.set(api_tools::getServerTime() - ago, "TIMESTAMP", group);
        data.set(int64_t(round), "ROUND", group);
        data.set(int64_t(-1), "POINTS_FOR_ROUND", group);
        data.set(annaEnd, "ENEMY_TS.e-anna", group);
        data.set(annaPoints, "ENEMY_PS.e-anna", group);
    }
    const single_arena::api::SingleArenaPlayer& player(const char* id) const {
        for (uint32_t i = 0; i < tournament->getPlayersCount(); ++i)
            if (std::string(tournament->getPlayer(int(i)).getId()) == id)
                return tournament->getPlayer(int(i));
        ADD_FAILURE() << id;
        return tournament->getPlayer(0);
    }
    nlohmann::json saved(const char* group) { return game_test::savedFeatureData("SingleArena")[group]; }

    single_arena_test::ScriptedSimulations simulations;
    gameAPI::FeatureSavedData data{gameAPI::Feature::Type::SingleArena};
};

// Round 5 leaves the player (on top) and e-anna, who fought him already.
TEST_F(SingleArenaBattleModeTest, TheTwelfthDrawStandsAndASetResultIsNotSimulatedAgain) {
    const char* lists = single_arena::api::SingleArenaOfflineSimulator::kArenaGroup;
    data.setStrings({}, "PREMIUM_PLAYERS_UID", lists);
    data.setStrings({"e-anna", ownId()}, "BATTLED_ENEMIES_VS_ENEMIES_UID", lists);
    premiumDrawn = true;
    // As saved at the round start: no result yet.
    saveRound(5, 5, 0, 0);
    load(false, 5, 100, std::vector<uint32_t>(12, 0));
    tournament->applyOfflineChanges();
    EXPECT_TRUE(draws().empty()) << "twelve draws of the player";
    ASSERT_EQ(simulations.started(), 1);
    EXPECT_EQ(simulations.battles().size(), 1u);
    EXPECT_TRUE(tournament->isLockedByArenaOfflineSimulator());
    const int64_t start = tournament->getRoundStartTimestamp();

    // The repeated opponent is not listed twice.
    const std::string listed = checkReport("!\"Fail to \" \"!find\"\" !!!\"");
    logs().expectLog(listed);
    draws().push_back(0);
    frame();
    EXPECT_EQ(logs().count(listed), 1u);
    EXPECT_FALSE(tournament->isLockedByArenaOfflineSimulator());
    EXPECT_EQ(tournament->getState(), State::SelectEnemy);
    // 5 s to choose: 23 select points; a win upward in 40 s: 80 more.
    EXPECT_EQ(player("e-anna").getArenaPointsForRound(), 103u);
    EXPECT_EQ(player("e-anna").endTimestamp(), start + 20 + 5);
    EXPECT_EQ(player("e-anna").getFinishRoundInfo().enemyName, "Kestrel");
    EXPECT_EQ(saved("ARENA_SINGLE")["BATTLED_ENEMIES_VS_ENEMIES_UID"], nlohmann::json::array({"e-anna", ownId()}));

    // A result of 0 points saved with its end is a result: the completion
    // runs at once, no battle is fought.
    saveRound(5, 5, api_tools::getServerTime() + 30, 0);
    load(false, 5, 100);
    tournament->applyOfflineChanges();
    EXPECT_EQ(simulations.started(), 1);
    EXPECT_FALSE(tournament->isLockedByArenaOfflineSimulator());
    EXPECT_TRUE(player("e-anna").hasRoundResult());
    EXPECT_EQ(player("e-anna").getArenaPointsForRound(), 0u);
}

// Every opponent draw of 0 gives the player, who stays on top; each select
// time is 5 s.
TEST_F(SingleArenaBattleModeTest, TheRoundWaitsForTheSimulationAndEachStartIsSavedTwice) {
    furtherDraws() = 0;
    load(true, 4, 1000);
    ASSERT_EQ(tournament->getOwnPlayerIndex(), 0u);
    ASSERT_EQ(simulations.started(), 1);
    EXPECT_EQ(simulations.battles().size(), 3u);
    const int64_t start = tournament->getRoundStartTimestamp();
    nlohmann::json round = saved("ARENA_MULTIPLAYER");
    EXPECT_EQ(round["UID"], arena.arena_start_timestamp());
    EXPECT_EQ(round["TIMESTAMP"], start);
    EXPECT_EQ(round["ROUND"], 4);
    EXPECT_EQ(round["POINTS_FOR_ROUND"], -1);
    EXPECT_EQ(round["ENEMY_TS"], (nlohmann::json{{"e-anna", 0}, {"e-bruno", 0}, {"e-carla-17-charsx", 0}}));
    EXPECT_EQ(round["ENEMY_PS"], (nlohmann::json{{"e-anna", 0}, {"e-bruno", 0}, {"e-carla-17-charsx", 0}}));

    frame();
    ASSERT_EQ(simulations.delivered(), 1);
    round = saved("ARENA_MULTIPLAYER");
    EXPECT_EQ(round["ENEMY_TS"], (nlohmann::json{{"e-anna", start + 25},
                                                 {"e-bruno", start + 25},
                                                 {"e-carla-17-charsx", start + 25}}));
    EXPECT_EQ(round["ENEMY_PS"], (nlohmann::json{{"e-anna", 103}, {"e-bruno", 103}, {"e-carla-17-charsx", 103}}));
    EXPECT_EQ(saved("ARENA_SINGLE")["BATTLED_ENEMIES_VS_ENEMIES_UID"],
              nlohmann::json::array({"e-anna", ownId(), "e-bruno", ownId(), "e-carla-17-charsx", ownId()}));

    // Round 5's battles take 100 s to fight; the round closes only then.
    simulations.script(true, 40, 100);
    runFor(34);
    runFor(1);
    ASSERT_EQ(tournament->getRound(), 5u);
    ASSERT_EQ(simulations.started(), 2);
    runFor(34);
    EXPECT_EQ(tournament->getState(), State::WaitEnemies);
    runFor(30);
    EXPECT_EQ(tournament->getRound(), 5u) << "the simulation still runs";
    EXPECT_EQ(simulations.delivered(), 1);
    // Round 5 leaves the player as e-anna's only opponent, whom she fought
    // already: the twelfth draw stands and is not listed twice.
    const std::string listed = checkReport("!\"Fail to \" \"!find\"\" !!!\"");
    logs().expectLog(listed);
    runFor(40);
    EXPECT_EQ(simulations.delivered(), 2);
    runFor(1);
    EXPECT_EQ(tournament->getRound(), 6u);
    EXPECT_EQ(tournament->getState(), State::Finished);
}

TEST_F(SingleArenaBattleModeTest, PremiumEnemiesAreDrawnOnceAndMarksFollowTheirChanges) {
    using single_arena::api::SingleArenaSettings;
    arena.mutable_arena_enemies()->DeleteSubrange(3, arena.arena_enemies_size() - 3);
    game_test::setConfigInt(SingleArenaSettings::kConfig, "", "enemies_premium_min", 2);
    game_test::setConfigInt(SingleArenaSettings::kConfig, "", "enemies_premium_max", 5);
    // Five wanted, three there: each time the first left.
    draws().insert(draws().end(), {3, 0, 0, 0});
    premiumDrawn = true;
    const nlohmann::json all = nlohmann::json::array({"e-anna", "e-bruno", "e-carla-17-charsx"});
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        this->load(false, 2, 100);
        EXPECT_EQ(saved("ARENA_SINGLE")["PREMIUM_PLAYERS_UID"], all);
        for (const char* id : {"e-anna", "e-bruno", "e-carla-17-charsx"})
            EXPECT_TRUE(player(id).isPremium()) << id;
    }

    ASSERT_TRUE(tournament->setPlayerMark(2, 1));
    const nlohmann::json marked = nlohmann::json::array({tournament->getPlayer(2).getId()});
    EXPECT_EQ(saved("ARENA_SINGLE")["MARKED_PLAYERS_UID"], marked);
    this->load(false, 2, 100);
    EXPECT_EQ(tournament->getPlayer(2).getMark(), 1u) << "restored";
    ASSERT_TRUE(tournament->setPlayerMark(2, 0));
    EXPECT_EQ(saved("ARENA_SINGLE")["MARKED_PLAYERS_UID"], nlohmann::json::array());

    ASSERT_TRUE(tournament->setPlayerMark(1, 1));
    furtherDraws() = 0;
    premiumDrawn = false;
    this->load(true, 1, 100);
    EXPECT_FALSE(saved("ARENA_SINGLE").contains("MARKED_PLAYERS_UID")) << "a new arena clears the lists";
}

// An id holding "." would split the save path: it is left out of the round
// snapshot, with a report, the others kept.
TEST_F(SingleArenaBattleModeTest, AnIdWithAPointIsNotSaved) {
    arena.mutable_arena_enemies(0)->set_player_id("e.anna");
    furtherDraws() = 0;
    const std::string dotted = checkReport("!\"Fail to \" \"!hasDot(enemy->getId())\"\" !!!\"");
    logs().expectLog(dotted);
    load(true, 4, 1000);
    frame();
    EXPECT_EQ(logs().count(dotted), 2u) << "both snapshots of the round start";
    const nlohmann::json round = saved("ARENA_MULTIPLAYER");
    EXPECT_FALSE(round["ENEMY_TS"].contains("e")) << round.dump();
    EXPECT_EQ(round["ENEMY_TS"].size(), 2u) << round.dump();
    EXPECT_EQ(round["ENEMY_PS"].size(), 2u) << round.dump();
}

// A battled list saved past its 16 entries is cut there with a report.
TEST_F(SingleArenaBattleModeTest, ASavedBattledListPastItsSizeIsCut) {
    std::vector<std::string> pairs;
    for (int i = 0; i < 17; ++i)
        pairs.insert(pairs.end(), {"e-anna", "x" + std::to_string(i)});
    data.setStrings(pairs, "BATTLED_ENEMIES_VS_ENEMIES_UID",
                    single_arena::api::SingleArenaOfflineSimulator::kArenaGroup);
    const std::string full = checkReport("!\"Fail to \" \"mBattledEnemies.canAdd()\"\" !!!\"");
    logs().expectLog(full);
    load(false, 2, 100);
    EXPECT_EQ(logs().count(full), 1u);
    EXPECT_EQ(player("e-anna").getBattledEnemies().size(), 16u);
}

} // namespace
