// The units feature entered from the units owner state with the unit
// configs, the server clock at kNow, the events of the units logic and the
// quest events in a sink, the spends and the collected rewards recorded. Main thread of the test
// only.
#pragma once

#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "sources/CommonApi/Summon/SummonFree.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Shop/Api/Logics/ShopAccelerator.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/event_sink.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/summon_context.h"
#include "tests/support/game/wrapper_harness.h"

#include <memory>
#include <string>
#include <vector>

namespace units_test {

using gameAPI::Unit;
using Name = Unit::Name;
using Tier = Unit::Tier;
using Faction = Unit::Faction;
using Resource = gameAPI::resource::Type;
using test_support::checkReport;
using test_support::logs;
namespace api = units_logic::api;

constexpr int64_t kNow = 1000000;
constexpr unsigned kUnitsConfig = 56;
constexpr unsigned kUnitsSummonConfig = 66;

inline proto_vantor::OwnerEnterResponse unitsOwner() {
    return game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("units_summon.textproto");
}

// The units of units_inventory.textproto.
constexpr uint32_t kEpicT34 = 1, kRareT34 = 2, kCommonKv1 = 3, kEpicKv1 = 4, kT26 = 6, kLockedT34 = 7;
// The price of every level where a test sets level prices.
constexpr uint64_t kLevelPrice = 10;

// Tanks of several tiers wearing equipment and medals, with free stacks.
inline proto_vantor::OwnerEnterResponse unitsInventoryOwner() {
    return game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("units_inventory.textproto");
}

class UnitsTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        for (const char* variant :
             {"special_summon_for_newbies.units", "special_summon_for_oldplayers.units"})
            game_test::setConfigBool(53, variant, "is_enabled", false);
        game_test::setConfigInt(kUnitsSummonConfig, "", "daily_free_summons", 3);
        game_test::setConfigInt(kUnitsSummonConfig, "", "summon_req", 10);
        gameAPI::SummonFree::testing::resetSwitches();
        shop::api::ShopAccelerator::testing::reset();
        api::UnitsLogic::registerFeature();
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) { collected.push_back(reward); });
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enter(ownerState()));
    }
    void TearDown() override {
        sink.reset();
        spends.reset();
        api::applyUnitsChanges();
        gameAPI::context::stop();
        gameAPI::Reward::setCollector(nullptr);
        api::UnitsLogic::registerFeature(false);
        shop::api::ShopAccelerator::testing::reset();
        gameAPI::SummonFree::testing::resetSwitches();
        ContextTest::TearDown();
    }

    // Enters `owner`, drops what entering recorded and starts fresh records.
    void enter(const proto_vantor::OwnerEnterResponse& owner = unitsOwner()) {
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        ASSERT_NE(feature(), nullptr);
        // A summon faction change time already past rotates now, not mid-test.
        runFor(0);
        game_test::takePendingBatch();
        api::applyUnitsChanges();
        sink = std::make_unique<game_test::EventSink>(std::initializer_list<game_event::Id>{
            game_event::Id::UnitsChanged, game_event::Id::UnitSummonFactionChanged,
            game_event::Id::UnitSlotsBought});
        spends = std::make_unique<game_test::SpendRecord>();
    }

    // The state the owner enters with.
    virtual proto_vantor::OwnerEnterResponse ownerState() { return unitsOwner(); }

    static api::UnitsLogic* feature() { return api::UnitsLogic::get(); }
    static gameAPI::UnitsInventory& inventory() { return PlayerProfile::getUnitsInventory(); }
    static void setOwned(Resource type, uint64_t amount) {
        PlayerProfile::get().setResourceAmount({type, amount});
    }
    static uint64_t owned(Resource type) { return PlayerProfile::get().getResourceAmount(type); }
    // The owner's five units in `slots` slots.
    static void setSlots(uint32_t slots) {
        proto_vantor::Units units = unitsOwner().profile().units();
        units.set_unit_slots(slots);
        inventory().load(units, nullptr);
    }

    // The owner actions recorded since the last call, as "category.member
    // fields".
    static std::vector<std::string> takeActions() {
        return game_test::takeActionTexts();
    }

    // The clock moves on by `seconds`, then a little more than a second of
    // frames lets the once-a-second timers look at it.
    void runFor(double seconds) {
        frames.advance(seconds);
        for (int i = 0; i < 70; ++i)
            frame();
    }

    // Every reward collected, in order.
    std::vector<gameAPI::Reward> collected;
    std::unique_ptr<game_test::EventSink> sink;
    std::unique_ptr<game_test::SpendRecord> spends;
};

} // namespace units_test
