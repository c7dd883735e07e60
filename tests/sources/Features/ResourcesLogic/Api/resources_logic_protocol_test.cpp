// The resources wrappers: each call against the owner action it records or
// the request it posts.
#include "sources/Features/ResourcesLogic/Api/resources_logic_protocol.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace resources = resources_logic::api::protocol;
using gameAPI::Unit;
using ResourceType = gameAPI::resource::Type;

constexpr int kUncategorized = 3;

class ResourcesWrappers : public game_test::WrapperTest {};

TEST_F(ResourcesWrappers, EachActionRecordsItsCaseAndFields) {
    const struct {
        const char* name;
        std::function<void()> call;
        int member;
        const char* fields;
    } cases[] = {
        {"emblem set",
         [] { resources::action_applyFactionEmblemSet(ResourceType(40), Unit::Faction::Germany, 3); }, 18,
         "emblem_set_type: 41 faction: 4 count: 3"},
        {"search click", [] { resources::action_searchToolClick(5); }, 24, "click_type: 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const game_test::RecordedAction action = recordOne(c.call);
        EXPECT_EQ(action.category, kUncategorized);
        EXPECT_EQ(action.member, c.member);
        EXPECT_EQ(action.fields, c.fields);
    }
}

TEST_F(ResourcesWrappers, InvalidKindsAreReportedAndTheActionStillGoesOut) {
    const std::string factionReport =
        test_support::checkReport("!\"Invalid \" \"Faction\" \" enum value!!!\"");
    const std::string typeReport = test_support::checkReport("!\"Invalid \" \"Type\" \" enum value!!!\"");
    test_support::logs().expectLog(factionReport);
    test_support::logs().expectLog(typeReport);
    const game_test::RecordedAction action =
        recordOne([] { resources::action_applyFactionEmblemSet(ResourceType::Num, Unit::Faction::Num, 2); });
    EXPECT_EQ(action.fields, "count: 2");
    EXPECT_EQ(test_support::logs().count(factionReport), 1u);
    EXPECT_EQ(test_support::logs().count(typeReport), 1u);
}

TEST_F(ResourcesWrappers, EachRequestPostsItsPathAndMessageAndRestartsOnFailure) {
    using Summon = proto_vantor::summon::SummonRequest;
    using Response = proto_vantor::summon::SummonAmplifiersResponse;
    using Callback = resources::SummonCallback;
    constexpr const char* kSummonPath = "/proto_gs_api/summon/summon_amplifiers";
    const BlockingPostCase cases[] = {
        {"open set",
         [&] {
             return post<proto_vantor::OpenRandomFactionEmblemSetRequest,
                         proto_vantor::OpenRandomFactionEmblemSetResponse>([](resources::OpenSetCallback cb) {
                 return resources::request_openRandomFactionEmblemSet(ResourceType(7), 4, cb);
             });
         },
         "/proto_gs_api/owner/open_random_faction_emblem_set", "resource { resource_type: 8 amount: 4 }"},
        // The four summons differ only in the payment; a count of 0 is absent.
        {"gold",
         [&] {
             return post<Summon, Response>(
                 [](Callback cb) { return resources::request_summonAmplifiers(0, false, cb); });
         },
         kSummonPath, "payment_type: 2"},
        {"folders",
         [&] {
             return post<Summon, Response>(
                 [](Callback cb) { return resources::request_summonAmplifiers(3, true, cb); });
         },
         kSummonPath, "count: 3 payment_type: 3"},
        {"faction folders",
         [&] {
             return post<Summon, Response>(
                 [](Callback cb) { return resources::request_summonAmplifiersByFactionFolders(3, cb); });
         },
         kSummonPath, "count: 3 payment_type: 4"},
        {"free",
         [&] {
             return post<Summon, Response>(
                 [](Callback cb) { return resources::request_summonAmplifiersFree(3, cb); });
         },
         kSummonPath, "count: 3 payment_type: 1"},
        {"offer",
         [&] {
             return post<Summon, Response>(
                 [](Callback cb) { return resources::request_summonAmplifiersByOffer(3, cb); });
         },
         kSummonPath, "count: 3 payment_type: 5"},
    };
    expectBlockingPosts(cases);
}

} // namespace
