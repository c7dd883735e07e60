// The alliance wrappers and the join and member types' conversions: each
// call against the owner action it records or the request it posts.
#include "sources/Features/Alliances/Api/alliance_types.h"
#include "sources/Features/Alliances/Api/alliances_protocol.h"
#include "tests/support/game/enum_conversion.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace protocol = alliances::api::protocol;
namespace alliance = proto_vantor::alliance;
using gameAPI::protocol::InputPolicy;

constexpr int kAlliances = 28;

class AllianceWrappers : public game_test::WrapperTest {};

TEST(AllianceConversions, AddOneInsideTheirRangesAndReportZeroOutside) {
    game_test::expectEnumConversion([](int v) { return int(alliances::api::joinTypeToProto(v)); }, 4,
                                    "JoinType", "Alliances/Api/alliance_types.cpp", -2);
    game_test::expectEnumConversion([](int v) { return int(alliances::api::memberTypeToProto(v)); }, 3,
                                    "MemberType", "Alliances/Api/alliance_types.cpp", -2);
}

TEST(AllianceConversions, TheServersNotSetGoesBackAsNotSetWithoutAReport) {
    test_support::logs().clear();
    EXPECT_EQ(int(alliances::api::joinTypeToProto(-1)), 0);
    EXPECT_EQ(int(alliances::api::memberTypeToProto(-1)), 0);
    EXPECT_FALSE(test_support::logs().contains("enum value"));
}

TEST_F(AllianceWrappers, EachActionRecordsItsCaseAndFields) {
    const ActionCase cases[] = {
        // Empty texts and a power of 0 stay off the wire; kind and id do not.
        {"description", [] { protocol::action_editDescription("a1", "Hold the line"); }, kAlliances, 1,
         "action_type: 2 internal_alliance_id: \"a1\" description: \"Hold the line\""},
        {"empty description", [] { protocol::action_editDescription("a1", ""); }, kAlliances, 1,
         "action_type: 2 internal_alliance_id: \"a1\""},
        {"empty social link", [] { protocol::action_editSocialLink("a1", ""); }, kAlliances, 1,
         "action_type: 3 internal_alliance_id: \"a1\""},
        {"social link", [] { protocol::action_editSocialLink("a1", "https://chat.test/x"); }, kAlliances, 1,
         "action_type: 3 internal_alliance_id: \"a1\" social_link: \"https://chat.test/x\""},
        {"no power", [] { protocol::action_editRequiredPower("a1", 0); }, kAlliances, 1,
         "action_type: 4 internal_alliance_id: \"a1\""},
        {"large power", [] { protocol::action_editRequiredPower("a1", 1ull << 40); }, kAlliances, 1,
         "action_type: 4 internal_alliance_id: \"a1\" required_power_for_join: 1099511627776"},
        {"open", [] { protocol::action_editJoinType("a1", 0); }, kAlliances, 1,
         "action_type: 5 internal_alliance_id: \"a1\" join_type: 1"},
        {"stopped", [] { protocol::action_editJoinType("a1", 3); }, kAlliances, 1,
         "action_type: 5 internal_alliance_id: \"a1\" join_type: 4"},
        {"exit", [] { protocol::action_exitAlliance("a1"); }, kAlliances, 2, "internal_alliance_id: \"a1\""},
        {"kick", [] { protocol::action_kickMember("a1", "m1", 2); }, kAlliances, 3,
         "internal_alliance_id: \"a1\" kicked_member_id: \"m1\" kick_reason: 2"},
        {"vice leader", [] { protocol::action_setMemberType("a1", "m1", 1); }, kAlliances, 4,
         "internal_alliance_id: \"a1\" target_member_id: \"m1\" member_type: 2"},
        {"regular member", [] { protocol::action_setMemberType("a1", "m1", 2); }, kAlliances, 4,
         "internal_alliance_id: \"a1\" target_member_id: \"m1\" member_type: 3"},
        {"join", [] { protocol::action_joinAlliance("a2"); }, kAlliances, 5, "internal_alliance_id: \"a2\""},
        {"leader", [] { protocol::action_setLeader("a1", "m2"); }, kAlliances, 6,
         "internal_alliance_id: \"a1\" target_member_id: \"m2\""},
    };
    expectActions(cases);
}

