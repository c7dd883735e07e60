// The unit or commander a quest's target record picks in the units
// inventory, over units made in code with scripted powers and item lists:
// each target type's filters, fallback and order, one table.
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/Features/UnitsLogic/UI/Inventory/units_inventory_targets.h"
#include "tests/sources/Features/UnitsLogic/Api/units_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace units_inventory_targets_test {
namespace {

using gameAPI::Unit;
using units_logic::ui::lib::QuestTarget;
using units_logic::ui::lib::WornList;

// Pieces of units_ui.textproto: a common head and a rare body, unmodified.
constexpr uint32_t kCommonHead = 101, kRareBody = 102;
// Medals the test adds of tiers 1, 2 and 4.
constexpr uint32_t kRareMedal = 901, kRarePlusMedal = 902, kEpicPlusMedal = 904;

struct Made {
    uint32_t uid;
    uint32_t level;
    Unit::Tier tier;
    uint32_t power;
};

struct Case {
    const char* name;
    QuestTarget target;
    std::vector<Made> units;
    std::map<std::pair<uint32_t, WornList>, std::vector<uint32_t>> lists;
    uint32_t expected;
};

class InventoryTargets : public units_test::UnitsTest {
protected:
    proto_vantor::OwnerEnterResponse ownerState() override {
        return game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("units_ui.textproto");
    }
    void SetUp() override {
        UnitsTest::SetUp();
        const std::pair<uint32_t, gameAPI::Medal::Tier> medals[] = {
            {kRareMedal, gameAPI::Medal::Tier::Rare},
            {kRarePlusMedal, gameAPI::Medal::Tier::RarePlus},
            {kEpicPlusMedal, gameAPI::Medal::Tier::EpicPlus}};
        for (const auto& [uid, tier] : medals) {
            auto medal = std::make_shared<gameAPI::Medal>();
            ASSERT_TRUE(medal->init(gameAPI::Medal::Info(gameAPI::Medal::Type(0), tier, 1, 0), 0, uid));
            ASSERT_TRUE(PlayerProfile::getInventory().addMedal(medal));
        }
    }
    // The pick over the case's units, with the number of power questions.
    static std::pair<uint32_t, int> pick(const Case& c) {
        gameAPI::UnitsInventory units;
        std::map<uint32_t, uint32_t> powers;
        const gameAPI::Inventory nothingWorn;
        for (const Made& made : c.units) {
            Unit unit;
            EXPECT_TRUE(unit.initWithUID(Unit::Name::T34, made.tier, made.level, made.uid, &nothingWorn));
            EXPECT_TRUE(units.addUnit(unit));
            powers[made.uid] = made.power;
        }
        int asked = 0;
        const uint32_t uid = units_logic::ui::findTargetUnit(
            units, c.target,
            [&](const Unit& unit) {
                ++asked;
                return powers.at(unit.getUID());
            },
            [&c](uint32_t unitUid, WornList list) {
                const auto found = c.lists.find({unitUid, list});
                return found == c.lists.end() ? std::vector<uint32_t>() : found->second;
            });
        return {uid, asked};
    }
};

constexpr Unit::Tier kCommon = Unit::Tier::Common;
constexpr Unit::Tier kRare = Unit::Tier::Rare;

TEST_F(InventoryTargets, EachTargetTypePicksByItsFiltersAndOrder) {
    const Case cases[] = {
        {"0: the lower level, then the greater power",
         {0, 0, 0},
         {{1, 5, kCommon, 990}, {2, 3, kCommon, 700}, {3, 3, kCommon, 900}},
         {},
         3},
        {"0: equal level and power, the smaller uid",
         {0, 0, 0},
         {{5, 3, kCommon, 800}, {4, 3, kCommon, 800}},
         {},
         4},
        {"1: the strongest common",
         {1, 0, 0},
         {{1, 9, kRare, 999}, {2, 9, kCommon, 300}, {3, 9, kCommon, 500}},
         {},
         3},
        {"2: none below level 10", {2, 10, 0}, {{1, 10, kCommon, 1}, {2, 30, kCommon, 2}}, {}, 0},
        {"2: the higher level below the limit",
         {2, 10, 0},
         {{1, 4, kCommon, 900}, {2, 9, kCommon, 100}, {3, 12, kCommon, 999}},
         {},
         2},
        {"3: below the level at the tier", {3, 10, 1}, {{1, 5, kCommon, 900}, {2, 5, kRare, 100}}, {}, 2},
        {"6: no modifiable piece, the strongest wearer of an unmodified one",
         {6, 0, 0},
         {{1, 5, kCommon, 300}, {2, 5, kCommon, 800}, {3, 5, kCommon, 999}},
         {{{1, WornList::Equips}, {kCommonHead}}, {{2, WornList::Equips}, {kRareBody}}},
         2},
        {"6: the higher tier of the first modifiable piece",
         {6, 0, 0},
         {{1, 5, kCommon, 900}, {2, 5, kCommon, 100}},
         {{{1, WornList::ModifiableEquips}, {kCommonHead}}, {{2, WornList::ModifiableEquips}, {kRareBody}}},
         2},
        {"7: the lower tier of the first upgradable medal",
         {7, 0, 0},
         {{1, 5, kCommon, 900}, {2, 5, kCommon, 100}},
         {{{1, WornList::UpgradableMedals}, {kRarePlusMedal}},
          {{2, WornList::UpgradableMedals}, {kRareMedal}}},
         2},
        {"8: no risable medal, the strongest wearer",
         {8, 0, 0},
         {{1, 5, kCommon, 900}, {2, 5, kCommon, 100}, {3, 5, kCommon, 999}},
         {{{1, WornList::Medals}, {kRareMedal}}, {{2, WornList::Medals}, {kRarePlusMedal}}},
         1},
        {"9: tiers 1, 2 and 4 below 3 give key 2, over a stronger key 1",
         {9, 3, 0},
         {{1, 5, kCommon, 100}, {2, 5, kCommon, 900}, {3, 5, kCommon, 999}},
         {{{1, WornList::RisableMedals}, {kRareMedal, kRarePlusMedal, kEpicPlusMedal}},
          {{2, WornList::RisableMedals}, {kRareMedal}},
          {{3, WornList::RisableMedals}, {kEpicPlusMedal}}},
         1},
        {"10: no upgradable piece, the strongest wearer above crude",
         {10, 0, 0},
         {{1, 5, kCommon, 100}, {2, 5, kCommon, 900}},
         {{{1, WornList::Equips}, {kRareBody}}},
         1},
        {"12: a type the units tab does not know", {12, 0, 0}, {{1, 5, kCommon, 100}}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [uid, asked] = pick(c);
        EXPECT_EQ(uid, c.expected);
        EXPECT_LE(asked, static_cast<int>(c.units.size())) << "one power question per unit";
    }
}

TEST_F(InventoryTargets, TheCommanderTargetIsTheHighestLevel) {
    const std::shared_ptr<gameAPI::CommandersInventory> commanders = PlayerProfile::getCommandersInventory();
    ASSERT_NE(commanders, nullptr);
    uint32_t highest = 0;
    uint32_t level = 0;
    for (const auto& commander : commanders->getCommanders())
        if (commander->getLevel() > level) {
            level = commander->getLevel();
            highest = commander->getUID();
        }
    ASSERT_NE(highest, 0u);
    EXPECT_EQ(units_logic::ui::findTargetCommander(*commanders, [](const gameAPI::Commander&) { return 1u; }),
              highest);
    EXPECT_EQ(units_logic::ui::findTargetCommander(gameAPI::CommandersInventory(),
                                                   [](const gameAPI::Commander&) { return 1u; }),
              0u);
}

} // namespace
} // namespace units_inventory_targets_test
