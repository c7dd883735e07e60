#include "sources/Features/Mail/Api/mail_protocol.h"

#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol.h"

namespace mail::api::protocol {
namespace {

proto_vantor::MailActions* mailActions() {
    return gameAPI::protocol::createOwnerUserAction()->mutable_mail_actions();
}

} // namespace

void action_readMail(uint32_t mailId) {
    mailActions()->mutable_read_mail()->set_mail_id(mailId);
}

void action_collectRewardFromMails(const std::vector<uint32_t>& mailIds) {
    // No action, so no action uid is taken either.
    if (mailIds.empty())
        return;
    proto_vantor::CollectRewardFromMails* collect = mailActions()->mutable_collect_reward_from_mails();
    for (uint32_t id : mailIds)
        collect->add_mail_ids(id);
}

void action_removeReadMails() {
    // any_int stays 0: the member alone carries the meaning.
    mailActions()->mutable_remove_read_mails();
}

} // namespace mail::api::protocol
