// The agreement wrappers: the seen action and the accept request.
#include "sources/Services/gdpr/gdpr_protocol.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace agreements = gdpr::api::protocol;
using gameAPI::protocol::InputPolicy;

class AgreementWrappers : public game_test::WrapperTest {};

TEST_F(AgreementWrappers, SeeingTheAgreementsAlwaysCarriesOne) {
    const game_test::RecordedAction action = recordOne([] { agreements::action_seeGDPR(); });
    EXPECT_EQ(action.category, 3);
    EXPECT_EQ(action.member, 7);
    EXPECT_EQ(action.fields, "any_int: 1");
}

TEST_F(AgreementWrappers, AcceptingPostsTheIdsInOrderWithoutALeadingSlash) {
    const struct {
        const char* name;
        std::vector<std::string> ids;
        const char* fields;
    } cases[] = {
        {"two",
         {"terms", "privacy"},
         "gdpr_ids: \"terms\" gdpr_ids: \"privacy\" showed_datetime: 1700000123"},
        // An empty list still posts, with the time alone.
        {"none", {}, "showed_datetime: 1700000123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const game_test::PostedRequest request =
            post<proto_vantor::GdprAgreementAcceptRequest, proto_vantor::GdprAgreementAcceptResponse>(
                [&](agreements::AcceptCallback cb) {
                    return agreements::request_acceptAgreements(cb, c.ids, 1700000123);
                });
        EXPECT_NE(request.id, 0u);
        EXPECT_EQ(request.path, "proto_gs_api/gdpr/accept_gdpr_agreements");
        EXPECT_EQ(request.fields, c.fields);
        EXPECT_EQ(request.policy, static_cast<int>(InputPolicy::BlockInput));
        EXPECT_TRUE(request.restartOnError);
    }
}

} // namespace
