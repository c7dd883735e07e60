// How the mail feature tells the server which mails the player read,
// collected and removed: owner actions into the pending batch. Main thread
// only.
#pragma once

#include <cstdint>
#include <vector>

namespace mail::api::protocol {

void action_readMail(uint32_t mailId);
// Records nothing for an empty list.
void action_collectRewardFromMails(const std::vector<uint32_t>& mailIds);
void action_removeReadMails();

} // namespace mail::api::protocol
