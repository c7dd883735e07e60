// The mail wrappers through real libcurl at the loopback fixture server: a
// batch of mail actions as the server received it, decoded by protoc, and
// the mailbox of the next owner enter as those actions left it.
#include "sources/Context/Protocol/protocol_private.h"
#include "sources/Features/Mail/Api/mail_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

#include <map>

namespace {

namespace mail = mail::api::protocol;

class MailLoopback : public game_test::WrapperLoopback {
protected:
    // The mails of a new owner enter by id, whether each is read. The
    // actions after it are numbered from its base uid, as the context
    // numbers them: the server refuses older ones.
    std::map<uint32_t, bool> enteredMails() {
        std::map<uint32_t, bool> mails;
        bool answered = false;
        int baseUid = 0;
        gameAPI::protocol::_request<proto_vantor::OwnerEnterResponse>(
            [&](const proto_vantor::OwnerEnterResponse* response) {
                for (const proto_vantor::Mail& entered : response->mailbox().mails())
                    mails[entered.mail_id()] = entered.is_read();
                baseUid = static_cast<int>(response->action_base_uid());
                answered = true;
            },
            "proto_gs_api/owner/enter", proto_vantor::OwnerEnterRequest(),
            gameAPI::protocol::InputPolicy::Background, false);
        EXPECT_TRUE(pumpUntil([&] { return answered; }));
        gameAPI::protocol::endSession();
        gameAPI::protocol::beginSession(baseUid);
        return mails;
    }
};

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

// Social's mails 501 to 508, 507 read: a read and a collected one are read
// in the next enter, and removing the read ones leaves the five others.
TEST_F(MailLoopback, TheNextEnterShowsTheMailsReadCollectedAndRemoved) {
    ASSERT_TRUE(server.scenario("social.textproto"));
    mail::action_readMail(501);
    mail::action_collectRewardFromMails({504});
    sendBatch();
    const std::map<uint32_t, bool> read = enteredMails();
    ASSERT_EQ(read.size(), 8u);
    for (const auto& [id, isRead] : read)
        EXPECT_EQ(isRead, id == 501 || id == 504 || id == 507) << id;
    mail::action_removeReadMails();
    sendBatch();
    EXPECT_EQ(enteredMails(), (std::map<uint32_t, bool>{
                                  {502, false}, {503, false}, {505, false}, {506, false}, {508, false}}));
}

} // namespace
