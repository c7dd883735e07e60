// The tutorial's battles over a campaign owner state: the opening battles add
// config 55's extra units and order coefficients to the owner's units, later
// ones are the campaign's; the tutorial countries are fought on earlier
// scenery; a won lesson's next lesson goes to the server with the win; a
// saved formation keeps only the owner's units.
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Tutorial/Battles/tutorial_battles.h"
#include "tests/sources/Features/Campaign/Api/campaign_fixture.h"
#include "tests/support/game/commander_configs.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using campaign_test::CampaignTest;
using test_support::logs;
using tutorial_logic::api::TutorialLogic;
using Placements = gameAPI::Formation::Pairs;

constexpr unsigned kTutorialConfig = 55;

std::string unitEntry(const std::string& type, int level, int slot = 0) {
    std::string entry = "<dict><key>unit_type</key><string>" + type +
                        "</string><key>tier</key><string>rare</string><key>level</key><integer>" +
                        std::to_string(level) + "</integer>";
    if (slot > 0)
        entry += "<key>slot</key><integer>" + std::to_string(slot) + "</integer>";
    return entry + "</dict>";
}

std::string order(const std::string& ability, int powerK, int energyK) {
    return "<key>" + ability + "</key><dict><key>power_k</key><integer>" + std::to_string(powerK) +
           "</integer><key>energy_k</key><integer>" + std::to_string(energyK) + "</integer></dict>";
}

// Config 55 with one battle dictionary.
void installBattle(const std::string& key, const std::string& units, const std::string& orders = "") {
    game_test::installConfigText(kTutorialConfig,
                                 "<key>" + key + "</key><dict><key>additional_units</key><array>" + units +
                                     "</array><key>orders</key><dict>" + orders + "</dict></dict>");
}

class TutorialBattlesTest : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        game_test::installCommanderConfigs();
        gameAPI::Commander::initSystem(500);
        tutorial_logic::api::battles::installHooks();
    }
    void TearDown() override {
        tutorial_logic::api::battles::installHooks(false);
        CampaignTest::TearDown();
    }

    // The campaign owner at a server tutorial step with the first `ownedUnits`
    // of its seven units and two commanders: g_zhukov (bomber, uid 1) and
    // k_rokossovsky (restoration, uid 2).
    void
    enterAt(int serverStep, int ownedUnits = 7, int stageIndex = 0,
            proto_vantor::segments::GameplayType gameplay = proto_vantor::segments::GAMEPLAY_TYPE_NOT_SET) {
        proto_vantor::OwnerEnterResponse owner = campaign_test::ownerAt(uint32_t(stageIndex), 0);
        owner.mutable_segments()->set_create_gameplay(gameplay);
        // The campaign's owner is past the tutorial: here it is at the step.
        owner.mutable_tutorial()->Clear();
        owner.mutable_tutorial()->mutable_campaign_tutorial()->set_step(
            proto_vantor::TutorialStep(serverStep));
        auto* units = owner.mutable_profile()->mutable_units()->mutable_units();
        units->DeleteSubrange(ownedUnits, units->size() - ownedUnits);
        auto* commanders = owner.mutable_profile()->mutable_commanders();
        commanders->set_base_uid(3);
        commanders->set_commander_slots(5);
        for (auto [uid, type] :
             {std::pair{1u, proto_vantor::G_ZHUKOV}, std::pair{2u, proto_vantor::K_ROKOSSOVSKY}}) {
            auto* commander = commanders->add_commanders();
            commander->set_commander_id(uid);
            commander->mutable_info()->set_type(type);
            commander->mutable_info()->set_tier(proto_vantor::RARE_COMMANDER);
            commander->mutable_info()->set_level(1);
        }
        ASSERT_NO_FATAL_FAILURE(enter(owner));
    }

    static battle::api::AttackContext filled() {
        battle::api::AttackContext context;
        TutorialLogic::get()->fillBattleContext(context);
        return context;
    }
};

struct ExtraUnitsCase {
    const char* name;
    int ownedUnits;
    std::vector<std::string> entries;
    // (slot, uid, unit name) of the units that join, in order.
    std::vector<std::tuple<uint32_t, uint32_t, std::string>> joined;
    // Each report with its count.
    std::vector<std::pair<std::string, int>> reports;
};

class TutorialExtraUnitsTest : public TutorialBattlesTest,
                               public testing::WithParamInterface<ExtraUnitsCase> {};

