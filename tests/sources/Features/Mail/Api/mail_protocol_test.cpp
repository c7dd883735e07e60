// The mail wrappers: each call against the owner action it records.
#include "sources/Features/Mail/Api/mail_protocol.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace mail = mail::api::protocol;

constexpr int kMail = 10;

class MailWrappers : public game_test::WrapperTest {};

TEST_F(MailWrappers, EachActionRecordsItsCaseAndFields) {
    const struct {
        const char* name;
        std::function<void()> call;
        int member;
        const char* fields;
    } cases[] = {
        {"read", [] { mail::action_readMail(31); }, 1, "mail_id: 31"},
        {"collect",
         [] {
             mail::action_collectRewardFromMails({5, 3, 5});
         },
         2, "mail_ids: 5 mail_ids: 3 mail_ids: 5"},
        {"remove read", [] { mail::action_removeReadMails(); }, 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const game_test::RecordedAction action = recordOne(c.call);
        EXPECT_EQ(action.category, kMail);
        EXPECT_EQ(action.member, c.member);
        EXPECT_EQ(action.fields, c.fields);
    }
}

TEST_F(MailWrappers, RemovingReadMailsIsZeroBytesYetPresent) {
    mail::action_removeReadMails();
    const auto batch = takeBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_TRUE(batch.actions(0).mail_actions().has_remove_read_mails());
    EXPECT_EQ(batch.actions(0).mail_actions().remove_read_mails().ByteSizeLong(), 0u);
}

TEST_F(MailWrappers, AnEmptyCollectRecordsNothingAndTakesNoUid) {
    mail::action_collectRewardFromMails({});
    EXPECT_EQ(takeBatch().actions_size(), 0);
    mail::action_collectRewardFromMails({});
    mail::action_readMail(1);
    const auto batch = takeBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(batch.actions(0).uid(), uint32_t(kBaseUid));
}

} // namespace
