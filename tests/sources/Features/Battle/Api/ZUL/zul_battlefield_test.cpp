// The grid battle's field on the harness's clock: cells and their indexes,
// the headquarters and its proxies, merges and moves, pending summons, the
// finish and its delayed defeat, kill rewards, and the formation slots.
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Features/Battle/Proxy/Units/SquadAPITranslator.h"
#include "tests/sources/Features/Battle/Api/ZUL/zul_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/unit_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace zul_battlefield_test {
namespace {

using namespace zul_test;
using battle::Team;
using gameAPI::BattleFinishReason;
using gameAPI::BattleResult;
using test_support::checkReport;
using test_support::logs;

using ZULField = ZULTest;

// Hits a unit through the damage path, as a bullet without armour does.
void hit(battle::api::BattleUnit& unit, float damage) {
    unit.receiveDamage(2, nullptr, false, false, false, false, damage);
}

TEST_F(ZULField, CellsAreIndexedRowByRowAndAnUnknownIndexIsReported) {
    setWaves(1, 1);
    beginSimple();
    ASSERT_EQ(field().getSlots().size(), 9u);
    for (unsigned index = 0; index < 9; ++index)
        EXPECT_EQ(field().getSlotIndex(field().getSlots()[index]), index);
    const ZULGridSlot* five = field().findSlot(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->getColumn(), 2);
    EXPECT_EQ(five->getRow(), 1);

    ZULBattleUnit* unit = spawnIn(0);
    ASSERT_NE(unit, nullptr);
    recorder.lines.clear();
    logs().expectLog(checkReport("!\"Fail to get slot byte index! Slot index is invalid!\""));
    EXPECT_EQ(field().findSlot(9), nullptr);
    EXPECT_TRUE(logs().contains("index: 9, slots count: 9"));
    field().moveUnit(0, 9);
    EXPECT_EQ(field().findSlot(0)->getZULUnit(), unit);
    EXPECT_EQ(unit->getIdleTime(), 0.0f);
    EXPECT_TRUE(recorder.lines.empty());
}

TEST_F(ZULField, RealHeadquartersStandsInTheMiddleLineAndProxiesElsewhere) {
    for (const auto& [lines, realLine] : {std::pair{3, 1}, std::pair{4, 2}}) {
        restart();
        setInt("grid_format", "y", lines);
        setWaves(1, 1);
        beginSimple();
        std::vector<int> proxies;
        for (battle::api::BattleUnit* unit : field().getUnits(Team::Left, -1, false)) {
            if (!unit->isHQ())
                continue;
            auto* hq = static_cast<ZULBattleUnitHQ*>(unit);
            if (hq->isProxy()) {
                proxies.push_back(unit->getLine());
                EXPECT_EQ(hq->getRealHQ(), realHQ());
            }
        }
        ASSERT_NE(realHQ(), nullptr);
        EXPECT_EQ(zul_getLineByY(realHQ()->getY()), realLine) << lines;
        EXPECT_EQ(proxies.size(), size_t(lines - 1)) << lines;
        EXPECT_EQ(std::count(proxies.begin(), proxies.end(), realLine), 0) << lines;
    }
}

TEST_F(ZULField, ProxiesPassDamageToTheRealHeadquartersWhileItStands) {
    setWaves(1, 1);
    beginSimple();
    ZULBattleUnitHQ* real = realHQ();
    ASSERT_NE(real, nullptr);
    real->setMaxHealth(300);
    ZULBattleUnitHQ* proxy = nullptr;
    for (battle::api::BattleUnit* unit : field().getUnits(Team::Left, 0, false)) {
        if (unit->isHQ())
            proxy = static_cast<ZULBattleUnitHQ*>(unit);
    }
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(proxy->isProxy());

    hit(*proxy, 30);
    EXPECT_FLOAT_EQ(real->getHealth(), 90.0f);
    EXPECT_FLOAT_EQ(proxy->getHealth(), 100.0f);
    int current = 0, total = 0;
    field().getPower(Team::Left, current, total);
    EXPECT_EQ(current, 270);
    EXPECT_EQ(total, 300);

    hit(*real, 1000);
    EXPECT_TRUE(real->isDead());
    hit(*proxy, 30);
    EXPECT_EQ(real->getHealth(), 0.0f);
    EXPECT_FLOAT_EQ(proxy->getHealth(), 100.0f);
}

TEST_F(ZULField, EqualUnitsMergeIntoOneWithAStarMoreOthersSwap) {
    struct Case {
        Name first;
        unsigned firstStars;
        Name second;
        unsigned secondStars;
        int mergedStars; // -1: the two swap
    };
    const Case cases[] = {
        {Name::UssrInfantry, 0, Name::UssrInfantry, 0, 1},
        {Name::UssrInfantry, 2, Name::UssrInfantry, 2, 3},
        {Name::UssrInfantry, 3, Name::UssrInfantry, 3, -1},
        {Name::UssrInfantry, 1, Name::UssrInfantry, 2, -1},
        {Name::UssrInfantry, 0, Name::T34, 0, -1},
    };
    for (const Case& c : cases) {
        restart();
        setWaves(1, 1);
        beginSimple();
        ZULBattleUnit* source = placeIn(0, c.first, c.firstStars);
        ZULBattleUnit* destination = placeIn(1, c.second, c.secondStars);
        recorder.lines.clear();
        field().moveUnit(0, 1);
        const ZULBattleUnit* inDestination = field().findSlot(1)->getZULUnit();
        ASSERT_NE(inDestination, nullptr);
        if (c.mergedStars < 0) {
            EXPECT_EQ(inDestination, source);
            EXPECT_EQ(field().findSlot(0)->getZULUnit(), destination);
            EXPECT_EQ(recorder.lines, std::vector<std::string>{"swap 0 1"});
            continue;
        }
        EXPECT_EQ(inDestination->getStarsCount(), unsigned(c.mergedStars));
        EXPECT_EQ(battle::proxy::SquadAPITranslator(*field().findSlot(1)->getZULUnit(), 1).getModeValue(),
                  c.mergedStars)
            << "its squad view shows the stars";
        EXPECT_EQ(inDestination->getUnit().getName(), c.first);
        EXPECT_EQ(field().findSlot(0)->getZULUnit(), nullptr);
        EXPECT_TRUE(source->isDead());
        EXPECT_TRUE(destination->isDead());
        EXPECT_EQ(recorder.lines, std::vector<std::string>{"merge 1"});
    }
}

TEST_F(ZULField, AUnitMovedToAnEmptyCellIdlesForASecond) {
    setWaves(1, 1);
    beginSimple();
    ZULBattleUnit* unit = spawnIn(0);
    ASSERT_NE(unit, nullptr);
    zul->runFor(1.5f); // past its start delay
    battle_test::UnitListenerRecorder heard;
    unit->addListener(&heard);
    recorder.lines.clear();

    field().moveUnit(0, 4);
    EXPECT_EQ(field().findSlot(4)->getZULUnit(), unit);
    EXPECT_EQ(field().findSlot(0)->getZULUnit(), nullptr);
    EXPECT_EQ(recorder.lines, std::vector<std::string>{"swap 0 4"});
    EXPECT_FLOAT_EQ(unit->getX(), 40.0f);
    EXPECT_FLOAT_EQ(unit->getY(), 50.0f);
    EXPECT_FLOAT_EQ(unit->getIdleTime(), 1.0f);

    // Sixty steps of 1/60 in float32 leave a little idle time.
    zul->step(60);
    EXPECT_TRUE(heard.lines.empty());
    zul->step(2);
    EXPECT_FALSE(heard.lines.empty());
    unit->removeListener(&heard);
}

TEST_F(ZULField, APendingUnitAppearsHalfASecondOfClockLater) {
    setWaves(1, 1);
    beginSimple();
    // The clock counts down from the duration in float32 steps of 1/60.
    int steps = 0;
    for (float clock = 60.0f; !(clock <= 59.5f); clock -= kStep)
        ++steps;
    restart();
    setWaves(1, 1);
    begin(squadOf({Name::UssrInfantry}, 1), squadOf({Name::Stg44Soldiers}, 1), 60.0f);
    const auto& slot = field().getUnitSlots()->getSlots(Team::Left).front();
    ASSERT_TRUE(field().setPendingUnit(*slot.getUnit(), 7));
    EXPECT_FLOAT_EQ(field().findSlot(7)->getPendingTime(), 59.5f);
    EXPECT_EQ(recorder.lines, std::vector<std::string>{"filled 7"});
    zul->step(steps - 1);
    EXPECT_EQ(field().findSlot(7)->getZULUnit(), nullptr);
    EXPECT_TRUE(field().findSlot(7)->hasPendingUnit());
    zul->step();
    ASSERT_NE(field().findSlot(7)->getZULUnit(), nullptr);
    EXPECT_EQ(field().findSlot(7)->getZULUnit()->getStarsCount(), 0u);
    EXPECT_FALSE(field().findSlot(7)->hasPendingUnit());
    EXPECT_EQ(recorder.lines.back(), "placed 7");
}

// A lesson pauses the battle the moment it starts running.
class PausingAtStart : public battle::api::BattlefieldListener {
public:
    void onChangeState(battle::api::BattleState newState, battle::api::BattleState oldState) override {
        if (newState == battle::api::BattleState::Running && oldState == battle::api::BattleState::Inited)
            battle::api::Battlefield::getDefaultInstance()->setPaused(true);
    }
};

TEST_F(ZULField, APauseHeardAtTheStartHoldsTheBattleUntilResumed) {
    // Heard until the battlefield goes, after the test's body.
    static PausingAtStart lesson;
    zul->field->addListener(&lesson);
    setWaves(1, 1);
    beginSimple();
    EXPECT_EQ(field().getState(), battle::api::BattleState::Paused);
    const float clock = field().getTimeLeft();
    zul->runFor(2.0f);
    EXPECT_EQ(field().getTimeLeft(), clock) << "the clock stands";
    EXPECT_TRUE(liveEnemies().empty()) << "no wave comes";
    field().setPaused(false);
    zul->runFor(2.0f);
    EXPECT_LT(field().getTimeLeft(), clock);
}

class ZULFinish : public ZULTest {
protected:
    // One wave of one enemy, spawned.
    void SetUp() override {
        ZULTest::SetUp();
        setWaves(1, 1, 25);
        beginSimple();
        realHQ()->setMaxHealth(1000);
        for (int i = 0; i < 600 && liveEnemies().empty(); ++i)
            zul->step();
        ASSERT_EQ(liveEnemies().size(), 1u);
        enemy = liveEnemies().front();
        recorder.lines.clear();
    }
    int finishes() const { return int(std::count(recorder.lines.begin(), recorder.lines.end(), "finish 1")); }

