// The units wrappers: each call against the owner action it records or the
// summon it posts, as decoded from what reached the transport.
#include "sources/Features/UnitsLogic/Api/units_logic_protocol.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace units = units_logic::api::protocol;
using gameAPI::Unit;
using test_support::checkReport;
using test_support::logs;
using ResourceType = gameAPI::resource::Type;

constexpr int kEquipment = 5, kUnits = 6, kMedals = 12;

class UnitsWrappers : public game_test::WrapperTest {};

TEST_F(UnitsWrappers, EachActionRecordsItsCaseAndFields) {
    const ActionCase cases[] = {
        {"lock", [] { units::action_lockUnit(7, true); }, kUnits, 3, "unit_id: 7"},
        // Unlocking is its own member, never a lock with a false flag.
        {"unlock", [] { units::action_lockUnit(7, false); }, kUnits, 6, "unit_id: 7"},
        {"upgrade", [] { units::action_upgradeUnit(7, 3); }, kUnits, 1, "unit_id: 7 levels_count: 3"},
        {"put on equipment",
         [] {
             units::action_putOnEquipment(7, {30, 10, 30});
         },
         kEquipment, 2, "unit_id: 7 equipment_ids: 30 equipment_ids: 10 equipment_ids: 30"},
        {"put on no equipment", [] { units::action_putOnEquipment(7, {}); }, kEquipment, 2, "unit_id: 7"},
        {"take off equipment",
         [] {
             units::action_takeOffEquipment({5, 4});
         },
         kEquipment, 3, "equipment_ids: 5 equipment_ids: 4"},
        {"take off nothing", [] { units::action_takeOffEquipment({}); }, kEquipment, 3, ""},
        {"put on medal", [] { units::action_putOnMedal(7, 9); }, kMedals, 1, "unit_id: 7 medal_ids: 9"},
        {"take off medal", [] { units::action_takeOffMedal(9); }, kMedals, 2, "medal_ids: 9"},
        {"fuse",
         [] {
             units::action_fuseUnits(1, {3, 2, 3});
         },
         kUnits, 2, "target_unit_id: 1 donor_unit_ids: 3 donor_unit_ids: 2 donor_unit_ids: 3"},
        {"buy slots", [] { units::action_buyUnitSlots(250); }, kUnits, 8, "gold_count: 250"},
        {"summon faction", [] { units::action_changeSummonFaction(Unit::Faction::Germany); }, kUnits, 7,
         "faction: 4"},
        {"reset", [] { units::action_resetUnit(12); }, kUnits, 4, "unit_id: 12"},
        {"fire", [] { units::action_fireUnit(12); }, kUnits, 5, "unit_id: 12"},
        {"journal reward", [] { units::action_collectUnitsJournalReward(Unit::Name(77)); }, kUnits, 9,
         "unit_type: 78"},
        {"summon volume", [] { units::action_applyUnitSummonVolume(ResourceType(0), Unit::Name(0)); }, kUnits,
         11, "resource_type: 1 unit_type: 1"},
        {"rare unit", [] { units::action_addRareUnitForMissionWin(Unit::Name(4)); }, kUnits, 12,
         "unit_type: 5"},
    };
    expectActions(cases);
}

TEST_F(UnitsWrappers, BuyingSlotsLeavesThePackCountOffTheWire) {
    units::action_buyUnitSlots(0);
    const auto batch = takeBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_FALSE(batch.actions(0).units_actions().buy_unit_slots().slot_packs_count());
    EXPECT_EQ(batch.actions(0).units_actions().buy_unit_slots().ByteSizeLong(), 0u);
}

