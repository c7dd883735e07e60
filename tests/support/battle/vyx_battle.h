// The VYX lane battle on the battle harness: the harness's configs with the
// VYX ones of tests/fixtures/configs/vyx/<scenario>.plist as config 27, the
// three-road field unless told, a VYX battlefield made the current one with
// a recorder of the mode's notifications, squads built from (kind, tier,
// level, uid) rows, and units placed straight onto a road. Main thread of the
// test; the fixture owns what it makes.
#pragma once

#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Features/Battle/Api/VYX/BattleUnitSlots/VYXBattleUnitSlots.h"
#include "sources/Features/Battle/Api/VYX/Units/VYXBattleUnit.h"
#include "sources/Features/Battle/Api/VYX/Units/VYXBattleUnitHQ.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "tests/support/battle/battle_harness.h"
#include "tests/support/game/config_plists.h"

#include <memory>
#include <string>
#include <vector>

namespace battle_test {

using battle::api::VYXBattlefield;
using battle::api::VYXBattleUnit;
using battle::api::VYXBattleUnitHQ;
using battle::api::VYXBattleUnitSlots;

// The mode's own notifications, one line each.
class VyxRecorder : public battle::api::BattlefieldListener {
public:
    std::vector<std::string> lines;

    void onUnitInSlotAdded(const void* unit) override { add("slotAdded", unit); }
    void onUnitInSlotRemoved(const void* unit) override { add("slotRemoved", unit); }
    void vyx_onPoint(int value, const battle::EventPoint* point) override {
        lines.push_back("point " + std::to_string(value) + " " + number(point ? point->x : -1) + " " +
                        number(point ? point->y : -1));
    }

private:
    void add(const char* call, const void* unit) {
        const auto* model = static_cast<const gameAPI::Unit*>(unit);
        lines.push_back(std::string(call) + " " + std::to_string(model ? model->getUID() : 0));
    }
};

// One squad row: kind, tier, level and uid.
struct SquadRow {
    gameAPI::Unit::Name kind;
    gameAPI::Unit::Tier tier;
    uint32_t level;
    uint32_t uid;
};

// A squad of the rows, standing as `formation` says (slot, uid).
inline gameAPI::Squad vyxSquad(const std::vector<SquadRow>& rows, gameAPI::Formation::Pairs formation = {}) {
    gameAPI::Squad::Records records;
    const gameAPI::Inventory nothingWorn;
    for (const SquadRow& row : rows) {
        gameAPI::Unit unit;
        EXPECT_TRUE(unit.initWithUID(row.kind, row.tier, row.level, row.uid, &nothingWorn)) << row.uid;
        records.emplace_back(unit);
    }
    gameAPI::Squad squad;
    squad.set(std::move(records), gameAPI::Formation(std::move(formation), {}), {});
    return squad;
}

// A unit of the kind (tier 0, level 1, a temporary uid) on the field.
inline VYXBattleUnit* placeVyxUnit(VYXBattlefield& field, battle::Team team, gameAPI::Unit::Name kind,
                                   battle::EventPoint position, float powerCoefficient = 1) {
    gameAPI::Unit unit;
    EXPECT_TRUE(unit.init(kind, gameAPI::Unit::Tier::Common, 1, true));
    return static_cast<VYXBattleUnit*>(field.createBattleUnit(team, gameAPI::EquippedUnitWithState(unit),
                                                              position, false, false, powerCoefficient));
}

using VYXBattle = BattleOf<VYXBattlefield>;

class VyxBattleTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The harness's line battle gives way to the VYX one.
        Battlefield::destroy(battle->field.release());
        battle.reset();
        battle::api::vyx_current_battle_context::testing::reset();
        battle::api::vyx_current_battle_context::testing::setLayout(true, false);
        game_test::installConfigPlist(27, "vyx/" + scenario());
        setPowerCoef(1);
        renew();
    }
    // A fresh battle in place of the current one, reading the configs anew.
    void renew() {
        if (vyx)
            Battlefield::destroy(vyx->field.release());
        modeLines.lines.clear();
        vyx = std::make_unique<VYXBattle>(1);
        vyx->field->addListener(&modeLines);
        Battlefield::setDefaultInstance(vyx->field.get());
    }
    void TearDown() override {
        if (vyx)
            Battlefield::destroy(vyx->field.release());
        vyx.reset();
        battle::api::vyx_current_battle_context::testing::reset();
        setPowerCoef(0);
        BattleTest::TearDown();
    }

    // Units weigh their health, so they have a power.
    static void setPowerCoef(float hp) {
        for (const char* type : {"infantry", "tank", "artillery"})
            game_test::setConfigFloat(65, std::string("attr_power_coefs_by_class.") + type, "hp", hp);
        gameAPI::power_calc::loadCoefs();
    }

    // The config the fixture installs as 27.
    virtual std::string scenario() const { return "battle"; }

    static gameAPI::Squad squadOf(const std::vector<SquadRow>& rows,
                                  gameAPI::Formation::Pairs formation = {}) {
        return vyxSquad(rows, std::move(formation));
    }

    // Both squads into the battle's context, then init; false when it fails.
    bool load(const gameAPI::Squad& owner, const gameAPI::Squad& enemy) {
        AttackContext attack;
        attack.ownerSquad = owner;
        attack.enemySquad = enemy;
        return vyx->context.load(&feature, attack) && field().init(&vyx->context, &vyx->manager, 0);
    }
    // The headquarters' health from the formations, then start.
    void start() {
        field().updateHeadquartersHealthOfBothTeams();
        field().start();
    }

    VYXBattleUnit* place(battle::Team team, gameAPI::Unit::Name kind, battle::EventPoint position,
                         float powerCoefficient = 1) {
        return placeVyxUnit(field(), team, kind, position, powerCoefficient);
    }

    // The team's headquarters, the real one first.
    std::vector<VYXBattleUnitHQ*> headquarters(battle::Team team) {
        std::vector<VYXBattleUnitHQ*> found;
        for (battle::api::BattleUnit* unit : field().getUnits(team, -1, false)) {
            if (auto* hq = dynamic_cast<VYXBattleUnitHQ*>(unit))
                found.insert(hq->isProxy() ? found.end() : found.begin(), hq);
        }
        return found;
    }

    VYXBattlefield& field() { return *vyx->field; }
    VYXBattleUnitSlots& slots() { return field().getVYXSlots(); }

    std::unique_ptr<VYXBattle> vyx;
    VyxRecorder modeLines;
};

} // namespace battle_test