    ZULBattleUnit* enemy = nullptr;
};

TEST_F(ZULFinish, HeadquartersFallingWithTheLastEnemyIsADefeatHeardTwoSecondsLate) {
    hit(*realHQ(), 100000);
    hit(*enemy, 1e9f);
    zul->step();
    EXPECT_EQ(field().getFinishInfo().result, BattleResult::Lose);
    EXPECT_EQ(field().getFinishInfo().reason, BattleFinishReason::Destroyed);
    // A listener added meanwhile hears it too.
    ListenerRecorder late;
    field().addListener(&late);
    zul->runFor(1.9f);
    EXPECT_EQ(finishes(), 0);
    zul->runFor(0.2f);
    EXPECT_EQ(finishes(), 1);
    EXPECT_EQ(late.of("onBattleFinish").size(), 1u);
}

TEST_F(ZULFinish, AVictoryIsHeardAtOnceAndASecondFinishIsRefused) {
    hit(*enemy, 1e9f);
    zul->step();
    const std::vector<std::string> heard = {"dead " + std::to_string(enemy->getUID()), "finish 0"};
    EXPECT_EQ(recorder.lines, heard);
    // The victory went to the feature, which clears the record's result.
    EXPECT_EQ(feature.calls.back().rfind("onBattleFinished result 0 reason 0 ", 0), 0u)
        << feature.calls.back();
    logs().expectLog(checkReport("!\"Fail to \" \"!isFinished()\"\" !!!\""));
    field()._finish(BattleResult::Lose, BattleFinishReason::Destroyed);
    EXPECT_TRUE(logs().contains(checkReport("!\"Fail to \" \"!isFinished()\"\" !!!\"")));
    zul->runFor(2.5f);
    EXPECT_EQ(recorder.lines, heard);
}

TEST_F(ZULFinish, AnEnemyUnderOnePointCountsAsGone) {
    enemy->setMaxHealth(100);
    enemy->setHealth(0.9f);
    zul->step();
    EXPECT_FALSE(enemy->isDead());
    EXPECT_EQ(recorder.lines, std::vector<std::string>{"finish 0"});
}

TEST_F(ZULFinish, AKilledEnemyPaysItsWaveAfterOnePointTwoSeconds) {
    const unsigned before = generator().getResources();
    hit(*enemy, 1e9f);
    EXPECT_EQ(recorder.lines.front(), "dead " + std::to_string(enemy->getUID()));
    zul->runFor(1.1f);
    EXPECT_EQ(generator().getResources(), before);
    zul->runFor(0.2f);
    EXPECT_EQ(generator().getResources(), before + 25);

    gameAPI::Unit model;
    ASSERT_TRUE(model.init(Name::Stg44Soldiers, gameAPI::Unit::Tier::Rare, 1, true));
    battle::api::BattleUnit* made = field().createUnit(Team::Right, model, {150, 50}, {}, -1, 1);
    hit(*made, 1e9f);
    zul->runFor(1.5f);
    EXPECT_EQ(generator().getResources(), before + 25);
}

class ZULFormation : public ZULTest {
protected:
    void SetUp() override {
        ZULTest::SetUp();
        setPowerCoef(1);
    }
    void TearDown() override {
        setPowerCoef(0);
        ZULTest::TearDown();
    }
    static void setPowerCoef(float hp) {
        for (const char* type : {"infantry", "tank", "artillery"})
            game_test::setConfigFloat(65, std::string("attr_power_coefs_by_class.") + type, "hp", hp);
        gameAPI::power_calc::loadCoefs();
    }
};

TEST_F(ZULFormation, AutofillTakesTheStrongestUnitOfEachKind) {
    setWaves(1, 1);
    // Levels rise along the list, so the last of each kind is the strongest.
    const std::vector<Name> kinds = {Name::UssrInfantry, Name::T34, Name::Su76, Name::Kv1};
    gameAPI::Squad::Records records;
    std::set<uint32_t> strongest;
    for (int i = 0; i < 10; ++i) {
        gameAPI::Unit model;
        ASSERT_TRUE(
            model.init(kinds[size_t(i) % kinds.size()], gameAPI::Unit::Tier::Rare, uint32_t(1 + i), true));
        records.emplace_back(model);
    }
    for (size_t i = records.size() - kinds.size(); i < records.size(); ++i)
        strongest.insert(records[i].getUnit().getUID());
    gameAPI::Squad owner;
    owner.set(std::move(records), gameAPI::Formation(), {});
    begin(owner, squadOf({Name::Stg44Soldiers}, 1));

    std::set<uint32_t> placed;
    unsigned empty = 0;
    for (const battle::api::BattleUnitSlot& slot : field().getUnitSlots()->getSlots(Team::Left)) {
        if (slot.getUnit())
            placed.insert(slot.getUnit()->getUnit().getUID());
        else
            ++empty;
    }
    EXPECT_EQ(placed, strongest);
    EXPECT_EQ(empty, 3u);
    int inSlots = 0, squadKinds = 0;
    field().getFormationStats(Team::Left, inSlots, squadKinds);
    EXPECT_EQ(inSlots, 4);
    EXPECT_EQ(squadKinds, 4);
    EXPECT_TRUE(field().getUnitSlots()->isComplete(Team::Left));
}

TEST_F(ZULFormation, SlotsStandInThreeRowsAndTakeTheSquadsUnits) {
    setInt("", "num_units_for_battle", 5);
    setWaves(1, 1);
    begin(squadOf({Name::UssrInfantry, Name::T34}, 2), squadOf({Name::Stg44Soldiers}, 1));
    const auto& left = field().getUnitSlots()->getSlots(Team::Left);
    ASSERT_EQ(left.size(), 5u);
    const float ys[] = {0, 50, 100, 0, 50};
    for (size_t j = 0; j < left.size(); ++j) {
        EXPECT_EQ(left[j].index, int(j + 1));
        EXPECT_EQ(left[j].x, 0.0f);
        EXPECT_EQ(left[j].y, ys[j]);
    }
    const auto& right = field().getUnitSlots()->getSlots(Team::Right);
    ASSERT_EQ(right.size(), 7u);
    EXPECT_EQ(right.back().x, 200.0f);

    auto& slots = *field().getUnitSlots();
    const gameAPI::Unit& infantry = left[0].getUnit()->getUnit();
    EXPECT_TRUE(field().hasUnitWithName(Name::UssrInfantry, int(Team::Left)));
    EXPECT_EQ(slots.getFormation().size(), 2u);
    // A barricade is refused; null empties a slot without a word.
    gameAPI::Unit barricade;
    ASSERT_TRUE(barricade.init(Name::Barricade, gameAPI::Unit::Tier::Rare, 1, true));
    ListenerRecorder heard;
    field().addListener(&heard);
    slots.setUnit(Team::Left, field().getUnitSlots()->getSlots(Team::Left)[2], &barricade);
    EXPECT_EQ(field().getUnitSlots()->getSlots(Team::Left)[2].getUnit(), nullptr);
    slots.setUnit(Team::Left, field().getUnitSlots()->getSlots(Team::Left)[0], nullptr);
    EXPECT_EQ(field().getUnitSlots()->getSlots(Team::Left)[0].getUnit(), nullptr);
    EXPECT_TRUE(heard.lines.empty());
    EXPECT_TRUE(slots.addUnit(Team::Left, &infantry));
    EXPECT_EQ(heard.lines, std::vector<std::string>{"onUpdateUnits"});
    EXPECT_TRUE(slots.removeUnit(Team::Left, infantry));
    EXPECT_FALSE(slots.removeUnit(Team::Left, infantry));
}

} // namespace
} // namespace zul_battlefield_test
