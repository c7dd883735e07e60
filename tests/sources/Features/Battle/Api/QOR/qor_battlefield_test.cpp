// The trench assault on the harness's clock: its headquarters, the hands
// dealt from the rosters, spawning with cooldowns, the right side's lane
// choice, where units come on, the end rules and the reports of misuse.
#include "tests/sources/Features/Battle/Api/QOR/qor_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace qor_battlefield_test {
namespace {

using namespace qor_test;

class QORField : public QOR {
protected:
    SpawnInfo* leftCard(unsigned index) { return field().getLeftSpawnInfos()[index]; }
    // A model unit of the kind, placed on the field at (x, y).
    BattleUnit* place(Team team, Name name, float x, float y) {
        gameAPI::Unit model;
        EXPECT_TRUE(model.init(name, gameAPI::Unit::Tier::Rare, 1, true));
        return field().createUnit(team, model, {x, y}, {}, -1, 1);
    }
    // The position of each new unit, in creation order.
    std::vector<std::pair<float, float>> positions(Team team) {
        std::vector<std::pair<float, float>> all;
        for (const BattleUnit* unit : fighters(team))
            all.emplace_back(unit->getX(), unit->getY());
        return all;
    }
};

TEST_F(QORField, EachSideHasItsRealHeadquartersInTheMiddleLaneAndTwoProxies) {
    load(left(), right());
    // Ids 1 and 2 are the teams' ability carriers.
    EXPECT_EQ((std::vector<std::string>{"onCreateUnit 3 1", "onCreateUnit 4 0", "onCreateUnit 5 2",
                                        "onCreateUnit 6 1", "onCreateUnit 7 0", "onCreateUnit 8 2"}),
              qor->listener.of("onCreateUnit"));
    for (Team team : {Team::Left, Team::Right}) {
        std::vector<std::pair<float, float>> places;
        for (const BattleUnit* unit : field().getUnits(team, -1, false))
            places.emplace_back(unit->getX(), unit->getY());
        const float x = team == Team::Left ? 0.0f : 200.0f;
        EXPECT_EQ((std::vector<std::pair<float, float>>{{x, 35}, {x, 5}, {x, 70}}), places);
        EXPECT_EQ(gameAPI::Unit::Name::Headquarters, realHQ(team)->getUnit().getName());
        EXPECT_EQ(1u, field().getUnits(team, 1, false).size());
    }
    EXPECT_EQ(6u, field().getUnits(Team::Both, 2, false).size());
}

TEST_F(QORField, HeadquartersHealthIsTheSlotsHealthTimesTheCoefficient) {
    const gameAPI::Squad two = firstOf(left(), 2);
    load(two, right());
    double sum = 0;
    for (const auto& record : two.equippedUnits())
        sum += record.getUnit().getAttribute(gameAPI::Unit::Attribute::Hp, 0, false);
    ASSERT_GT(sum, 0);
    field().applyHQHealth();
    int current = 0, total = 0;
    field().getPower(Team::Left, current, total);
    EXPECT_EQ(int(float(sum) * 2), total);
    EXPECT_EQ(total, current);
    realHQ(Team::Left)->setHealth(50);
    field().getPower(Team::Left, current, total);
    EXPECT_EQ(int(float(50) * float(total) * 0.01f), current);
}

TEST_F(QORField, StartDealsFourEntriesStrongestFirstThenRandomPicks) {
    const gameAPI::Squad two = firstOf(left(), 2);
    const uint32_t power[] = {two.equippedUnits()[0].getUnit().getPower(),
                              two.equippedUnits()[1].getUnit().getPower()};
    ASSERT_NE(power[0], power[1]);
    const std::vector<uint32_t> strongestFirst =
        power[0] > power[1] ? std::vector<uint32_t>{71, 72} : std::vector<uint32_t>{72, 71};
    begin(two, right());
    const auto hand = field().getLeftSpawnInfos();
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), ids(hand));
    const std::vector<uint32_t> units = uids(hand);
    EXPECT_EQ(strongestFirst, std::vector<uint32_t>(units.begin(), units.begin() + 2));
    for (uint32_t uid : units)
        EXPECT_TRUE(uid == 71 || uid == 72) << uid;
    EXPECT_EQ((std::vector<int>{5, 6, 7, 8}), ids(field().getRightSpawnInfos()));
    const auto& roster = field().getRoster(Team::Right);
    ASSERT_EQ(7u, roster.size());
    for (unsigned j = 1; j < roster.size(); ++j)
        EXPECT_GE(roster[j - 1]->getUnit().getPower(), roster[j]->getUnit().getPower()) << j;
    ASSERT_FALSE(feature.calls.empty());
    EXPECT_EQ("saveFormation 1:71 2:72 |", feature.calls.back());
}

