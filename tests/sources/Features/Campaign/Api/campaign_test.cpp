#include "tests/sources/Features/Campaign/Api/campaign_fixture.h"

#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/player_gameplay.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/paths.h"
#include "tests/support/game/battle_driver.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace campaign_test {
namespace {

using campaign::api::Campaign;
using gameAPI::BattleResult;
using gameAPI::Country;

const std::string kDifficultyCheck = checkReport("mDifficulty == info.campaign_info().current_difficulty()");

struct Loaded {
    Levels levels;
    uint32_t stage;
    uint32_t difficulty;
    uint32_t stageIndex, country, level, startCountry, endCountry;
};

TEST_F(CampaignTest, LoadsTheStageCountryAndLevelFromTheServersStageNumber) {
    const Loaded cases[] = {
        {kOneLevel, 1, 1, 0, 0, 1, 0, 47},
        {kTwoLevels, 12, 2, 11, 3, 2, 2, 47},
        {kTwoLevels, 10, 1, 9, 9, 1, 0, 9},
    };
    for (const Loaded& c : cases) {
        installLevels(c.levels);
        const auto campaign = loaded(ownerAt(c.stage - 1, 0, c.difficulty));
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(campaign->getCurrentStageIndex(), c.stageIndex);
        EXPECT_EQ(campaign->getCurrentCountry(), c.country);
        EXPECT_EQ(campaign->getDifficulty(), c.level);
        EXPECT_EQ(campaign->getCurrentMissionIndex(), 0);
        EXPECT_EQ(campaign->getStartCountry(), c.startCountry);
        EXPECT_EQ(campaign->getEndCountry(), c.endCountry);
        EXPECT_EQ(campaign->getMissionsCount(), 3u);
        EXPECT_TRUE(campaign->getMissionInfo(2).isBoss);
    }
    EXPECT_EQ(Campaign::getStageIndex(3, 2), 11u);
    EXPECT_EQ(Campaign::getMaxDifficulty(), 2u);
}

TEST_F(CampaignTest, KeepsTheWorkedOutLevelWhenTheServersDisagrees) {
    installLevels(kTwoLevels);
    logs().expectLog(kDifficultyCheck);
    const auto campaign = loaded(ownerAt(11, 0, 1));
    EXPECT_EQ(logs().count(kDifficultyCheck), 1u);
    EXPECT_EQ(campaign->getDifficulty(), 2u);
    EXPECT_EQ(campaign->getCurrentCountry(), 3u);
}

struct Reached {
    uint32_t stageIndex;
    int32_t missionIndex;
    uint32_t stage, mission;
    bool reached, available;
};

TEST_F(CampaignTest, ComparesStageAndMissionWithThePosition) {
    const Reached cases[] = {
        {5, 2, 5, 3, false, true}, {5, 3, 5, 3, true, true},   {5, 1, 5, 3, false, false},
        {6, 0, 5, 40, true, true}, {4, 9, 5, 0, false, false}, {5, 3, 6, 0, false, false},
    };
    for (const Reached& c : cases) {
        const auto campaign = loaded(ownerAt(c.stageIndex, c.missionIndex));
        SCOPED_TRACE(std::to_string(c.stageIndex) + "/" + std::to_string(c.missionIndex));
        EXPECT_EQ(campaign->isMissionReached(Country(c.stage), c.mission), c.reached);
        EXPECT_EQ(campaign->isMissionAvailable(Country(c.stage), c.mission), c.available);
    }
    const std::string invalid = checkReport("!\"Invalid \" \"gameAPI::Country\" \" enum value!!!\"");
    logs().expectLog(invalid);
    EXPECT_FALSE(loaded(ownerAt(47, 0))->isMissionReached(Country(48), 0));
    EXPECT_TRUE(logs().contains("value '48'"));
}

TEST_F(CampaignTest, FinishesTheLevelPastSixtyMissionsOfItsLastStage) {
    const std::pair<int32_t, bool> cases[] = {{59, false}, {60, true}, {-1, false}, {3, false}};
    for (const auto& [mission, finished] : cases) {
        const auto campaign = loaded(ownerAt(47, mission));
        EXPECT_EQ(campaign->isDifficultyFinished(), finished) << mission;
        // One level only: nothing to move up to.
        EXPECT_FALSE(campaign->canGoToNextDifficulty());
    }
    installLevels(kTwoLevels);
    EXPECT_TRUE(loaded(ownerAt(9, 60))->canGoToNextDifficulty());
    EXPECT_FALSE(loaded(ownerAt(8, 60))->isDifficultyFinished());
}

TEST_F(CampaignTest, AStageNumberOfZeroOpensNothing) {
    const std::string stageCheck = checkReport("info.campaign_info().current_stage() > 0");
    logs().expectLog(stageCheck);
    proto_vantor::OwnerEnterResponse owner = campaignOwner();
    owner.mutable_campaign()->clear_campaign_info();
    ASSERT_NO_FATAL_FAILURE(enter(owner));
    EXPECT_EQ(logs().count(stageCheck), 1u);
    EXPECT_EQ(campaign()->getCurrentStageIndex(), 0u);
    EXPECT_EQ(campaign()->getCurrentCountry(), 0u);
    EXPECT_EQ(campaign()->getCurrentMissionIndex(), -1);
    EXPECT_EQ(campaign()->getDifficulty(), 1u);
    for (uint32_t mission : {0u, 1u, 60u}) {
        EXPECT_FALSE(campaign()->isMissionReached(Country(0), mission)) << mission;
        EXPECT_FALSE(campaign()->isMissionAvailable(Country(0), mission)) << mission;
    }
    gameAPI::Feature::UnlockCondition condition;
    condition.kind = 1;
    condition.value = 0;
    condition.mission = 1;
    campaign()->lock(condition);
    EXPECT_FALSE(campaign()->isUnlockConditionMet());
}

// Seeded level configs (overlapping country ranges allowed) and mission
// counts, as the model script reads them.
struct StageCase {
    Levels levels;
    std::vector<int> counts;
    std::string json;
};

StageCase makeStageCase(uint32_t seed) {
    std::mt19937 random(seed);
    StageCase c;
    c.counts.resize(49);
    for (int& count : c.counts)
        count = static_cast<int>(random() % 7);
    std::string levelsJson;
    const int levels = 1 + static_cast<int>(random() % 3);
    for (int level = 0; level < levels; ++level) {
        const int start = static_cast<int>(random() % 48);
        const int stages = 1 + static_cast<int>(random() % static_cast<unsigned>(48 - start));
        c.levels.emplace_back(gameAPI::countryToString(Country(start)), stages);
        levelsJson += (level ? "," : "") + ("[" + std::to_string(start)) + "," + std::to_string(stages) + "]";
    }
    std::string countsJson;
    for (size_t i = 0; i < c.counts.size(); ++i)
        countsJson += (i ? "," : "") + std::to_string(c.counts[i]);
    c.json = "{\"levels\":[" + levelsJson + "],\"counts\":[" + countsJson + "]}";
    return c;
}

TEST_F(CampaignTest, MissionNumbersMapBackToTheirStageAsTheOutsideModelSays) {
    std::vector<std::string> lines;
    std::string casesJson;
    size_t checked = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        const StageCase c = makeStageCase(seed);
        installLevels(c.levels);
        installMissionCounts(c.counts);
        std::string line;
        uint32_t walked = 0;
        for (const auto& [country, stages] : c.levels) {
            const auto start = static_cast<uint32_t>(gameAPI::countryFromString(country.c_str()));
            for (int stage = 0; stage < stages; ++stage, ++walked) {
                for (int m = 0; m < c.counts[start + static_cast<uint32_t>(stage) + 1]; ++m) {
                    const uint32_t number = Campaign::calcMissionNumber(walked, static_cast<uint32_t>(m));
                    uint32_t backStage = 99, backMission = 99;
                    Campaign::missionNumberToStage(number + 1, backStage, backMission);
                    EXPECT_EQ(backStage, walked) << "seed " << seed;
                    EXPECT_EQ(backMission, static_cast<uint32_t>(m)) << "seed " << seed;
                    line += (line.empty() ? "" : " ") + std::to_string(walked) + ":" + std::to_string(m) +
                            "=" + std::to_string(number) + ">" + std::to_string(backStage) + "," +
                            std::to_string(backMission);
                    ++checked;
                }
            }
        }
        lines.push_back(line);
        casesJson += (seed > 1 ? "," : "") + c.json;
    }
    EXPECT_GT(checked, 1000u);
    oracle::TempDir dir;
    std::ofstream(dir.file("cases.json")) << "{\"cases\":[" << casesJson << "]}";
    const oracle::Result model =
        oracle::run(oracle::python() + " " + test_support::sourceDir() +
                    "/tests/sources/Features/Campaign/Api/stage_model.py " + dir.file("cases.json"));
    ASSERT_EQ(model.status, 0);
    std::istringstream modelLines(model.out);
    std::string line;
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(std::getline(modelLines, line)) << "case " << i + 1;
        EXPECT_EQ(lines[i], line) << "case " << i + 1;
    }
}

