// The trench assault's automatic army choice on a real trench battlefield:
// the whole choice, the commanders-only fill of the start, whether a free
// commander choice is left, and the rule that a unit never stands in two
// slots.
#include "sources/Features/Battle/UI/QOR/QORArmyChoice.h"
#include "tests/sources/Features/Battle/Api/QOR/qor_fixture.h"

#include <google/protobuf/text_format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qor_army_choice_test {
namespace {

using battle::ui::qorAutoSelect;
using battle::ui::qorHasFreeCommanderChoice;
using qor_test::Name;

struct UnitRow {
    uint32_t uid;
    const char* type;
    int level;
};
struct CommanderRow {
    uint32_t uid;
    const char* type;
    int level;
};

gameAPI::Squad squadOf(const std::vector<UnitRow>& units, const std::vector<CommanderRow>& commanders = {}) {
    std::string text;
    for (const UnitRow& unit : units)
        text += "equipped_units { equipped_unit { unit { unit_id: " + std::to_string(unit.uid) +
                " unit_info { unit_type: " + unit.type +
                " unit_tier: RARE_UNIT level: " + std::to_string(unit.level) +
                " } } } unit_state { unit_id: " + std::to_string(unit.uid) + " unit_health: 100 } }\n";
    for (const CommanderRow& commander : commanders)
        text += "commanders { commander_id: " + std::to_string(commander.uid) +
                " info { type: " + commander.type +
                " tier: RARE_COMMANDER level: " + std::to_string(commander.level) + " } }\n";
    proto_vantor::AttackUnitsInfo message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message));
    gameAPI::Squad squad;
    EXPECT_TRUE(squad.load(message));
    return squad;
}

class QORArmyChoice : public qor_test::QOR {
protected:
    void SetUp() override {
        QOR::SetUp();
        game_test::setConfigJson(27, "trench_assault", "commanders_enabled", "true");
        reseed(1);
    }
    // Seven kinds of distinct names and two commanders of one name.
    void loadOwner(const gameAPI::Squad& owner) {
        ASSERT_NO_FATAL_FAILURE(load(owner, right()));
        mOwner = owner;
    }
    std::vector<uint32_t> slotUids() {
        std::vector<uint32_t> uids;
        for (const battle::api::BattleUnitSlot& slot : slots().getSlots(Team::Left))
            uids.push_back(slot.getUnit() ? slot.getUnit()->getUnit().getUID() : 0u);
        return uids;
    }
    std::vector<uint32_t> commanderUids() {
        std::vector<uint32_t> uids;
        for (const auto& slot : field().getCommanderSlots(Team::Left))
            uids.push_back(slot.getCommander() ? slot.getCommander()->getUID() : 0u);
        return uids;
    }
    void putInSlot(size_t index, const gameAPI::Unit& unit) {
        slots().setUnit(Team::Left, slots().getSlots(Team::Left)[index], &unit);
    }
    void putCommander(size_t index, uint32_t uid) {
        const auto& placed = field().getCommanderSlots(Team::Left);
        field().setCommander(Team::Left, const_cast<battle::api::Battlefield::CommanderSlot&>(placed[index]),
                             mOwner.getCommander(uid));
    }
    uint32_t powerOf(uint32_t uid) const {
        const gameAPI::Unit& unit = mOwner.getUnit(uid)->getUnit();
        return unit.getPower(unit.getLevel(), unit.getTier());
    }
    gameAPI::Squad mOwner;
};

const std::vector<UnitRow> kSevenKinds = {
    {11, "T_34", 3},      {12, "USSR_INFANTRY", 4}, {13, "SU_76", 5},          {14, "KV_1", 6},
    {15, "PANZER_IV", 7}, {16, "LEFH_18", 8},       {17, "ARMORED_TROOPS", 9},
};