TEST_F(QORField, ALeftSpawnStartsTheCooldownAndRefillsTheHand) {
    begin(left(), right());
    SpawnInfo* card = leftCard(0);
    const uint32_t uid = card->unit->getUnit().getUID();
    field().spawnUnit(Team::Left, card, 2);
    EXPECT_EQ((std::pair<float, float>{1, 6}), field().getLeftSpawnCooldown());
    ASSERT_EQ(1u, fighters(Team::Left).size());
    EXPECT_EQ(uid, fighters(Team::Left)[0]->getUnit().getUID());
    EXPECT_EQ(2, fighters(Team::Left)[0]->getLine());

    // A card kept from before the spawn finds no entry, not a new one.
    qor->runFor(6);
    EXPECT_LE(field().getLeftSpawnCooldown().first, 0.0f);
    logs().expectLog(checkReport("it != unitsForSpawn.end()"));
    field().spawnUnit(Team::Left, card, 0);
    EXPECT_EQ((std::vector<int>{2, 3, 4, 9}), ids(field().getLeftSpawnInfos()));
    // A lane past the field.
    logs().expectLog(checkReport("lane < kLanes"));
    field().spawnUnit(Team::Left, leftCard(0), 3);
    EXPECT_EQ(1u, fighters(Team::Left).size());

    // A drop on the field spends into the lane of its y; then the cooldown holds.
    field().spawnUnitAt(Team::Left, leftCard(1), {50, 40});
    ASSERT_EQ(2u, fighters(Team::Left).size());
    EXPECT_EQ(1, fighters(Team::Left)[1]->getLine());
    logs().expectLog(checkReport("!\"Fail to \" \"cooldownTimer <= .0f\"\" !!!\""));
    field().spawnUnit(Team::Left, leftCard(0), 0);
    EXPECT_EQ(2u, fighters(Team::Left).size());
    EXPECT_EQ(4u, field().getLeftSpawnInfos().size());
}

TEST_F(QORField, WithoutACooldownEverySpawnIsAllowedAtOnce) {
    game_test::setConfigFloat(27, "trench_assault", "spawn_cooldown", 0);
    reseed(1);
    begin(left(), right());
    for (unsigned spawn = 0; spawn < 3; ++spawn)
        field().spawnUnit(Team::Left, leftCard(0), spawn);
    EXPECT_EQ(3u, fighters(Team::Left).size());
    EXPECT_EQ((std::pair<float, float>{0, 0}), field().getLeftSpawnCooldown());
}

TEST_F(QORField, AnEntryWithoutHealthIsSpentButPutsNothingOnTheField) {
    gameAPI::Squad side = firstOf(left(), 1);
    side.equippedUnits()[0].getState().health = 0;
    begin(side, right());
    const size_t unitsBefore = field().getBattleUnitList().size();
    field().spawnUnit(Team::Left, leftCard(0), 0);
    EXPECT_EQ(unitsBefore, field().getBattleUnitList().size());
    EXPECT_EQ(1.0f, field().getLeftSpawnCooldown().first);
    EXPECT_EQ((std::vector<int>{2, 3, 4, 9}), ids(field().getLeftSpawnInfos()));
}

TEST_F(QORField, TheRightSideSpawnsEachCooldownFromTheFirstStep) {
    begin(left(), right());
    std::vector<int> spawnSteps;
    for (int step = 1; step <= 1100; ++step) {
        const size_t before = fighters(Team::Right).size();
        qor->step();
        if (fighters(Team::Right).size() != before)
            spawnSteps.push_back(step);
    }
    EXPECT_EQ((std::vector<int>{1, 361, 721, 1081}), spawnSteps);
}

