// The mail wrappers through real libcurl at the loopback fixture server: a
// batch of mail actions as the server received it, decoded by protoc.
#include "sources/Features/Mail/Api/mail_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace mail = mail::api::protocol;

class MailLoopback : public game_test::WrapperLoopback {};

TEST_F(MailLoopback, ABatchOfMailActionsArrivesInOrder) {
    mail::action_readMail(4);
    mail::action_collectRewardFromMails({});
    mail::action_collectRewardFromMails({6, 2});
    mail::action_removeReadMails();
    const auto batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(batch.actions(i).uid(), uint32_t(kBaseUid + i));
    const auto text = decoded("proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                              messageOf(recordsOf(game_test::kApplyPath).back()));
    EXPECT_NE(text.find("read_mail {\n      mail_id: 4\n"), std::string::npos) << text;
    EXPECT_NE(text.find("collect_reward_from_mails {\n      mail_ids: 6\n      mail_ids: 2\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("remove_read_mails {\n    }"), std::string::npos) << text;
}

} // namespace