TEST_F(CampaignTest, AWalkTooShortIsReportedAndLeavesTheOutputs) {
    const std::string walkCheck = checkReport("!\"Cant calculate mission.\"");
    logs().expectLog(walkCheck);
    EXPECT_EQ(Campaign::calcMissionNumber(48, 0), 0u);
    uint32_t stage = 7, mission = 8;
    Campaign::missionNumberToStage(48 * 3 + 1, stage, mission);
    EXPECT_EQ(logs().count(walkCheck), 2u);
    EXPECT_EQ(stage, 7u);
    EXPECT_EQ(mission, 8u);
    Campaign::missionNumberToStage(5, stage, mission);
    EXPECT_EQ(stage, 1u);
    EXPECT_EQ(mission, 1u);
}

TEST_F(CampaignTest, WinningAMissionPaysItAndMovesToTheNext) {
    ASSERT_NO_FATAL_FAILURE(enter());
    const game_test::PlayedBattle battle = game_test::playBattle(
        *campaign(), game_test::finishOf(BattleResult::Win), {{1, 2}, {2, 3}}, {{1, 9}});
    EXPECT_EQ(campaign()->getCurrentMissionIndex(), 1);
    EXPECT_EQ(campaign()->getLastBattleMissionIndex(), 0);
    EXPECT_FALSE(campaign()->isOutOfDate());
    EXPECT_EQ(sink->takeEngine(), (std::vector<game_test::EventSink::Record>{{195, 0}}));
    EXPECT_EQ(sink->takeQuests(), (std::vector<game_test::EventSink::Record>{{7, 1}, {15, 1}, {143, 1}}));
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].getResources().getAmount(gameAPI::resource::Type::Gold), 10u);
    EXPECT_TRUE(campaign()->getMissionInfo(0).reward.isCollected());
    EXPECT_EQ(battle.debriefing.reward.getResources().getAmount(gameAPI::resource::Type::Gold), 10u);
    EXPECT_EQ(battle.debriefing.questEventTypes.size(), 16u);
    EXPECT_EQ(battle.context.enemySquad.equippedUnits().size(), 1u);
    EXPECT_EQ(battle.context.country, Country(0));
    EXPECT_EQ(shop::api::ShopProgressOffersLogic::get()->getProgressed(), std::vector<int>{0});
    EXPECT_EQ(rating_arena::api::RatingArena::testing::checkUnlockCalls(), 1u);
    const std::vector<std::string> actions = game_test::takeActionTexts();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0], "16.1 formation { formation { key: 1 value: 2 } formation { key: 2 value: 3 } "
                          "commanders { key: 1 value: 9 } } campaign_info { is_initialized: true }");
    EXPECT_EQ(actions[1].rfind("16.2 result: 1", 0), 0u) << actions[1];
}

