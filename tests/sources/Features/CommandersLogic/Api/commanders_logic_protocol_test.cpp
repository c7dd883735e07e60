// The commander wrappers: each call against the owner action it records or the
// summon it posts, as decoded from what reached the transport.
#include "sources/Features/CommandersLogic/Api/commanders_logic_protocol.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace commanders = commanders_logic::api::protocol;
using Name = gameAPI::Commander::Name;
using ResourceType = gameAPI::resource::Type;

constexpr int kCommanders = 23, kJournals = 25;

class CommanderWrappers : public game_test::WrapperTest {};

TEST_F(CommanderWrappers, EachActionRecordsItsCaseAndFields) {
    const ActionCase cases[] = {
        {"lock", [] { commanders::action_lockCommander(31, true); }, kCommanders, 5, "commander_id: 31"},
        {"unlock", [] { commanders::action_lockCommander(31, false); }, kCommanders, 6, "commander_id: 31"},
        {"upgrade", [] { commanders::action_upgradeCommander(4, 3); }, kCommanders, 3,
         "commander_id: 4 levels_count: 3"},
        {"fuse keeps the donors' order",
         [] {
             commanders::action_fuseCommanders(9, {12, 10, 12});
         },
         kCommanders, 4,
         "target_commander_id: 9 donor_commander_ids: 12 donor_commander_ids: 10 donor_commander_ids: 12"},
        {"fuse without donors", [] { commanders::action_fuseCommanders(9, {}); }, kCommanders, 4,
         "target_commander_id: 9"},
        {"slots", [] { commanders::action_buyCommanderSlots(150); }, kCommanders, 1, "gold_count: 150"},
        {"reset", [] { commanders::action_resetCommander(8); }, kCommanders, 2, "commander_id: 8"},
        {"journal reward", [] { commanders::action_collectCommandersJournalReward(Name(0)); }, kJournals, 4,
         "commander_type: 1"},
        {"summon volume, last name",
         [] { commanders::action_applyCommanderSummonVolume(ResourceType(5), Name(39)); }, kCommanders, 7,
         "resource_type: 6 commander_type: 40"},
    };
    expectActions(cases);
}

TEST_F(CommanderWrappers, AnInvalidNameIsReportedAndSentAsZero) {
    const std::string report = test_support::checkReport("!\"Invalid \" \"Name\" \" enum value!!!\"");
    test_support::logs().expectLog(report);
    const game_test::RecordedAction action =
        recordOne([] { commanders::action_applyCommanderSummonVolume(ResourceType(5), Name(40)); });
    EXPECT_EQ(action.member, 7);
    EXPECT_EQ(action.fields, "resource_type: 6");
    EXPECT_EQ(test_support::logs().count(report), 1u);
    EXPECT_TRUE(test_support::logs().contains("value '40'"));
    EXPECT_TRUE(test_support::logs().contains("Commanders/Commander.cpp at line"));
}

TEST_F(CommanderWrappers, EachSummonPostsItsPathAndCountAndRestartsOnFailure) {
    using Request = proto_vantor::summon::SummonCommandersRequest;
    using Response = proto_vantor::summon::SummonCommandersResponse;
    using Callback = commanders::SummonCallback;
    const auto summon = [this](std::function<uint32_t(Callback)> send) {
        return post<Request, Response>(std::move(send));
    };
    const BlockingPostCase cases[] = {
        {"folders",
         [&] {
             return summon([](Callback cb) { return commanders::request_summonCommanders(10, true, cb); });
         },
         "/proto_gs_api/summon/summon_commanders_by_folders", "count: 10"},
        {"gold",
         [&] {
             return summon([](Callback cb) { return commanders::request_summonCommanders(10, false, cb); });
         },
         "/proto_gs_api/summon/summon_commanders_by_gold", "count: 10"},
        {"faction folders",
         [&] {
             return summon(
                 [](Callback cb) { return commanders::request_summonCommandersByFactionFolders(2, cb); });
         },
         "/proto_gs_api/summon/summon_commanders_by_faction_folders", "count: 2"},
        {"free",
         [&] { return summon([](Callback cb) { return commanders::request_summonCommandersFree(1, cb); }); },
         "/proto_gs_api/summon/summon_commanders_free", "count: 1"},
        {"points",
         [&] {
             return summon([](Callback cb) { return commanders::request_summonCommandersByPoints(3, cb); });
         },
         "/proto_gs_api/summon/summon_commanders_by_points", "count: 3"},
        {"offer",
         [&] {
             return summon([](Callback cb) { return commanders::request_summonCommandersByOffer(5, cb); });
         },
         "/proto_gs_api/summon/summon_commanders_by_offer", "count: 5"},
        {"dog tags, an amount above 32 bits",
         [&] {
             return post<proto_vantor::summon::SummonCommandersByDogTagsRequest, Response>([](Callback cb) {
                 return commanders::request_summonCommandersByDogTags(ResourceType(11), (1ull << 33) + 7, cb);
             });
         },
         "/proto_gs_api/summon/summon_commanders_by_dog_tags",
         "resource { resource_type: 12 amount: 8589934599 }"},
    };
    expectBlockingPosts(cases);
}

} // namespace
