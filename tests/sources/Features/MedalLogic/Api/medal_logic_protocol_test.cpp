// The medal wrappers: each call against the owner action it records or the
// request it posts, as decoded from what reached the transport.
#include "sources/Features/MedalLogic/Api/medal_logic_protocol.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace medals = medal_logic::api::protocol;
using gameAPI::Medal;
using ResourceType = gameAPI::resource::Type;

constexpr int kMedals = 12, kJournals = 25;

class MedalWrappers : public game_test::WrapperTest {};

TEST_F(MedalWrappers, EachActionRecordsItsCaseAndFields) {
    const ActionCase cases[] = {
        // Donors keep order, duplicates and count 0; resources of 0 are left out.
        {"upgrade",
         [] {
             medals::action_upgradeMedal(5, {{8, 2}, {7, 0}, {8, 2}},
                                         {{ResourceType(0), 0}, {ResourceType(1), 40}, {ResourceType(2), 0}});
         },
         kMedals, 3,
         "medal_id: 5 donor_medals { medal_id: 8 count: 2 } donor_medals { medal_id: 7 } donor_medals { "
         "medal_id: 8 "
         "count: 2 } upgrade_resources { resource_type: 2 amount: 40 }"},
        {"upgrade without paid resources",
         [] {
             medals::action_upgradeMedal(5, {}, {{ResourceType(0), 0}, {ResourceType(3), 0}});
         },
         kMedals, 3, "medal_id: 5"},
        {"upgrade with a large amount",
         [] {
             medals::action_upgradeMedal(1, {}, {{ResourceType(4), 1ull << 40}});
         },
         kMedals, 3, "medal_id: 1 upgrade_resources { resource_type: 5 amount: 1099511627776 }"},
        {"journal reward", [] { medals::action_collectMedalsJournalReward(Medal::Type(23)); }, kJournals, 3,
         "medal_type: 24"},
        {"apply set", [] { medals::action_applyMedalSet(ResourceType(9), Medal::Type(0)); }, kMedals, 5,
         "resource_type: 10 medal_type: 1"},
    };
    expectActions(cases);
}

TEST_F(MedalWrappers, AnInvalidMedalTypeIsReportedAndSentAsZero) {
    const std::string report = test_support::checkReport("!\"Invalid \" \"Type\" \" enum value!!!\"");
    test_support::logs().expectLog(report);
    const game_test::RecordedAction action =
        recordOne([] { medals::action_applyMedalSet(ResourceType(1), Medal::Type::Num); });
    EXPECT_EQ(action.fields, "resource_type: 2");
    EXPECT_TRUE(test_support::logs().contains("value '24'"));
    EXPECT_TRUE(test_support::logs().contains("Medal/Medal.cpp at line"));
}

TEST_F(MedalWrappers, EachRequestPostsItsPathAndMessageAndRestartsOnFailure) {
    using Summon = proto_vantor::summon::SummonRequest;
    using Response = proto_vantor::summon::SummonMedalsResponse;
    using Callback = medals::SummonCallback;
    constexpr const char* kSummonPath = "/proto_gs_api/summon/summon_medals";
    const BlockingPostCase cases[] = {
        {"open set",
         [&] {
             return post<proto_vantor::OpenRandomMedalSetRequest, proto_vantor::OpenRandomMedalSetResponse>(
                 [](medals::OpenSetCallback cb) {
                     return medals::request_openRandomMedalSet(ResourceType(2), (1ull << 33) + 1, cb);
                 });
         },
         "/proto_gs_api/owner/open_random_medal_set", "resource { resource_type: 3 amount: 8589934593 }"},
        {"gold",
         [&] {
             return post<Summon, Response>(
                 [](Callback cb) { return medals::request_summonMedals(10, false, cb); });
         },
         kSummonPath, "count: 10 payment_type: 2"},
        {"folders",
         [&] {
             return post<Summon, Response>(
                 [](Callback cb) { return medals::request_summonMedals(1, true, cb); });
         },
         kSummonPath, "count: 1 payment_type: 3"},
        {"faction folders",
         [&] {
             return post<Summon, Response>(
                 [](Callback cb) { return medals::request_summonMedalsByFactionFolders(2, cb); });
         },
         kSummonPath, "count: 2 payment_type: 4"},
        {"free",
         [&] {
             return post<Summon, Response>(
                 [](Callback cb) { return medals::request_summonMedalsFree(1, cb); });
         },
         kSummonPath, "count: 1 payment_type: 1"},
        {"offer",
         [&] {
             return post<Summon, Response>(
                 [](Callback cb) { return medals::request_summonMedalsByOffer(5, cb); });
         },
         kSummonPath, "count: 5 payment_type: 5"},
    };
    expectBlockingPosts(cases);
}

} // namespace
