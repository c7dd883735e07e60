// Trench assault tests on the harness: the mode's config fixture over the
// battle configs, seven-unit rosters of distinct powers, a battle of its own
// stepped at 1/60 s, and a listener for the slot notifications. Main thread
// of the test; the fixture owns the battle.
#pragma once

#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/QOR/BattleUnitSlots/QORBattleUnitSlots.h"
#include "sources/Features/Battle/Api/QOR/QORBattlefield.h"
#include "sources/Features/Battle/Api/QOR/Units/QORBattleUnitHQ.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_harness.h"
#include "tests/support/game/commander_configs.h"

#include <memory>
#include <string>
#include <vector>

namespace qor_test {

using namespace battle_test;
using battle::api::QORBattlefield;
using battle::api::QORBattleUnitHQ;
using battle::api::QORBattleUnitSlots;
using gameAPI::BattleFinishReason;
using gameAPI::BattleResult;
using Name = gameAPI::Unit::Name;
using SpawnInfo = QORBattlefield::QORSpawnInfo;
using test_support::checkReport;
using test_support::logs;

using QORBattle = BattleOf<QORBattlefield>;

// Listener lines of the slot notifications, with the unit's uid.
class SlotRecorder : public battle::api::BattlefieldListener {
public:
    std::vector<std::string> lines;
    // The units the listener was handed, in order.
    std::vector<const void*> units;
    void onUnitInSlotAdded(const void* unit) override { add("added", unit); }
    void onUnitInSlotRemoved(const void* unit) override { add("removed", unit); }
    void onUpdateUnits() override { lines.push_back("update"); }

private:
    void add(const char* what, const void* unit) {
        units.push_back(unit);
        lines.push_back(std::string(what) + " " +
                        std::to_string(static_cast<const gameAPI::Unit*>(unit)->getUID()));
    }
};

class QOR : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        game_test::mergeConfigPlist(27, "battle_trench_assault");
        setPowerCoef(1);
        qor = std::make_unique<QORBattle>(1);
        qor->field->addListener(&slotLines);
    }
    void TearDown() override {
        qor.reset();
        tutorial_logic::api::TutorialLogic::testing::remove();
        setPowerCoef(0);
        BattleTest::TearDown();
    }

    QORBattlefield& field() { return *qor->field; }
    QORBattleUnitSlots& slots() { return static_cast<QORBattleUnitSlots&>(*field().getUnitSlots()); }

    // A fresh battle with another seed.
    void reseed(uint64_t seed) {
        qor = std::make_unique<QORBattle>(seed);
        qor->field->addListener(&slotLines);
    }
    void load(const gameAPI::Squad& owner, const gameAPI::Squad& enemy, float duration = 180) {
        AttackContext context;
        context.ownerSquad = owner;
        context.enemySquad = enemy;
        ASSERT_TRUE(qor->context.load(&feature, context));
        ASSERT_TRUE(field().init(&qor->context, &qor->manager, duration));
    }
    // As the page does: init, the headquarters' health, start.
    void begin(const gameAPI::Squad& owner, const gameAPI::Squad& enemy, float duration = 180) {
        ASSERT_NO_FATAL_FAILURE(load(owner, enemy, duration));
        field().applyHQHealth();
        field().start();
    }
    static gameAPI::Squad left() { return squad("qor_left_squad.textproto"); }
    static gameAPI::Squad right() { return squad("qor_right_squad.textproto"); }
    static gameAPI::Squad nobody() { return {}; }
    // The squad's first `count` units, in formation.
    static gameAPI::Squad firstOf(gameAPI::Squad side, size_t count) {
        side.equippedUnits().resize(count);
        gameAPI::Formation::Pairs formation;
        for (size_t j = 0; j < count; ++j)
            formation.emplace_back(uint32_t(j + 1), side.equippedUnits()[j].getUnit().getUID());
        side.setFormationPositions(formation, {});
        return side;
    }

    std::vector<int> ids(const QORBattlefield::Hand& hand) const {
        std::vector<int> all;
        for (const SpawnInfo* info : hand)
            all.push_back(info->id);
        return all;
    }
    std::vector<uint32_t> uids(const QORBattlefield::Hand& hand) const {
        std::vector<uint32_t> all;
        for (const SpawnInfo* info : hand)
            all.push_back(info->unit->getUnit().getUID());
        return all;
    }
    // The team's units that are not headquarters, in creation order.
    std::vector<BattleUnit*> fighters(Team team) {
        std::vector<BattleUnit*> all;
        for (BattleUnit* unit : field().getUnits(team, -1, false)) {
            if (!unit->isHQ())
                all.push_back(unit);
        }
        return all;
    }
    QORBattleUnitHQ* realHQ(Team team) {
        for (BattleUnit* unit : field().getUnits(team, -1, false)) {
            if (unit->isHQ() && !static_cast<QORBattleUnitHQ*>(unit)->isProxy())
                return static_cast<QORBattleUnitHQ*>(unit);
        }
        return nullptr;
    }

    std::unique_ptr<QORBattle> qor;
    SlotRecorder slotLines;
};

} // namespace qor_test
