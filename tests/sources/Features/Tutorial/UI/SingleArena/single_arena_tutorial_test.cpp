// The tutorial's single-arena popups over the tournament screens' running
// field: the weakest opponent's row the lesson points at, the lesson's
// moments as the tournament and the choice of an opponent appear, its end on
// the attack, and the tournament's clock that a successful search stops and
// the attack or leaving starts again.
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Features/Tutorial/UI/SingleArena/SingleArenaPopups_Tutorial.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_tournament_fixture.h"
#include "tests/sources/Features/Tutorial/UI/SingleArena/requirement_hints.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_recording_session.h"
#include "tests/support/game/config_plists.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace single_arena_ui_test {
namespace {

using tutorial_logic::ui::SingleArenaChooseOpponentPopup_Tutorial;
using tutorial_logic::ui::SingleArenaMainPopup_Tutorial;
using tutorial_test::Steps;

constexpr int kArenaLesson = 24;
constexpr int kNoStep = 27;
constexpr int kArenaKind = 3;
// The owner's T-34.
constexpr uint32_t kOwnTank = 11;

// The choice of an opponent, whose attack the test presses.
class AttackingChoice : public SingleArenaChooseOpponentPopup_Tutorial {
public:
    static const char* getPageName() { return "AttackingChoiceOfOpponent"; }
    void attack() { _attack(); }
};
PopupCreator<AttackingChoice> gAttackingChoice{AttackingChoice::getPageName(),
                                               PopupPage::CreationParam{0, 0}};

// Unit power counted from the hit points alone, one for one, and a T-34
// with 100 of them; the fixture's stats and power reckoning again after.
class PowerOfHitPoints {
public:
    PowerOfHitPoints() : mWasInitialized(gameAPI::power_calc::isInitialized()) {
        game_test::setConfigJson(kUnitsStats, "", "attr_power_coefs_by_class", R"({"tank": {"hp": 1}})");
        game_test::setConfigFloat(kUnitsStats, "stats.t_34", "hp", 100);
        gameAPI::power_calc::init();
        gameAPI::power_calc::clearCaches();
    }
    ~PowerOfHitPoints() {
        game_test::installConfigPlist(kUnitsStats, "units_stats");
        gameAPI::power_calc::clearCaches();
        if (mWasInitialized)
            gameAPI::power_calc::init();
        else
            gameAPI::power_calc::shutdown();
    }

private:
    static constexpr unsigned kUnitsStats = 65;
    const bool mWasInitialized;
};

class SingleArenaTutorialTest : public TournamentScreensTest {
protected:
    void SetUp() override {
        TournamentScreensTest::SetUp();
        tutorial_logic::ui::registerSingleArenaPopups();
        recorder.start({24}, 32);
        single_arena::ui::SingleArenaMainPopup::setTutorialMark(false);
    }
    void TearDown() override {
        PopupPage::closeAllPopups();
        run(2);
        tutorial_test::RecordingSession::stop();
        single_arena::ui::SingleArenaMainPopup::setTutorialMark(false);
        TournamentScreensTest::TearDown();
    }
    static tutorial_logic::api::TutorialLogic& tutorial() {
        return tutorial_test::RecordingSession::tutorial();
    }
    // The lesson started from the main lesson's step 3.
    void startLesson() {
        tutorial().setCompleted(false);
        tutorial().setGlobalStep(3);
        tutorial_logic::ui::steps::startMiniTutorial(tutorial_logic::api::MiniTutorialType::SingleArena);
        recorder.seen.clear();
    }
    static UIElement* at(const PopupPage* popup, const std::string& path) {
        return popup->getRoot()->getChildByPath(path.c_str());
    }
    uint32_t firstEnemy() const { return own() == 0 ? 1u : 0u; }
    // The paused seconds a resume adds to the round's start.
    void waitPaused(int64_t seconds) { GSProtocol::testing::setServerTime(kNow + seconds); }