TEST_F(QORField, TheRightSideSpawnsIntoTheLanesWhereThePlayerIsStrongest) {
    std::set<int> lanes;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        reseed(seed);
        begin(left(), right());
        // Scores 2, 2 and -1.
        for (float y : {10.0f, 20.0f, 40.0f, 50.0f})
            place(Team::Left, Name::T34, 30, y);
        place(Team::Right, Name::Panther, 170, 90);
        qor->step();
        const auto right = fighters(Team::Right);
        ASSERT_EQ(2u, right.size());
        lanes.insert(right.back()->getLine());
    }
    EXPECT_EQ((std::set<int>{0, 1}), lanes);
}

TEST_F(QORField, UnitsComeOnAtTheLeastCrowdedLineOfTheLane) {
    load(nobody(), nobody());
    gameAPI::Unit infantry;
    ASSERT_TRUE(infantry.init(Name::UssrInfantry, gameAPI::Unit::Tier::Rare, 1, true));
    gameAPI::Unit artillery;
    ASSERT_TRUE(artillery.init(Name::Su76, gameAPI::Unit::Tier::Rare, 1, true));
    // Infantry's own line of lane 0 is the third (y 25); the first is empty.
    EXPECT_EQ(25.0f, field().getSpawnPosition(Team::Left, &infantry, 0, false).y);
    place(Team::Left, Name::UssrInfantry, 12, 25);
    const auto at = field().getSpawnPosition(Team::Left, &infantry, 0, false);
    EXPECT_EQ(5.0f, at.y);
    EXPECT_EQ(12.0f, at.x);
    // Artillery counts only artillery; the right side mirrors its x.
    const auto gun = field().getSpawnPosition(Team::Right, &artillery, 0, false);
    EXPECT_EQ(15.0f, gun.y);
    EXPECT_EQ(196.0f, gun.x);

    // A unit on line 5 (y 55) counts in bucket 4, so lane 1's infantry line
    // stays free until a unit stands in bucket 5.
    place(Team::Left, Name::UssrInfantry, 12, 55);
    EXPECT_EQ(55.0f, field().getSpawnPosition(Team::Left, &infantry, 1, false).y);
    place(Team::Left, Name::T34, 12, 60);
    EXPECT_EQ(35.0f, field().getSpawnPosition(Team::Left, &infantry, 1, false).y);
    // The headquarters' place: the lane's first line at the edge.
    const auto hq = field().getSpawnPosition(Team::Right, &infantry, 2, true);
    EXPECT_EQ((std::pair<float, float>{200, 70}), (std::pair<float, float>{hq.x, hq.y}));
}

TEST_F(QORField, ALoneNewUnitMakesTheOtherSideInItsLaneChooseAgain) {
    begin(left(), right());
    BattleUnit* enemy = place(Team::Right, Name::Panther, 150, 10);
    BattleUnit* proxy = field().getUnits(Team::Left, 0, false)[0];
    ASSERT_TRUE(proxy->isHQ());
    enemy->setTarget(proxy);
    field().spawnUnit(Team::Left, leftCard(0), 0);
    EXPECT_EQ(nullptr, enemy->getTarget());

    // The second unit in the lane is not alone.
    qor->runFor(6.1f);
    ASSERT_EQ(2u, field().getUnits(Team::Left, 0, false).size()) << "the proxy and the first unit";
    enemy->setTarget(proxy);
    field().spawnUnit(Team::Left, leftCard(0), 0);
    EXPECT_EQ(proxy, enemy->getTarget());
}

TEST_F(QORField, ARightSideWithoutUnitsReportsAtStartAndEachUpdate) {
    logs().expectLog(checkReport("!unitsInBattle.empty()"));
    begin(left(), nobody());
    // Without slots to sum, the right headquarters would fall at once.
    realHQ(Team::Right)->setMaxHealth(100);
    EXPECT_TRUE(field().getRightSpawnInfos().empty());
    EXPECT_EQ(1u, logs().count(checkReport("!unitsInBattle.empty()")));
    logs().expectLog(checkReport("!mRightUnitsForSpawn.empty()"));
    qor->step(3);
    EXPECT_EQ(3u, logs().count(checkReport("!mRightUnitsForSpawn.empty()")));
    EXPECT_TRUE(fighters(Team::Right).empty());
}