TEST_F(QORArmyChoice, TheWholeChoiceTakesEachKindsStrongestInTypeOrder) {
    struct Case {
        const char* what;
        std::vector<UnitRow> units;
        // Units in slots 5 and 6 before the choice (0: empty).
        std::vector<UnitRow> before;
        size_t placed;
    };
    const Case cases[] = {
        {"three of one name and four others",
         {{21, "T_34", 3},
          {22, "T_34", 9},
          {23, "T_34", 6},
          {24, "USSR_INFANTRY", 4},
          {25, "SU_76", 5},
          {26, "KV_1", 6},
          {27, "LEFH_18", 8}},
         {{90, "PANTHER", 2}, {91, "STG_44_SOLDIERS", 2}},
         5},
        {"nine kinds",
         {{31, "T_34", 3},
          {32, "USSR_INFANTRY", 4},
          {33, "SU_76", 5},
          {34, "KV_1", 6},
          {35, "PANZER_IV", 7},
          {36, "LEFH_18", 8},
          {37, "ARMORED_TROOPS", 9},
          {38, "PANTHER", 2},
          {39, "STG_44_SOLDIERS", 1}},
         {},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reseed(1);
        ASSERT_NO_FATAL_FAILURE(loadOwner(squadOf(c.units)));
        const gameAPI::Squad outsiders = squadOf(c.before);
        for (size_t k = 0; k < outsiders.equippedUnits().size(); ++k)
            putInSlot(5 + k, outsiders.equippedUnits()[k].getUnit());
        qorAutoSelect(field(), mOwner, false);

        const std::vector<uint32_t> placed = slotUids();
        std::vector<uint32_t> chosen(placed.begin(), placed.begin() + long(c.placed));
        std::vector<Name> names;
        uint32_t weakestChosen = UINT32_MAX;
        for (size_t j = 0; j < chosen.size(); ++j) {
            ASSERT_NE(chosen[j], 0u) << "slot " << j;
            const gameAPI::Unit& unit = mOwner.getUnit(chosen[j])->getUnit();
            names.push_back(unit.getName());
            weakestChosen = std::min(weakestChosen, powerOf(chosen[j]));
            if (j > 0) {
                const gameAPI::Unit& before = mOwner.getUnit(chosen[j - 1])->getUnit();
                EXPECT_LE(gameAPI::Unit::getTypeByName(before.getName()),
                          gameAPI::Unit::getTypeByName(unit.getName()))
                    << "infantry, then tanks, then artillery";
            }
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "one unit per name";
        // Every unit left out is weaker than the chosen one of its name, or
        // than every chosen unit when its name is not chosen at all.
        for (const UnitRow& row : c.units) {
            if (std::find(chosen.begin(), chosen.end(), row.uid) != chosen.end())
                continue;
            const Name name = mOwner.getUnit(row.uid)->getUnit().getName();
            const auto twin = std::find_if(chosen.begin(), chosen.end(), [&](uint32_t uid) {
                return mOwner.getUnit(uid)->getUnit().getName() == name;
            });
            EXPECT_LE(powerOf(row.uid), twin != chosen.end() ? powerOf(*twin) : weakestChosen) << row.uid;
        }
        for (size_t k = 0; k < c.before.size(); ++k)
            EXPECT_EQ(placed[5 + k], c.before[k].uid) << "a different unit in a later slot stays";
    }
}

TEST_F(QORArmyChoice, APlacedUnitLeavesEveryOtherSlotHoldingItOrItsName) {
    ASSERT_NO_FATAL_FAILURE(loadOwner(squadOf({{41, "T_34", 9}, {42, "T_34", 2}, {43, "KV_1", 5}})));
    // The strongest T-34 itself in slot 6, its weaker twin in slot 5.
    putInSlot(5, mOwner.getUnit(42)->getUnit());
    putInSlot(6, mOwner.getUnit(41)->getUnit());
    qorAutoSelect(field(), mOwner, false);
    const std::vector<uint32_t> placed = slotUids();
    EXPECT_EQ(std::count(placed.begin(), placed.end(), 41u), 1);
    EXPECT_EQ(std::count(placed.begin(), placed.end(), 42u), 0);
    EXPECT_EQ(std::count(placed.begin(), placed.end(), 43u), 1);
    EXPECT_TRUE(slots().isComplete(Team::Left)) << "every kind of the squad placed";
}

TEST_F(QORArmyChoice, CommandersGoInByPowerOnePerName) {
    const std::vector<CommanderRow> commanders = {
        {201, "G_ZHUKOV", 12}, {202, "G_ZHUKOV", 3}, {203, "K_ROKOSSOVSKY", 10}, {204, "S_BUDYONNY", 8}};
    struct Case {
        const char* what;
        bool commandersOnly;
        std::vector<uint32_t> before;
        std::vector<uint32_t> after;
    };
    const Case cases[] = {
        {"the whole choice empties the slots first", false, {204, 0, 0, 0}, {201, 203, 204, 0}},
        {"commanders only keeps the placed and fills the free", true, {0, 202, 0, 0}, {203, 202, 204, 0}},
        {"commanders only never adds a second of a placed name",
         true,
         {202, 203, 204, 0},
         {202, 203, 204, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reseed(1);
        ASSERT_NO_FATAL_FAILURE(loadOwner(squadOf(kSevenKinds, commanders)));
        field().clearCommanders(Team::Left);
        for (size_t i = 0; i < c.before.size(); ++i)
            if (c.before[i])
                putCommander(i, c.before[i]);
        putInSlot(0, mOwner.getUnit(15)->getUnit());
        const std::vector<uint32_t> unitsBefore = slotUids();
        qorAutoSelect(field(), mOwner, c.commandersOnly);
        EXPECT_EQ(commanderUids(), c.after);
        if (c.commandersOnly) {
            EXPECT_EQ(slotUids(), unitsBefore) << "the unit slots stay";
        }
    }
}

TEST_F(QORArmyChoice, ASquadWithoutCommandersLeavesTheSlotsEmpty) {
    ASSERT_NO_FATAL_FAILURE(loadOwner(squadOf(kSevenKinds)));
    qorAutoSelect(field(), mOwner, false);
    EXPECT_EQ(commanderUids(), (std::vector<uint32_t>{0, 0, 0, 0}));
    EXPECT_FALSE(qorHasFreeCommanderChoice(field(), mOwner));
}

TEST_F(QORArmyChoice, AFreeCommanderChoiceNeedsAFreeSlotAndANameNotPlaced) {
    const std::vector<CommanderRow> threeNames = {
        {201, "G_ZHUKOV", 12}, {202, "G_ZHUKOV", 3}, {203, "K_ROKOSSOVSKY", 10}, {204, "S_BUDYONNY", 8}};
    struct Case {
        const char* what;
        std::vector<CommanderRow> squad;
        std::vector<uint32_t> placed;
        bool free;
    };
    const Case cases[] = {
        {"all four slots full",
         {{201, "G_ZHUKOV", 1}, {202, "K_ROKOSSOVSKY", 1}, {203, "S_BUDYONNY", 1}, {204, "K_VOROSHILOV", 1}},
         {201, 202, 203, 204},
         false},
        {"no more names than placed", threeNames, {201, 203, 204, 0}, false},
        {"a name left and a slot free", threeNames, {201, 0, 0, 0}, true},
        {"nothing placed, one commander", {{201, "G_ZHUKOV", 1}}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reseed(1);
        ASSERT_NO_FATAL_FAILURE(loadOwner(squadOf(kSevenKinds, c.squad)));
        field().clearCommanders(Team::Left);
        for (size_t i = 0; i < c.placed.size(); ++i)
            if (c.placed[i])
                putCommander(i, c.placed[i]);
        EXPECT_EQ(qorHasFreeCommanderChoice(field(), mOwner), c.free);
    }
}

} // namespace
} // namespace qor_army_choice_test