TEST_F(CampaignTest, WinningTheLastMissionFinishesTheStage) {
    ASSERT_NO_FATAL_FAILURE(enter(ownerAt(4, 2)));
    game_test::playBattle(*campaign(), game_test::finishOf(BattleResult::Win));
    EXPECT_EQ(campaign()->getCurrentMissionIndex(), 2);
    EXPECT_TRUE(campaign()->isOutOfDate());
    EXPECT_EQ(sink->takeEngine(), (std::vector<game_test::EventSink::Record>{{195, 0}, {196, 0}}));
    // Stage 4 follows four stages of three missions.
    EXPECT_EQ(sink->takeQuests(),
              (std::vector<game_test::EventSink::Record>{{7, 1}, {15, 3}, {143, 15}, {14, 5}}));
    EXPECT_TRUE(shop::api::ShopProgressOffersLogic::get()->getProgressed().empty());
}

TEST_F(CampaignTest, WinningAFinishedStageAgainWinsNoFurtherMission) {
    ASSERT_NO_FATAL_FAILURE(enter(ownerAt(4, 2)));
    game_test::playBattle(*campaign(), game_test::finishOf(BattleResult::Win));
    sink->takeEngine();
    sink->takeQuests();
    game_test::takeActionTexts();
    game_test::playBattle(*campaign(), game_test::finishOf(BattleResult::Win));
    EXPECT_EQ(campaign()->getCurrentMissionIndex(), 2);
    EXPECT_EQ(collected.size(), 1u);
    EXPECT_TRUE(sink->takeEngine().empty());
    EXPECT_EQ(sink->takeQuests(), (std::vector<game_test::EventSink::Record>{{7, 1}}));
    const std::vector<std::string> actions = game_test::takeActionTexts();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[1].rfind("16.2 result: 1", 0), 0u) << actions[1];
}