TEST_F(QORField, AFallenRealHeadquartersEndsTheBattleOnTheNextUpdate) {
    struct Case {
        bool leftDown;
        bool rightDown;
        BattleResult result;
    };
    for (const Case& c : {Case{true, false, BattleResult::Lose}, Case{false, true, BattleResult::Win},
                          Case{true, true, BattleResult::Lose}}) {
        SCOPED_TRACE(std::to_string(c.leftDown) + std::to_string(c.rightDown));
        reseed(1);
        begin(left(), right());
        if (c.leftDown)
            realHQ(Team::Left)->setHealth(0);
        if (c.rightDown)
            realHQ(Team::Right)->setHealth(0);
        qor->step();
        const auto finishes = qor->listener.of("onBattleFinish");
        ASSERT_EQ(1u, finishes.size());
        EXPECT_EQ("onBattleFinish result " + std::to_string(int(c.result)) +
                      " reason 0 seconds 0 owner [] enemy [] commanders []",
                  finishes[0]);
    }
}

TEST_F(QORField, KillingATeamSparesItsProxiesAndEndsTheBattle) {
    begin(left(), right());
    field().killUnits(Team::Right);
    for (const BattleUnit* unit : field().getUnits(Team::Right, -1, false))
        EXPECT_EQ(static_cast<const QORBattleUnitHQ*>(unit)->isProxy() ? 100.0f : 0.0f, unit->getHealth());
    qor->step();
    EXPECT_TRUE(field().isFinished());
    EXPECT_EQ(BattleResult::Num, field().getFinishInfo().result) << "a victory is told to the feature";

    logs().expectLog(checkReport("!\"Fail to \" \"!isFinished()\"\" !!!\""));
    field()._finish(BattleResult::Lose, BattleFinishReason::TimeOut);
    ASSERT_EQ(1u, qor->listener.of("onBattleFinish").size());
    EXPECT_EQ(0u, qor->listener.of("onBattleFinish")[0].find("onBattleFinish result 0 reason 0"));
}

TEST_F(QORField, TheTutorialFillsEmptyPlayerSlotsWithOneUnitOfEachName) {
    gameAPI::Squad side = left();
    // A second T-34 and no formation but slot 3.
    side.equippedUnits().insert(side.equippedUnits().begin() + 1, side.equippedUnits()[0]);
    side.equippedUnits()[1].getUnit().setUID(90);
    side.setFormationPositions({{3, 76}}, {});
    tutorial_logic::api::TutorialLogic::testing::create()->setCompleted(false);
    load(side, nobody());
    std::vector<uint32_t> filled;
    for (const auto& slot : slots().getSlots(Team::Left))
        filled.push_back(QORBattleUnitSlots::unitIn(slot) ? QORBattleUnitSlots::unitIn(slot)->getUID() : 0);
    EXPECT_EQ((std::vector<uint32_t>{71, 72, 76, 73, 74, 75, 77}), filled);

    reseed(1);
    tutorial_logic::api::TutorialLogic::get()->setCompleted(true);
    load(side, nobody());
    EXPECT_EQ(std::vector<uint64_t>{76ull << 32 | 3}, slots().getFormation());
}

TEST_F(QORField, ATestAttackDealsNoHandAndSavesNoFormation) {
    qor->context.loadAsync({left(), right(), {}});
    ASSERT_TRUE(field().init(&qor->context, &qor->manager, 180));
    logs().expectLog(checkReport("!\"Fail to \" \"!mContext->isTestAttack()\"\" !!!\""));
    field().start();
    EXPECT_TRUE(field().isStarted());
    EXPECT_TRUE(field().getLeftSpawnInfos().empty());
    EXPECT_TRUE(field().getRightSpawnInfos().empty());
    EXPECT_TRUE(feature.calls.empty());
}

} // namespace
} // namespace qor_battlefield_test
