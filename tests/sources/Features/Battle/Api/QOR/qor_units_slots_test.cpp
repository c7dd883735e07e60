// The trench assault's slots (seven a side holding the rosters), its units'
// lanes and its headquarters, whose proxies pass damage on to the real one.
#include "tests/sources/Features/Battle/Api/QOR/qor_fixture.h"

#include <gtest/gtest.h>

namespace qor_units_slots_test {
namespace {

using namespace qor_test;

TEST_F(QOR, EachSideHasSevenSlotsOnItsEdgeInThreeRows) {
    load(nobody(), nobody());
    for (Team team : {Team::Left, Team::Right}) {
        const auto& all = slots().getSlots(team);
        ASSERT_EQ(7u, all.size());
        for (size_t j = 0; j < all.size(); ++j) {
            SCOPED_TRACE(j);
            EXPECT_EQ(int(j + 1), all[j].index);
            EXPECT_EQ(team == Team::Left ? 0.0f : 200.0f, all[j].x);
            EXPECT_EQ(float(j % 3) * 50, all[j].y);
            EXPECT_EQ(nullptr, QORBattleUnitSlots::unitIn(all[j]));
        }
        EXPECT_TRUE(slots().hasEmptySlot(team));
    }
}

TEST_F(QOR, SlotsHoldUnitsAndTellTheListeners) {
    load(left(), nobody());
    EXPECT_EQ((std::vector<uint64_t>{71ull << 32 | 1, 72ull << 32 | 2, 73ull << 32 | 3, 74ull << 32 | 4,
                                     75ull << 32 | 5, 76ull << 32 | 6, 77ull << 32 | 7}),
              slots().getFormation());
    EXPECT_FALSE(slots().hasEmptySlot(Team::Left));
    EXPECT_TRUE(field().hasUnitWithName(Name::Kv1, 0));
    EXPECT_FALSE(field().hasUnitWithName(Name::Kv1, 1));
    EXPECT_FALSE(field().hasUnitWithName(Name::Kv1, 5));
    EXPECT_EQ(fighters(Team::Left).size(), 0u) << "slots make no battle units";

    const gameAPI::Unit kv1 = *QORBattleUnitSlots::unitIn(*slots().findSlot(Team::Left, 4));
    slotLines.lines.clear();
    EXPECT_TRUE(slots().removeUnit(Team::Left, kv1));
    EXPECT_FALSE(slots().removeUnit(Team::Left, kv1));
    EXPECT_EQ(nullptr, slots().findSlotOfUnit(Team::Left, kv1));
    EXPECT_TRUE(slots().addUnit(Team::Left, &kv1));
    EXPECT_EQ(4, slots().findSlotOfUnit(Team::Left, kv1)->index);
    EXPECT_EQ((std::vector<std::string>{"removed 74", "update", "added 74", "update"}), slotLines.lines);
    EXPECT_FALSE(slots().addUnit(Team::Left, &kv1));

    logs().expectLog(checkReport("!\"Invalid \" \"Team\" \" enum value!!!\""));
    EXPECT_FALSE(slots().addUnit(Team::Both, &kv1));
    EXPECT_EQ(0u, slots().getPower(Team::Both));
}

TEST_F(QOR, ListenersAreHandedTheUnitTheSlotHoldsNotTheCallers) {
    load(left(), nobody());
    gameAPI::Unit stranger;
    ASSERT_TRUE(stranger.init(Name::T34, gameAPI::Unit::Tier::Rare, 1, true));
    stranger.setUID(99);
    const gameAPI::Unit member = *QORBattleUnitSlots::unitIn(*slots().findSlot(Team::Left, 2));
    battle::api::BattleUnitSlot& first = *slots().findSlot(Team::Left, 1);
    battle::api::BattleUnitSlot& second = *slots().findSlot(Team::Left, 2);
    using Placement = std::pair<battle::api::BattleUnitSlot*, const gameAPI::Unit*>;
    for (auto [slot, unit] : {Placement{&first, &stranger}, Placement{&second, &member}}) {
        SCOPED_TRACE(unit->getUID());
        slotLines.units.clear();
        // The unit the slot held goes first, as the listeners were handed it.
        const gameAPI::Unit* before = QORBattleUnitSlots::unitIn(*slot);
        slots().setUnit(Team::Left, *slot, unit);
        const gameAPI::Unit* held = QORBattleUnitSlots::unitIn(*slot);
        ASSERT_NE(held, unit) << "the slot keeps a record of its own";
        EXPECT_EQ(slotLines.units, (std::vector<const void*>{before, held}));
        EXPECT_TRUE(slots().removeUnit(Team::Left, *unit));
        EXPECT_EQ(slotLines.units, (std::vector<const void*>{before, held, held}));
    }
}

TEST_F(QOR, TheBarricadeIsRefusedEvenOverAnOccupiedSlot) {
    load(left(), nobody());
    gameAPI::Unit barricade;
    ASSERT_TRUE(barricade.init(Name::Barricade, gameAPI::Unit::Tier::Rare, 1, true));
    slotLines.lines.clear();
    battle::api::BattleUnitSlot& first = *slots().findSlot(Team::Left, 1);
    slots().setUnit(Team::Left, first, &barricade);
    EXPECT_EQ(71u, QORBattleUnitSlots::unitIn(first)->getUID());
    EXPECT_TRUE(slotLines.lines.empty());

    slots().setUnit(Team::Left, first, nullptr);
    EXPECT_EQ(nullptr, QORBattleUnitSlots::unitIn(first));
    slotLines.lines.clear();
    slots().setUnit(Team::Left, first, &barricade);
    EXPECT_EQ(nullptr, QORBattleUnitSlots::unitIn(first));
    EXPECT_TRUE(slotLines.lines.empty());
}

TEST_F(QOR, AUnitPlacedOverAnotherOrAnEmptyingTellsTheListenersTheHeldOneWent) {
    load(left(), nobody());
    battle::api::BattleUnitSlot& first = *slots().findSlot(Team::Left, 1);
    const gameAPI::Unit* before = QORBattleUnitSlots::unitIn(first);
    const gameAPI::Unit replacement = *QORBattleUnitSlots::unitIn(*slots().findSlot(Team::Left, 2));
    slotLines.lines.clear();
    slotLines.units.clear();
    slots().setUnit(Team::Left, first, &replacement);
    EXPECT_EQ((std::vector<std::string>{"removed 71", "update", "added 72", "update"}), slotLines.lines);
    EXPECT_EQ(slotLines.units.front(), before) << "the record the listeners were handed when it came";
    slotLines.lines.clear();
    slots().setUnit(Team::Left, first, nullptr);
    EXPECT_EQ((std::vector<std::string>{"removed 72", "update"}), slotLines.lines);
    slotLines.lines.clear();
    slots().setUnit(Team::Left, first, nullptr);
    EXPECT_TRUE(slotLines.lines.empty()) << "an empty slot emptied again tells nothing";
}

TEST_F(QOR, ASquadIsCompleteWhenEachOfItsKindsHasASlot) {
    // Five units of three kinds, and a barricade that never counts.
    gameAPI::Squad side = firstOf(left(), 3);
    side.equippedUnits().push_back(left().equippedUnits()[0]);
    side.equippedUnits().back().getUnit().setUID(99);
    gameAPI::Unit barricade;
    ASSERT_TRUE(barricade.init(Name::Barricade, gameAPI::Unit::Tier::Rare, 1, true));
    side.equippedUnits().emplace_back(barricade);
    side.setFormationPositions({{1, 71}, {2, 72}}, {});
    load(side, nobody());
    EXPECT_FALSE(slots().isComplete(Team::Left));
    EXPECT_TRUE(slots().addUnit(Team::Left, &side.equippedUnits()[2].getUnit()));
    EXPECT_TRUE(slots().isComplete(Team::Left));
    EXPECT_TRUE(slots().isComplete(Team::Right)) << "no units, no slot filled";

    // Units from outside the squad fill the other side all the way.
    const gameAPI::Squad outside = left();
    for (const auto& record : outside.equippedUnits())
        EXPECT_TRUE(slots().addUnit(Team::Right, &record.getUnit()));
    EXPECT_TRUE(slots().isComplete(Team::Right));
    EXPECT_FALSE(slots().hasEmptySlot(Team::Right));
}

TEST_F(QOR, UnitsStandInTheLaneOfTheirYAndHeadquartersInNone) {
    load(nobody(), nobody());
    gameAPI::Unit model;
    ASSERT_TRUE(model.init(Name::T34, gameAPI::Unit::Tier::Rare, 1, true));
    for (const auto& [y, lane] : {std::pair{50.0f, 1}, std::pair{10.0f, 0}, std::pair{99.0f, 2}}) {
        BattleUnit* unit = field().createUnit(Team::Left, model, {30, y}, {}, -1, 1);
        EXPECT_EQ(lane, unit->getLine()) << y;
        EXPECT_FALSE(unit->isHQ());
    }
    EXPECT_EQ(-1, realHQ(Team::Left)->getLine());
}

TEST_F(QOR, ProxiesPassDamageToTheRealHeadquartersUntilItIsDown) {
    load(left(), right());
    const std::vector<BattleUnit*> hqs = field().getUnits(Team::Left, -1, false);
    ASSERT_EQ(3u, hqs.size());
    QORBattleUnitHQ* real = realHQ(Team::Left);
    ASSERT_NE(nullptr, real);
    real->setMaxHealth(1000);
    for (BattleUnit* unit : hqs) {
        auto* hq = static_cast<QORBattleUnitHQ*>(unit);
        EXPECT_TRUE(hq->isHQ());
        EXPECT_EQ(hq == real ? nullptr : real, hq->getRealHQ());
        EXPECT_EQ(hq != real, hq->isProxy());
    }
    BattleUnit* proxy = hqs[1];
    proxy->receiveDamage(2, nullptr, false, false, false, false, 250);
    EXPECT_EQ(75.0f, real->getHealth());
    EXPECT_EQ(100.0f, proxy->getHealth());
    proxy->receiveDamage(2, nullptr, false, false, false, false, 5000);
    EXPECT_EQ(0.0f, real->getHealth());
    for (BattleUnit* unit : {proxy, static_cast<BattleUnit*>(real)})
        unit->receiveDamage(2, nullptr, false, false, false, false, 100);
    EXPECT_EQ(0.0f, real->getHealth());
    EXPECT_EQ(100.0f, proxy->getHealth());

    // A proxy that lost its real one reports and takes nothing.
    static_cast<QORBattleUnitHQ*>(proxy)->setRealHQ(nullptr);
    logs().expectLog(checkReport("!\"Fail to \" \"mRealHQ != nullptr\"\" !!!\""));
    proxy->receiveDamage(2, nullptr, false, false, false, false, 100);
    EXPECT_EQ(100.0f, proxy->getHealth());
}

} // namespace
} // namespace qor_units_slots_test