const ExtraUnitsCase kExtraUnitsCases[] = {
    {"full_squad", 7, {unitEntry("t_34", 3, 4)}, {}, {}},
    // Room for two: the third entry waits; the second takes its position as slot.
    {"room_for_two",
     5,
     {unitEntry("t_34", 3, 4), unitEntry("kv_1", 2), unitEntry("panzer_iv", 1)},
     {{4, 6, "t_34"}, {2, 7, "kv_1"}},
     {}},
    // A skipped entry keeps its uid unused.
    {"unknown_name_and_level_0_skipped",
     4,
     {unitEntry("no_such_unit", 3), unitEntry("kv_1", 0), unitEntry("t_34", 2)},
     {{3, 7, "t_34"}},
     {{test_support::checkReport("!\"Fail to \" \"name < Unit::Name::Num && level > 0u\"\" !!!\""), 2},
      {test_support::checkReport("!\"Invalid \" \"Name\" \" name!\""), 1}}},
};

TEST_P(TutorialExtraUnitsTest, JoinTheOwnersUnitsWhileTheSquadHasRoom) {
    const ExtraUnitsCase& c = GetParam();
    for (const auto& [report, count] : c.reports)
        logs().expectLog(report);
    std::string entries;
    for (const std::string& entry : c.entries)
        entries += entry;
    installBattle("second_battle", entries);
    ASSERT_NO_FATAL_FAILURE(enterAt(2, c.ownedUnits));
    ASSERT_EQ(TutorialLogic::get()->getGlobalStep(), 1);

    const battle::api::AttackContext context = filled();
    const gameAPI::Squad& squad = context.ownerSquad;
    ASSERT_EQ(squad.equippedUnits().size(), size_t(c.ownedUnits) + c.joined.size());
    // The campaign formation's places stay, the extras follow.
    Placements expected = campaign()->getFormation().getUnits();
    for (size_t i = 0; i < c.joined.size(); ++i) {
        const auto& [slot, uid, name] = c.joined[i];
        const gameAPI::EquippedUnitWithState& record = squad.equippedUnits()[size_t(c.ownedUnits) + i];
        EXPECT_EQ(record.getUnit().getUID(), uid);
        EXPECT_STREQ(gameAPI::Unit::nameToString(record.getUnit().getName()), name.c_str());
        EXPECT_EQ(record.getUnit().getStatsSuffix(), "_player");
        EXPECT_EQ(record.getState().health, 100);
        expected.emplace_back(slot, uid);
    }
    EXPECT_EQ(squad.getFormation().getUnits(), expected);
    for (const auto& [report, count] : c.reports)
        EXPECT_EQ(logs().count(report), count) << report;
    // The enemy is the campaign's first mission, in its own country.
    ASSERT_EQ(context.enemySquad.equippedUnits().size(), 1u);
    EXPECT_EQ(context.enemySquad.equippedUnits()[0].getUnit().getUID(), 41u);
    EXPECT_EQ(context.country, gameAPI::Country::Tutorial1);
}