TEST_F(CampaignTest, ALostBattleOnlyReportsItsEnd) {
    ASSERT_NO_FATAL_FAILURE(enter(ownerAt(0, 1)));
    battle::api::FinishInfo finish = game_test::finishOf(BattleResult::Lose);
    finish.ownerUnitStates = {{2, 40.0}};
    const game_test::PlayedBattle battle = game_test::playBattle(*campaign(), finish);
    EXPECT_TRUE(battle.debriefing.reward.isEmpty());
    EXPECT_EQ(campaign()->getCurrentMissionIndex(), 1);
    EXPECT_EQ(campaign()->getLastBattleMissionIndex(), 1);
    EXPECT_FALSE(campaign()->isOutOfDate());
    EXPECT_TRUE(collected.empty());
    EXPECT_TRUE(sink->takeEngine().empty());
    EXPECT_EQ(sink->takeQuests(), (std::vector<game_test::EventSink::Record>{{7, 1}}));
    const std::vector<std::string> actions = game_test::takeActionTexts();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[1], "16.2 result: 2 player_unit_states { unit_states { unit_id: 2 unit_health: 40 } } "
                          "enemy_unit_states { }");
}

TEST_F(CampaignTest, ListsTheQuestEventsOfCampaignBattles) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(campaign()->getSpecialIds(),
              (std::vector<int32_t>{7, 14, 15, 60, 64, 65, 62, 63, 50, 51, 48, 49, 59, 61, 66, 143}));
}

TEST_F(CampaignTest, ARewardedUnitReplacesTheWeakestOfItsTypeInTheFormation) {
    ASSERT_NO_FATAL_FAILURE(enter(ownerAt(0, 1)));
    game_test::playBattle(*campaign(), game_test::finishOf(BattleResult::Win), {{1, 2}, {2, 3}, {3, 7}});
    const gameAPI::UnitsInventory& owned = PlayerProfile::getUnitsInventory();
    ASSERT_LT(owned.getUnit(2)->getPower(), owned.getUnit(3)->getPower());
    // The reward's kv_1 brings the owner's best kv_1 (4) in place of the
    // weakest tank, whatever its kind: the t_34 2.
    EXPECT_EQ(campaign()->getFormation().getUnits(), (gameAPI::Formation::Pairs{{2, 3}, {3, 7}, {1, 4}}));
    const std::vector<std::string> actions = game_test::takeActionTexts();
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[2], "16.1 formation { formation { key: 1 value: 4 } formation { key: 2 value: 3 } "
                          "formation { key: 3 value: 7 } } campaign_info { is_initialized: true }");
}