    tutorial_test::RecordingSession recorder;
};

TEST_F(SingleArenaTutorialTest, TheTournamentRemembersTheWeakestOpponentsRowAndAsksForItsMoment) {
    recorder.at(kArenaLesson, 7);
    single_arena::ui::SingleArenaMainPopup::setTutorialMark(true);
    auto* popup = open<SingleArenaMainPopup_Tutorial>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(recorder.seen, Steps{"24,8"});
    EXPECT_FALSE(single_arena::ui::SingleArenaMainPopup::getTutorialMark());

    UIElement* weakest = popup->getWeakestOpponentItem();
    ASSERT_NE(weakest, nullptr);
    uint32_t chosen = 0;
    for (uint32_t index = 0; index < tournament->getPlayersCount(); ++index)
        if (at(popup, item(index)) == weakest)
            chosen = index;
    const single_arena::api::SingleArenaPlayer& player = tournament->getPlayer(int(chosen));
    EXPECT_FALSE(player.isOwn());
    for (uint32_t index = 0; index < tournament->getPlayersCount(); ++index) {
        const single_arena::api::SingleArenaPlayer& other = tournament->getPlayer(int(index));
        if (index == chosen || other.isOwn() || !at(popup, item(index)))
            continue;
        if (index < chosen)
            EXPECT_GT(other.getPower(), player.getPower()) << "an earlier row of equal power wins: " << index;
        else
            EXPECT_GE(other.getPower(), player.getPower()) << index;
    }
}

// The weakest opponent by squad power, every T-34 of level 1 weighing 100:
// only its hit points count, and the player fields one of them, the weakest
// squad of all. Rows of equal power keep the earlier; the player's own row
// is never the one.
TEST_F(SingleArenaTutorialTest, TheWeakestOpponentIsTheFirstOfTheLowestPowersBesideTheOwnRow) {
    struct Case {
        std::vector<int> tanks; // each enemy's T-34s, in the rows' order
        int weakest;            // that enemy, or -1 for none
    };
    const PowerOfHitPoints power;
    const std::shared_ptr<gameAPI::Unit> ownTank = PlayerProfile::getUnitsInventory().getUnit(kOwnTank);
    ASSERT_NE(ownTank, nullptr);
    ownTank->setTier(gameAPI::Unit::Tier::Common);
    ownTank->setLevel(1);
    const proto_vantor::ArenaEnemy model = message.arena_enemies(0);
    for (const Case& c : {Case{{5, 3, 3}, 1}, Case{{}, -1}}) {
        SCOPED_TRACE(::testing::PrintToString(c.tanks));
        message.clear_arena_enemies();
        std::map<std::string, uint32_t> powers;
        for (size_t e = 0; e < c.tanks.size(); ++e) {
            proto_vantor::ArenaEnemy& enemy = *message.add_arena_enemies();
            enemy = model;
            enemy.set_player_id("tanks-" + std::to_string(e));
            powers[enemy.player_id()] = 100u * uint32_t(c.tanks[e]);
            // Below the player's 35: his row leads, nobody is out.
            enemy.set_arena_points(uint32_t(30 - 10 * e));
            enemy.clear_units();
            for (int t = 1; t <= c.tanks[e]; ++t) {
                const uint32_t uid = uint32_t(1000 + 10 * e + size_t(t));
                proto_vantor::EquippedUnitWithState& unit = *enemy.mutable_units()->add_equipped_units();
                proto_vantor::Unit& tank = *unit.mutable_equipped_unit()->mutable_unit();
                tank.set_unit_id(uid);
                tank.mutable_unit_info()->set_unit_type(proto_vantor::T_34);
                tank.mutable_unit_info()->set_unit_tier(proto_vantor::COMMON_UNIT);
                tank.mutable_unit_info()->set_level(1);
                unit.mutable_unit_state()->set_unit_id(uid);
                unit.mutable_unit_state()->set_unit_health(100);
                (*enemy.mutable_units()->mutable_formation()->mutable_formation())[uint32_t(t)] = uid;
            }
        }
        message.mutable_formation()->Clear();
        (*message.mutable_formation()->mutable_formation())[1] = kOwnTank;
        message.set_arena_round(1);
        tournament->load(message, true);
        // The player's league adds its 2 %.
        ASSERT_EQ(tournament->getPlayer(int(own())).getPower(), 102u);
        auto* popup = open<SingleArenaMainPopup_Tutorial>();
        ASSERT_NE(popup, nullptr);
        UIElement* expected = nullptr;
        for (uint32_t index = 0; index < tournament->getPlayersCount(); ++index) {
            const single_arena::api::SingleArenaPlayer& player = tournament->getPlayer(int(index));
            const std::string id = player.getId();
            if (!player.isOwn())
                EXPECT_EQ(player.getPower(), powers[id]) << id;
            if (c.weakest >= 0 && id == "tanks-" + std::to_string(c.weakest))
                expected = at(popup, item(index));
        }
        EXPECT_EQ(popup->getWeakestOpponentItem(), expected);
        if (c.weakest >= 0)
            EXPECT_NE(expected, nullptr);
        PopupPage::closeAllPopups();
        run(2);
    }
}

TEST_F(SingleArenaTutorialTest, OutsideTheLessonTheTournamentAsksForNothingAndKeepsTheMarkClear) {
    recorder.at(kNoStep, 0);
    ASSERT_NE(open<SingleArenaMainPopup_Tutorial>(), nullptr);
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_FALSE(single_arena::ui::SingleArenaMainPopup::getTutorialMark());
}

TEST_F(SingleArenaTutorialTest, OnlyTheGamesOwnTournamentShowsTheCampaignRequirementHint) {
    countRequirementHints();
    recorder.at(kNoStep, 0);
    ASSERT_NE(open<SingleArenaMainPopup_Tutorial>(), nullptr);
    EXPECT_EQ(requirementHints(), 0);
    PopupPage::closeAllPopups();
    run(2);
    // Without the layer the game's own popup opens.
    tutorial_logic::ui::lib::remove();
    auto* own = open<single_arena::ui::SingleArenaMainPopup>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getName(), "SingleArenaMainPopup");
    EXPECT_EQ(requirementHints(), 1);
    stopCountingRequirementHints();
}