TEST_F(AllianceWrappers, InvalidJoinAndMemberTypesAreReportedAndSentAsNotSet) {
    const struct {
        const char* name;
        std::function<void()> call;
        const char* enumName;
        const char* fields;
    } cases[] = {
        {"join type 4", [] { protocol::action_editJoinType("a1", 4); }, "JoinType",
         "action_type: 5 internal_alliance_id: \"a1\""},
        {"member type 3", [] { protocol::action_setMemberType("a1", "m1", 3); }, "MemberType",
         "internal_alliance_id: \"a1\" target_member_id: \"m1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::logs().expectLog(test_support::checkReport(std::string("!\"Invalid \" \"") +
                                                                 c.enumName + "\" \" enum value!!!\""));
        EXPECT_EQ(recordOne(c.call).fields, c.fields);
    }
}

TEST_F(AllianceWrappers, TwoActionsAreTwoEntriesWithConsecutiveUids) {
    protocol::action_editDescription("a1", "x");
    protocol::action_editSocialLink("a1", "y");
    const proto_vantor::ApplyOwnerActionRequest batch = takeBatch();
    ASSERT_EQ(batch.actions_size(), 2);
    EXPECT_EQ(batch.actions(0).uid(), uint32_t(kBaseUid));
    EXPECT_EQ(batch.actions(1).uid(), uint32_t(kBaseUid + 1));
    EXPECT_EQ(batch.actions(0).alliance_actions().edit_alliance().description(), "x");
    EXPECT_EQ(batch.actions(1).alliance_actions().edit_alliance().social_link(), "y");
}

TEST_F(AllianceWrappers, EachRequestPostsItsPathAndRestartsOnFailure) {
    const PostCase cases[] = {
        // Always an open alliance without a power requirement.
        {"create",
         [&] {
             return post<alliance::CreateAllianceRequest, alliance::CreateAllianceResponse>(
                 [](protocol::CreateCallback cb) { return protocol::request_createAlliance("Iron", cb); });
         },
         "proto_gs_api/alliances/create_alliance", "title: \"Iron\" join_type: 1",
         InputPolicy::BlockInputLateIndicator},
        {"info",
         [&] {
             return post<proto_vantor::GetAllianceInfoRequest, proto_vantor::GetAllianceInfoResponse>(
                 [](protocol::InfoCallback cb) { return protocol::request_getAllianceInfo("a1", cb); });
         },
         "proto_gs_api/owner/get_alliance_info", "internal_alliance_id: \"a1\" include_members: true",
         InputPolicy::Background},
        // Zero bytes of message.
        {"best fitting",
         [&] {
             return post<alliance::GetBestFittingAllianceRequest, alliance::GetBestFittingAllianceResponse>(
                 [](protocol::BestFittingCallback cb) {
                     return protocol::request_getBestFittingAlliance(cb);
                 });
         },
         "proto_gs_api/alliances/get_best_fitting_alliance", "", InputPolicy::BlockInputLateIndicator},
        {"recommended",
         [&] {
             return post<alliance::GetRecommendedAlliancesRequest, alliance::GetRecommendedAlliancesResponse>(
                 [](protocol::RecommendedCallback cb) {
                     return protocol::request_getRecommendedAlliances(cb);
                 });
         },
         "proto_gs_api/alliances/get_recommended_alliances", "", InputPolicy::Background},
        {"search",
         [&] {
             return post<alliance::SearchAllianceRequest, alliance::SearchAllianceResponse>(
                 [](protocol::SearchCallback cb) { return protocol::request_searchAlliance("IRN-7", cb); });
         },
         "proto_gs_api/alliances/search_alliance", "alliance_title_or_external_id: \"IRN-7\"",
         InputPolicy::Background},
        {"empty search",
         [&] {
             return post<alliance::SearchAllianceRequest, alliance::SearchAllianceResponse>(
                 [](protocol::SearchCallback cb) { return protocol::request_searchAlliance("", cb); });
         },
         "proto_gs_api/alliances/search_alliance", "", InputPolicy::Background},
    };
    expectPosts(cases);
}

} // namespace