INSTANTIATE_TEST_SUITE_P(Table, TutorialExtraUnitsTest, testing::ValuesIn(kExtraUnitsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialBattlesTest, OrderCoefficientsReachTheCommandersOfTheirAbilityWithinTheirRange) {
    const std::string powerLow = test_support::checkReport("!\"powerCoefSrc\" \" less than \" \"10\"");
    const std::string energyHigh =
        test_support::checkReport("!\"energyCoefSrc\" \" greater than \" \"1000\"");
    logs().expectLog(powerLow);
    logs().expectLog(energyHigh);
    struct Row {
        const char* orders;
        float bomberPower, bomberEnergy;
    };
    const std::string accepted = order("bomber", 1000, 10);
    const std::string lowPower = order("bomber", 5, 200);
    const std::string highEnergy = order("bomber", 200, 1001);
    ASSERT_NO_FATAL_FAILURE(enterAt(1));
    ASSERT_EQ(TutorialLogic::get()->getGlobalStep(), 0);
    for (const auto& [orders, power, energy] :
         {Row{accepted.c_str(), 10.0f, 0.1f}, Row{lowPower.c_str(), 1, 1}, Row{highEnergy.c_str(), 1, 1}}) {
        SCOPED_TRACE(orders);
        installBattle("first_battle", "", orders);
        const battle::api::AttackContext context = filled();
        const gameAPI::Squad::CommanderPtr bomber = context.ownerSquad.getCommander(1);
        const gameAPI::Squad::CommanderPtr restoration = context.ownerSquad.getCommander(2);
        ASSERT_TRUE(bomber && restoration);
        EXPECT_FLOAT_EQ(bomber->getOrderPowerCoef(), power);
        EXPECT_FLOAT_EQ(bomber->getOrderEnergyCoef(), energy);
        EXPECT_FLOAT_EQ(restoration->getOrderPowerCoef(), 1);
        // The owner's commanders stay as they are: the squad holds copies.
        EXPECT_FLOAT_EQ(PlayerProfile::getCommander(1, true)->getOrderPowerCoef(), 1);
    }
    EXPECT_EQ(logs().count(powerLow), 1);
    EXPECT_EQ(logs().count(energyHigh), 1);
}

TEST_F(TutorialBattlesTest, PastTheOpeningBattlesTheCampaignSetsUpOnTheCountrysScenery) {
    installBattle("third_battle", unitEntry("t_34", 3));
    // Server step 4 is global step 3; the stage index 14 is the country 14.
    ASSERT_NO_FATAL_FAILURE(enterAt(4, 5, 14));
    ASSERT_EQ(TutorialLogic::get()->getGlobalStep(), 3);
    ASSERT_EQ(campaign()->getCurrentCountry(), 14u);
    const battle::api::AttackContext context = filled();
    EXPECT_EQ(context.ownerSquad.equippedUnits().size(), 5u);
    EXPECT_EQ(context.ownerSquad.getFormation().getUnits(), campaign()->getFormation().getUnits());
    EXPECT_EQ(context.enemySquad.equippedUnits().size(), 1u);
    EXPECT_EQ(context.country, gameAPI::Country(4));
}

// A new player's opening missions count as won at entry, and the tutorial
// goes on at the second battle (KRU, QOR) or the fourth (ZUL, VYX), which the
// server hears of at once in the batch of those wins.
class TutorialNewPlayerTest : public TutorialBattlesTest {
protected:
    void SetUp() override {
        TutorialBattlesTest::SetUp();
        tutorial_logic::api::battles::installNewPlayerStart();
    }
    void TearDown() override {
        tutorial_logic::api::battles::installNewPlayerStart(false);
        TutorialBattlesTest::TearDown();
    }

    // The actions of the one batch sent since `before` batches were in flight.
    static std::vector<std::string> sentActions(size_t before) {
        const auto& inFlight = gameAPI::protocol::testing::applyRequestsInFlight();
        EXPECT_EQ(inFlight.size(), before + 1);
        std::vector<std::string> actions;
        proto_vantor::ApplyOwnerActionRequest batch;
        if (inFlight.size() <= before ||
            !batch.ParseFromString(gs_test::sentEnvelope(inFlight.back()).serialized_message()))
            return actions;
        for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
            const game_test::RecordedAction recorded = game_test::describe(action);
            actions.push_back(std::to_string(recorded.category) + "." + std::to_string(recorded.member) +
                              " " + recorded.fields);
        }
        return actions;
    }

    void expectStartsPastTheFirstBattle(proto_vantor::segments::GameplayType gameplay, int won,
                                        tutorial_logic::api::GlobalStepType step, int localStep) {
        const size_t before = gameAPI::protocol::testing::applyRequestsInFlight().size();
        ASSERT_NO_FATAL_FAILURE(enterAt(1, 7, 0, gameplay));
        const TutorialLogic* tutorial = TutorialLogic::get();
        EXPECT_EQ(tutorial->getGlobalStep(), step);
        EXPECT_EQ(tutorial->getLocalStep(), localStep);
        const std::vector<std::string> actions = sentActions(before);
        ASSERT_FALSE(actions.empty());
        EXPECT_EQ(actions.back(), "9.1 step: " + std::to_string(step + 1));
        EXPECT_EQ(std::count(actions.begin(), actions.end(), actions.back()), 1);
        EXPECT_EQ(int(actions.size()), won * kActionsPerWin + 1) << testing::PrintToString(actions);
    }
    static constexpr int kActionsPerWin = 2;
};

TEST_F(TutorialNewPlayerTest, KruGoesOnAtTheSecondBattleWithOneMissionWon) {
    expectStartsPastTheFirstBattle(proto_vantor::segments::GAMEPLAY_TYPE_NOT_SET, 1, 1, 0);
}

TEST_F(TutorialNewPlayerTest, VyxGoesOnAtTheFourthBattleWithThreeMissionsWon) {
    expectStartsPastTheFirstBattle(proto_vantor::segments::VYX, 3, 3, 37);
}