TEST_F(CampaignTest, AddingAUnitTakesTheFirstOfEqualWeakestAndNeedsOneOfItsType) {
    ASSERT_NO_FATAL_FAILURE(enter());
    campaign()->saveFormation({{4, 5}, {5, 6}, {6, 7}}, {});
    campaign()->addUnitToFormation(gameAPI::Unit::nameFromProto(proto_vantor::T_34));
    EXPECT_EQ(campaign()->getFormation().getUnits(), (gameAPI::Formation::Pairs{{5, 6}, {6, 7}, {4, 1}}));
    game_test::takeActionTexts();
    // No tank left of another kind's type, and no owned unit of the name.
    campaign()->saveFormation({{6, 7}}, {});
    campaign()->addUnitToFormation(gameAPI::Unit::nameFromProto(proto_vantor::T_34));
    campaign()->addUnitToFormation(gameAPI::Unit::nameFromProto(proto_vantor::SU_76));
    EXPECT_EQ(campaign()->getFormation().getUnits(), (gameAPI::Formation::Pairs{{6, 7}}));
    EXPECT_EQ(game_test::takeActionTexts().size(), 1u);
}

// The quest markers weigh the campaign formation against the next mission:
// the profile's main formation follows it from the load and every change,
// leaving out a unit the player no longer has (uid 99).
TEST_F(CampaignTest, TheProfilesArmyIsTheCampaignFormationFromTheLoadOnThroughEveryChange) {
    proto_vantor::OwnerEnterResponse owner = campaignOwner();
    ASSERT_TRUE(google::protobuf::TextFormat::MergeFromString(
        "profile { commanders { commander_slots: 5 commanders { commander_id: 1 info { type: G_ZHUKOV "
        "tier: RARE_COMMANDER level: 5 } } } } campaign { formation { commanders { key: 1 value: 1 } "
        "formation { key: 6 value: 99 } } }",
        &owner));
    ASSERT_NO_FATAL_FAILURE(enter(owner));
    gameAPI::UnitsInventory& units = PlayerProfile::getUnitsInventory();
    const auto army = [&units] {
        std::vector<uint32_t> uids = units.getFormationUids(gameAPI::UnitsInventory::kMainFormationKey);
        std::sort(uids.begin(), uids.end());
        return uids;
    };
    const auto power = [&units](uint32_t uid) { return uint64_t{units.getUnit(uid)->getPower()}; };
    const auto commanders =
        PlayerProfile::getCommandersInventory()->getGroup(gameAPI::CommandersInventory::kFormationGroup);
    ASSERT_EQ(commanders.size(), 1u);
    const uint64_t commander = commanders.front()->getPower(0, gameAPI::Commander::Tier(115));
    EXPECT_EQ(army(), (std::vector<uint32_t>{2, 3, 7}));
    EXPECT_EQ(PlayerProfile::get().getFormationPower(), power(2) + power(3) + power(7) + commander);
    EXPECT_GT(power(7), 0u);

    // The battle's formation, the rewarded t_34 swapped in for the weaker
    // tank (the panzer 6), a unit spent: each is the army at once.
    campaign()->saveFormation({{1, 4}, {2, 6}}, {});
    EXPECT_EQ(army(), (std::vector<uint32_t>{4, 6}));
    EXPECT_EQ(PlayerProfile::get().getFormationPower(), power(4) + power(6));
    campaign()->addUnitToFormation(gameAPI::Unit::nameFromProto(proto_vantor::T_34));
    EXPECT_EQ(army(), (std::vector<uint32_t>{1, 4}));
    ASSERT_TRUE(units.removeUnit(4));
    EXPECT_EQ(army(), std::vector<uint32_t>{1});
    EXPECT_EQ(PlayerProfile::get().getFormationPower(), power(1));
}

