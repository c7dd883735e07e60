// The agreement wrappers through real libcurl at the loopback fixture server:
// the seen action as the server received it, and the accept request, posted
// without a leading slash, whose answer reaches the callback.
#include "sources/Services/gdpr/gdpr_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace agreements = gdpr::api::protocol;

class AgreementLoopback : public game_test::WrapperLoopback {};

TEST_F(AgreementLoopback, TheSeenActionArrives) {
    agreements::action_seeGDPR();
    const auto batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(batch.actions(0).uid(), uint32_t(kBaseUid));
    EXPECT_EQ(batch.actions(0).uncategorized_actions().see_gdpr().any_int(), 1u);
}

TEST_F(AgreementLoopback, AcceptingPostsTheIdsAndGetsTheAnswer) {
    constexpr const char* kPath = "/proto_gs_api/gdpr/accept_gdpr_agreements";
    ASSERT_TRUE(scriptAnswer(kPath, proto_vantor::GdprAgreementAcceptResponse()));
    bool answered = false;
    ASSERT_NE(agreements::request_acceptAgreements(
                  [&](const proto_vantor::GdprAgreementAcceptResponse* response) {
                      answered = response != nullptr;
                  },
                  {"terms", "privacy"}, 1700000555),
              0u);
    ASSERT_TRUE(pumpUntil([&] { return answered; }));

    const auto records = recordsOf(kPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["path"], kPath);
    EXPECT_EQ(decoded("proto_vantor.GdprAgreementAcceptRequest", "gdpr.proto", messageOf(records[0])),
              "gdpr_ids: \"terms\"\ngdpr_ids: \"privacy\"\nshowed_datetime: 1700000555\n");
}

} // namespace
