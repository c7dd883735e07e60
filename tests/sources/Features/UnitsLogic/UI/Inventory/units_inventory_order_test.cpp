// The inventory's sort orders over units and commanders made in memory, with
// powers from a table that counts each time it is asked.
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Context/Protocol/Proto/commanders.pb.h"
#include "sources/Features/UnitsLogic/UI/Inventory/units_inventory_order.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using gameAPI::Unit;
using Name = Unit::Name;
using Tier = Unit::Tier;

struct Kind {
    uint32_t uid;
    Name name;
    Tier tier;
    uint32_t level;
    uint32_t power;
};

constexpr uint32_t kHighBit = 1u << 31;

std::vector<std::shared_ptr<Unit>> unitsOf(const std::vector<Kind>& kinds) {
    std::vector<std::shared_ptr<Unit>> units;
    const gameAPI::Inventory nothingWorn;
    for (const Kind& kind : kinds) {
        auto unit = std::make_shared<Unit>();
        EXPECT_TRUE(unit->initWithUID(kind.name, kind.tier, kind.level, kind.uid, &nothingWorn));
        units.push_back(unit);
    }
    return units;
}

// Powers by uid; `calls` counts the questions per uid.
struct PowerTable {
    std::map<uint32_t, uint32_t> powers;
    std::map<uint32_t, int> calls;

    template <class T> uint32_t operator()(const T& item) {
        ++calls[item.getUID()];
        return powers.at(item.getUID());
    }
};

template <class T> std::vector<uint32_t> uidsOf(const std::vector<std::shared_ptr<T>>& list) {
    std::vector<uint32_t> uids;
    for (const auto& item : list)
        uids.push_back(item->getUID());
    return uids;
}

TEST(UnitsInventoryOrder, StrongestFirstThenTierKindLevelAndUid) {
    const struct {
        const char* what;
        std::vector<Kind> units;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"power first, unsigned: 2^31 beats a higher tier",
         {{11, Name::T34, Tier::Ascended, 30, 7}, {12, Name::T34, Tier::Common, 1, kHighBit}},
         {12, 11}},
        {"a power of 0 is ordinary: last, then by tier",
         {{11, Name::Kv1, Tier::Epic, 5, 0},
          {12, Name::Kv1, Tier::Common, 5, 1},
          {13, Name::Kv1, Tier::Rare, 5, 0}},
         {12, 11, 13}},
        {"equal power: the higher tier",
         {{11, Name::T34, Tier::Rare, 9, 50}, {12, Name::T34, Tier::Epic, 1, 50}},
         {12, 11}},
        {"equal power and tier: the larger kind whatever the levels",
         {{11, Name::T34, Tier::Rare, 30, 50},
          {12, Name::Su76, Tier::Rare, 1, 50},
          {13, Name::PanzerIv, Tier::Rare, 9, 50}},
         {12, 13, 11}},
        {"equal power, tier and kind: the higher level",
         {{11, Name::Kv1, Tier::Rare, 3, 50}, {12, Name::Kv1, Tier::Rare, 8, 50}},
         {12, 11}},
        {"all equal: ascending uid",
         {{13, Name::Kv1, Tier::Rare, 3, 50},
          {11, Name::Kv1, Tier::Rare, 3, 50},
          {12, Name::Kv1, Tier::Rare, 3, 50}},
         {11, 12, 13}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PowerTable table;
        for (const Kind& kind : c.units)
            table.powers[kind.uid] = kind.power;
        std::vector<std::shared_ptr<Unit>> units = unitsOf(c.units);
        units_logic::ui::sortUnits(units, std::ref(table));
        EXPECT_EQ(uidsOf(units), c.expected);
    }
}

TEST(UnitsInventoryOrder, EachPowerIsAskedOnceAndNoneForFewerThanTwo) {
    for (size_t count : {0u, 1u, 2u, 40u}) {
        SCOPED_TRACE(count);
        std::vector<Kind> kinds;
        PowerTable table;
        for (uint32_t i = 0; i < count; ++i) {
            kinds.push_back({100 + i, Name::T34, Tier::Common, 1 + i % 7, (i * 37) % 11});
            table.powers[100 + i] = kinds.back().power;
        }
        std::vector<std::shared_ptr<Unit>> units = unitsOf(kinds);
        units_logic::ui::sortUnits(units, std::ref(table));
        EXPECT_EQ(table.calls.size(), count < 2 ? 0u : count);
        for (const auto& [uid, calls] : table.calls)
            EXPECT_EQ(calls, 1) << uid;
    }
}

TEST(UnitsInventoryOrder, CommandersFollowTheSameKeys) {
    const struct {
        uint32_t uid;
        proto_vantor::CommanderType type;
        proto_vantor::CommanderTier tier;
        uint32_t level;
        uint32_t power;
    } rows[] = {
        {301, proto_vantor::G_ZHUKOV, proto_vantor::COMMON_COMMANDER, 5, 40},
        {302, proto_vantor::G_ZHUKOV, proto_vantor::COMMON_COMMANDER, 9, 40},
        {303, proto_vantor::K_ROKOSSOVSKY, proto_vantor::COMMON_COMMANDER, 1, 40},
        {304, proto_vantor::G_ZHUKOV, proto_vantor::RARE_COMMANDER, 1, 40},
        {305, proto_vantor::G_ZHUKOV, proto_vantor::COMMON_COMMANDER, 1, kHighBit + 1},
        {306, proto_vantor::G_ZHUKOV, proto_vantor::COMMON_COMMANDER, 9, 40},
    };
    std::vector<std::shared_ptr<gameAPI::Commander>> commanders;
    PowerTable table;
    for (const auto& row : rows) {
        proto_vantor::Commander message;
        message.set_commander_id(row.uid);
        message.mutable_info()->set_type(row.type);
        message.mutable_info()->set_tier(row.tier);
        message.mutable_info()->set_level(row.level);
        auto commander = std::make_shared<gameAPI::Commander>();
        ASSERT_TRUE(commander->load(message, false));
        commanders.push_back(commander);
        table.powers[row.uid] = row.power;
    }
    units_logic::ui::sortCommanders(commanders, std::ref(table));
    EXPECT_EQ(uidsOf(commanders), (std::vector<uint32_t>{305, 304, 303, 302, 306, 301}));
    EXPECT_EQ(table.calls.size(), 6u);
}

} // namespace