TEST_F(UnitsWrappers, AnInvalidValueIsReportedAndSentAsZeroInARecordedAction) {
    const struct {
        const char* name;
        std::function<void()> call;
        const char* report;
        const char* value;
        const char* fields;
    } cases[] = {
        {"faction 6", [] { units::action_changeSummonFaction(Unit::Faction::Num); },
         "!\"Invalid \" \"Faction\" \" enum value!!!\"", "value '6'", ""},
        {"name 78", [] { units::action_addRareUnitForMissionWin(Unit::Name::Num); },
         "!\"Invalid \" \"Name\" \" enum value!!!\"", "value '78'", ""},
        {"resource 227", [] { units::action_applyUnitSummonVolume(ResourceType::Num, Unit::Name(1)); },
         "!\"Invalid \" \"Type\" \" enum value!!!\"", "value '227'", "unit_type: 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs().clear();
        logs().expectLog(checkReport(c.report));
        const game_test::RecordedAction action = recordOne(c.call);
        EXPECT_EQ(action.category, kUnits);
        EXPECT_EQ(action.fields, c.fields);
        EXPECT_EQ(logs().count(checkReport(c.report)), 1u);
        EXPECT_TRUE(logs().contains(c.value));
    }
}

TEST_F(UnitsWrappers, ResettingHandsBackTheRecordedMessage) {
    proto_vantor::UnitReset* reset = units::action_resetUnit(5);
    ASSERT_NE(reset, nullptr);
    reset->set_unit_id(6);
    EXPECT_EQ(takeBatch().actions(0).units_actions().unit_reset().unit_id(), 6u);
}

TEST_F(UnitsWrappers, EachSummonPostsItsPathAndMessageAndRestartsOnFailure) {
    using Response = proto_vantor::SummonUnitsResponse;
    using Callback = units::SummonCallback;
    const BlockingPostCase cases[] = {
        {"gold",
         [&] {
             return post<proto_vantor::SummonUnitsRequest, Response>(
                 [](Callback cb) { return units::request_summonUnits(10, false, cb); });
         },
         "/proto_gs_api/owner/summon_units_by_gold", "count: 10"},
        {"folders",
         [&] {
             return post<proto_vantor::SummonUnitsRequest, Response>(
                 [](Callback cb) { return units::request_summonUnits(1, true, cb); });
         },
         "/proto_gs_api/owner/summon_units_by_folders", "count: 1"},
        {"faction folders",
         [&] {
             return post<proto_vantor::SummonUnitsRequest, Response>(
                 [](Callback cb) { return units::request_summonUnitsByFactionFolders(2, cb); });
         },
         "/proto_gs_api/owner/summon_units_by_faction_folders", "count: 2"},
        {"free",
         [&] {
             return post<proto_vantor::SummonUnitsRequest, Response>(
                 [](Callback cb) { return units::request_summonFree(1, cb); });
         },
         "/proto_gs_api/owner/summon_free", "count: 1"},
        {"points",
         [&] {
             return post<proto_vantor::SummonUnitsByPointsRequest, Response>(
                 [](Callback cb) { return units::request_summonUnitsByPoints(3, cb); });
         },
         "/proto_gs_api/owner/summon_units_by_points", "count: 3"},
        {"offer",
         [&] {
             return post<proto_vantor::SummonUnitsByPointsRequest, Response>(
                 [](Callback cb) { return units::request_summonUnitsByOffer(4, cb); });
         },
         "/proto_gs_api/owner/summon_units_by_offer", "count: 4"},
        // More than 32 bits of dog tags travel whole.
        {"dog tags",
         [&] {
             return post<proto_vantor::SummonUnitsByDogTagsRequest,
                         proto_vantor::SummonUnitsByDogTagsResponse>([](units::DogTagsSummonCallback cb) {
                 return units::request_summonUnitsByDogTags(ResourceType(5), (uint64_t{1} << 32) + 7, cb);
             });
         },
         "/proto_gs_api/owner/summon_units_by_dog_tags", "resource { resource_type: 6 amount: 4294967303 }"},
    };
    expectBlockingPosts(cases);
}

TEST_F(UnitsWrappers, ASummonOutsideASessionSendsNothing) {
    gameAPI::protocol::endSession();
    const game_test::PostedRequest request =
        post<proto_vantor::SummonUnitsRequest, proto_vantor::SummonUnitsResponse>(
            [](units::SummonCallback cb) { return units::request_summonFree(1, cb); });
    EXPECT_EQ(request.id, 0u);
    runFrames(3);
    EXPECT_TRUE(running().empty());
}

} // namespace