TEST_F(CampaignTest, VyxSquadsOfSevenLoseTheUnitAtPositionSeven) {
    proto_vantor::OwnerEnterResponse owner = campaignOwner();
    owner.mutable_segments()->set_create_gameplay(proto_vantor::segments::VYX);
    const auto addUnits = [](proto_vantor::campaign::Mission* mission, uint32_t count) {
        proto_vantor::AttackUnitsInfo* units = mission->mutable_units();
        units->Clear();
        for (uint32_t i = 1; i <= count; ++i) {
            auto* unit = units->add_equipped_units();
            auto* info = unit->mutable_equipped_unit()->mutable_unit();
            info->set_unit_id(50 + i);
            info->mutable_unit_info()->set_unit_type(proto_vantor::PANZER_IV);
            info->mutable_unit_info()->set_unit_tier(proto_vantor::RARE_UNIT);
            info->mutable_unit_info()->set_level(5);
            (*units->mutable_formation()->mutable_formation())[i] = 50 + i;
        }
    };
    addUnits(owner.mutable_campaign()->mutable_missions(0), 7);
    addUnits(owner.mutable_campaign()->mutable_missions(1), 6);
    ASSERT_NO_FATAL_FAILURE(enter(owner));
    ASSERT_EQ(gameAPI::player_gameplay::getType(), gameAPI::player_gameplay::kVYX);
    const auto& seven = campaign()->getMissionInfo(0).squad;
    EXPECT_EQ(seven.equippedUnits().size(), 6u);
    EXPECT_EQ(seven.getUnit(57), nullptr);
    EXPECT_EQ(seven.getFormation().getUnits().size(), 7u);
    EXPECT_EQ(campaign()->getMissionInfo(1).squad.equippedUnits().size(), 6u);
}

TEST_F(CampaignTest, AMissionIndexOutsideTheStageGivesTheEmptyMission) {
    ASSERT_NO_FATAL_FAILURE(enter());
    const std::string below = checkReport("!\"(int)missionIndex\" \" less than \" \"0\"");
    const std::string above =
        checkReport("!\"(int)missionIndex\" \" greater than \" \"(int)mMissions.size()-1\"");
    logs().expectLog(below);
    logs().expectLog(above);
    for (int32_t index : {-1, 3}) {
        const Campaign::MissionInfo& mission = campaign()->getMissionInfo(index);
        EXPECT_TRUE(mission.squad.equippedUnits().empty());
        EXPECT_TRUE(mission.reward.isEmpty());
        EXPECT_FALSE(mission.isBoss);
    }
    EXPECT_EQ(logs().count(below), 1u);
    EXPECT_EQ(logs().count(above), 1u);
    EXPECT_TRUE(logs().contains("value '3'"));
}

TEST_F(CampaignTest, APartialUpdateRefillsAFreshCampaignAndReChecksOffers) {
    ASSERT_NO_FATAL_FAILURE(enter());
    Campaign fresh;
    EXPECT_FALSE(fresh.partialUpdate(proto_vantor::PartialUpdateResponse()));
    proto_vantor::PartialUpdateResponse update;
    *update.mutable_campaign() = ownerAt(3, 1).campaign();
    EXPECT_TRUE(fresh.partialUpdate(update));
    EXPECT_EQ(fresh.getCurrentStageIndex(), 3u);
    EXPECT_EQ(fresh.getCurrentMissionIndex(), 1);
    EXPECT_EQ(fresh.getMissionsCount(), 3u);
    EXPECT_EQ(shop::api::ShopProgressOffersLogic::get()->getProgressed(), std::vector<int>{0});
}

} // namespace
} // namespace campaign_test
