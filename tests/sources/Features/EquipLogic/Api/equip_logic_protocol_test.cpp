// The equipment wrappers: each call against the owner action it records or the
// request it posts, as decoded from what reached the transport.
#include "sources/Features/EquipLogic/Api/equip_logic_protocol.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace equip = equip_logic::api::protocol;
using gameAPI::Unit;
using ResourceType = gameAPI::resource::Type;
using test_support::logs;

constexpr int kEquipment = 5;

class EquipWrappers : public game_test::WrapperTest {};

TEST_F(EquipWrappers, EachActionRecordsItsCaseAndFields) {
    const ActionCase cases[] = {
        // Donors keep order, duplicates and count 0; resources of 0 are left out.
        {"upgrade",
         [] {
             equip::action_upgradeEquipment(5, {{8, 2}, {7, 0}, {8, 2}},
                                            {{ResourceType(0), 0}, {ResourceType(1), 500}});
         },
         kEquipment, 1,
         "equipment_id: 5 donor_equipments { equipment_id: 8 count: 2 } donor_equipments { equipment_id: 7 } "
         "donor_equipments { equipment_id: 8 count: 2 } upgrade_resources { resource_type: 2 amount: 500 }"},
        {"upgrade with nothing else", [] { equip::action_upgradeEquipment(5, {}, {}); }, kEquipment, 1,
         "equipment_id: 5"},
        {"tank weapon set",
         [] {
             equip::action_applyEquipmentSet(ResourceType(40), Unit::Type::Tank, Unit::EquipSlot::Weapon,
                                             Unit::Faction::Germany);
         },
         kEquipment, 5, "resource_type: 41 equip_type: 8 faction: 4"},
        {"infantry head set",
         [] {
             equip::action_applyEquipmentSet(ResourceType(40), Unit::Type::Infantry, Unit::EquipSlot::Head,
                                             Unit::Faction::Ussr);
         },
         kEquipment, 5, "resource_type: 41 equip_type: 1 faction: 1"},
        {"artillery weapon set",
         [] {
             equip::action_applyEquipmentSet(ResourceType(40), Unit::Type::Artillery, Unit::EquipSlot::Weapon,
                                             Unit::Faction::Random);
         },
         kEquipment, 5, "resource_type: 41 equip_type: 12 faction: 6"},
        {"faction", [] { equip::action_setEquipmentFaction(17, ResourceType(70), Unit::Faction::America); },
         kEquipment, 6, "equipment_id: 17 faction: 2 emblem_type: 71"},
    };
    expectActions(cases);
}

TEST_F(EquipWrappers, AnInvalidUnitClassOrSlotIsReportedAndSendsNoEquipmentType) {
    const struct {
        const char* name;
        Unit::Type type;
        Unit::EquipSlot slot;
        const char* enumName;
        const char* value;
    } cases[] = {
        {"unit class 3", Unit::Type(3), Unit::EquipSlot::Head, "Unit::Type", "value '3'"},
        {"slot 4", Unit::Type::Tank, Unit::EquipSlot(4), "Unit::EquipSlot", "value '4'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string report =
            test_support::checkReport(std::string("!\"Invalid \" \"") + c.enumName + "\" \" enum value!!!\"");
        logs().clear();
        logs().expectLog(report);
        const game_test::RecordedAction action = recordOne(
            [&] { equip::action_applyEquipmentSet(ResourceType(1), c.type, c.slot, Unit::Faction::Ussr); });
        EXPECT_EQ(action.member, 5);
        EXPECT_EQ(action.fields, "resource_type: 2 faction: 1");
        EXPECT_EQ(logs().count(report), 1u);
        EXPECT_TRUE(logs().contains(c.value));
    }
}

TEST_F(EquipWrappers, EachRequestPostsItsPathAndMessageAndRestartsOnFailure) {
    using Summon = proto_vantor::summon::SummonRequest;
    using Response = proto_vantor::summon::SummonEquipmentsResponse;
    using Callback = equip::SummonCallback;
    constexpr const char* kSummonPath = "/proto_gs_api/summon/summon_equipments";
    const auto summon = [this](std::function<uint32_t(Callback)> send) {
        return post<Summon, Response>(std::move(send));
    };
    const BlockingPostCase cases[] = {
        {"open set",
         [&] {
             return post<proto_vantor::OpenRandomEquipmentSetRequest,
                         proto_vantor::OpenRandomEquipmentSetResponse>([](equip::OpenSetCallback cb) {
                 return equip::request_openRandomEquipmentSet(ResourceType(30), (1ull << 33) + 1, cb);
             });
         },
         "/proto_gs_api/owner/open_random_equipment_set",
         "resource { resource_type: 31 amount: 8589934593 }"},
        {"gold",
         [&] { return summon([](Callback cb) { return equip::request_summonEquipments(10, false, cb); }); },
         kSummonPath, "count: 10 payment_type: 2"},
        {"folders",
         [&] { return summon([](Callback cb) { return equip::request_summonEquipments(1, true, cb); }); },
         kSummonPath, "count: 1 payment_type: 3"},
        {"faction folders",
         [&] {
             return summon(
                 [](Callback cb) { return equip::request_summonEquipmentsByFactionFolders(2, cb); });
         },
         kSummonPath, "count: 2 payment_type: 4"},
        {"free",
         [&] { return summon([](Callback cb) { return equip::request_summonEquipmentsFree(1, cb); }); },
         kSummonPath, "count: 1 payment_type: 1"},
        {"offer",
         [&] { return summon([](Callback cb) { return equip::request_summonEquipmentsByOffer(5, cb); }); },
         kSummonPath, "count: 5 payment_type: 5"},
    };
    expectBlockingPosts(cases);
}

} // namespace