// The fixture owner of a new VYX player enters at the first battle's step, as
// a server gives it, without a report, and the three wins go out with empty formations before the fourth battle's
// step.
TEST_F(TutorialNewPlayerTest, TheNewVyxOwnerSendsThreeEmptyFormationsAndWinsThenStepFour) {
    const size_t before = gameAPI::protocol::testing::applyRequestsInFlight().size();
    ASSERT_NO_FATAL_FAILURE(
        enter(game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("new_vyx.textproto")));
    EXPECT_EQ(logs().count(game_test::kNewPlayerTutorialReport), 0u);
    const TutorialLogic* tutorial = TutorialLogic::get();
    EXPECT_FALSE(tutorial->isCompleted());
    EXPECT_EQ(tutorial->getGlobalStep(), 3);
    EXPECT_EQ(tutorial->getLocalStep(), 37);
    const std::vector<std::string> actions = sentActions(before);
    std::vector<std::string> expected;
    for (int won = 0; won < 3; ++won)
        expected.insert(expected.end(), {"16.1 formation { } campaign_info { is_initialized: true }",
                                         "16.2 result: 1 player_unit_states { } enemy_unit_states { }"});
    expected.push_back("9.1 step: 4");
    EXPECT_EQ(actions, expected);
}

// A won battle of a lesson tells the server the lesson it leads to in the
// batch of the campaign's win, fought as the tutorial's battle or as the
// campaign's own (the trench assault and VYX lessons' mode map buttons),
// while the game stays in the won lesson for its debriefing; any other win,
// or a loss, tells nothing more.
struct WonBattleCase {
    const char* name;
    int serverStep;
    // The mission fought, of a stage of eight.
    int32_t missionIndex;
    bool won;
    bool campaignsOwn;
    // The step reported with the win, on the wire.
    std::optional<int> reported;
};

class TutorialWonBattleTest : public TutorialBattlesTest, public testing::WithParamInterface<WonBattleCase> {};

const WonBattleCase kWonBattleCases[] = {
    {"second_battle", 2, 1, true, false, 3},
    {"second_battle_as_the_campaigns", 2, 1, true, true, 3},
    {"third_battle", 3, 2, true, false, 4},
    {"fourth_battle_to_the_sandbox", 4, 3, true, false, 7},
    {"fourth_battle_as_the_campaigns", 4, 3, true, true, 7},
    {"sandbox_battle_before_the_boss", 7, 4, true, false, std::nullopt},
    {"sandbox_battle_to_the_boss", 7, 5, true, false, 9},
    {"boss_battle_to_the_first_hint", 9, 6, true, false, 15},
    {"second_battle_lost", 2, 1, false, false, std::nullopt},
    {"hint_battle", 15, 6, true, false, std::nullopt},
};

TEST_P(TutorialWonBattleTest, TellsTheServerTheNextLessonWithTheWin) {
    const WonBattleCase& c = GetParam();
    proto_vantor::OwnerEnterResponse owner = campaign_test::ownerAt(0, c.missionIndex);
    owner.mutable_tutorial()->Clear();
    owner.mutable_tutorial()->mutable_campaign_tutorial()->set_step(proto_vantor::TutorialStep(c.serverStep));
    auto* missions = owner.mutable_campaign()->mutable_missions();
    while (missions->size() < 8)
        *missions->Add() = missions->Get(0);
    ASSERT_NO_FATAL_FAILURE(enter(owner));
    TutorialLogic* tutorial = TutorialLogic::get();
    const tutorial_logic::api::GlobalStepType lesson = tutorial->getGlobalStep();
    ASSERT_EQ(lesson, c.serverStep - 1);
    ASSERT_EQ(campaign()->getCurrentMissionIndex(), c.missionIndex);

    battle::api::FinishInfo finish;
    finish.result = c.won ? gameAPI::BattleResult::Win : gameAPI::BattleResult::Lose;
    if (c.campaignsOwn)
        campaign()->onBattleFinished(finish);
    else
        tutorial->onBattleFinished(finish);
    const std::vector<std::string> actions = game_test::takeActionTexts();
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.front().rfind("16.2 ", 0), 0u) << testing::PrintToString(actions);
    std::vector<std::string> reports;
    std::copy_if(actions.begin(), actions.end(), std::back_inserter(reports),
                 [](const std::string& action) { return action.rfind("9.", 0) == 0; });
    EXPECT_EQ(reports, c.reported ? std::vector<std::string>{"9.1 step: " + std::to_string(*c.reported)}
                                  : std::vector<std::string>{})
        << testing::PrintToString(actions);
    EXPECT_EQ(tutorial->getGlobalStep(), lesson) << "the debriefing moves the game on";
}

INSTANTIATE_TEST_SUITE_P(Table, TutorialWonBattleTest, testing::ValuesIn(kWonBattleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialBattlesTest, ASavedFormationKeepsOnlyTheOwnersUnits) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 5));
    TutorialLogic::get()->saveFormation({{1, 2}, {2, 6}, {3, 5}, {4, 7}}, {{1, 1}});
    EXPECT_EQ(campaign()->getFormation().getUnits(), (Placements{{1, 2}, {3, 5}}));
    EXPECT_EQ(campaign()->getFormation().getCommanders(), (Placements{{1, 1}}));
}

} // namespace