TEST_F(SingleArenaTutorialTest,
       TheAttackEndsTheLessonAndStartsThePausedClockAgainAndAnUnpausedOneStaysAsItIs) {
    struct Case {
        bool paused;
        int64_t shift;
    };
    for (const Case c : {Case{true, 40}, Case{false, 0}}) {
        SCOPED_TRACE(c.paused);
        // The round anew: the attack before has chosen its enemy.
        GSProtocol::testing::setServerTime(kNow);
        start(2);
        startLesson();
        tutorial().setLocalStep(9);
        const int64_t start = tournament->getRoundStartTimestamp();
        if (c.paused)
            tournament->pause();
        auto* choice = open<AttackingChoice>(Page::Params(firstEnemy()));
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(recorder.seen, Steps{"24,10"});
        ASSERT_NE(choice->getAttackButton(), nullptr);
        waitPaused(40);
        choice->attack();
        EXPECT_TRUE(tutorial().isMiniTutorialCompleted(kArenaKind));
        EXPECT_EQ(tutorial_logic::ui::steps::getGlobalStep(), 3) << "the main lesson resumes";
        EXPECT_EQ(tournament->getRoundStartTimestamp(), start + c.shift);
        PopupPage::closeAllPopups();
        run(2);
    }
}

TEST_F(SingleArenaTutorialTest, LeavingWithoutAttackingStartsThePausedClockAgainAndAnUnpausedOneStaysAsItIs) {
    struct Case {
        bool paused;
        int64_t shift;
    };
    for (const Case c : {Case{true, 30}, Case{false, 0}}) {
        startLesson();
        const int64_t start = tournament->getRoundStartTimestamp();
        GSProtocol::testing::setServerTime(kNow);
        if (c.paused)
            tournament->pause();
        auto* popup = open<SingleArenaMainPopup_Tutorial>();
        ASSERT_NE(popup, nullptr);
        auto* choice = open<AttackingChoice>(Page::Params(firstEnemy()));
        ASSERT_NE(choice, nullptr);
        waitPaused(30);
        choice->closeImmediately();
        run(2);
        EXPECT_EQ(tournament->getRoundStartTimestamp(), start + c.shift) << c.paused;
        popup->closeImmediately();
        run(2);
        EXPECT_EQ(tournament->getRoundStartTimestamp(), start + c.shift) << "resumed once";
        EXPECT_FALSE(tutorial().isMiniTutorialCompleted(kArenaKind)) << "no attack, no end";
    }
}

TEST_F(SingleArenaTutorialTest, AnAttackOutsideTheLessonLeavesTheMainLessonWhereItIs) {
    tutorial().setCompleted(false);
    recorder.at(3, 2);
    auto* choice = open<AttackingChoice>(Page::Params(firstEnemy()));
    ASSERT_NE(choice, nullptr);
    choice->attack();
    EXPECT_EQ(tutorial_logic::ui::steps::getGlobalStep(), 3);
    EXPECT_EQ(tutorial_logic::ui::steps::getLocalStep(), 2u);
    EXPECT_FALSE(tutorial().isMiniTutorialCompleted(kArenaKind));
}

} // namespace
} // namespace single_arena_ui_test
