// The mail feature (type 6): the player's mailbox as the owner enter brings
// it, newest first, without the mails of kinds the client does not know (one
// report an answer); collecting one mail's or every mail's reward into the
// player's state with the owner actions that report it, and removing the
// mails that are done. Main thread only; the game context owns the feature,
// the feature its mail records.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/Mail/Api/Mail.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mail::api {

class MailLogic : public gameAPI::Feature {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::MailLogic;
    // A mailbox keeps at most this many mails, the youngest.
    static constexpr int kMaxMails = 1000;

    // The context's feature; null while the slot holds another occupant.
    static MailLogic* get();
    // Has the context make this feature for type 6 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    Type getType() const override { return kFeatureType; }

    // Newest first after a load; removals keep the others' order.
    const std::vector<std::unique_ptr<Mail>>& getMails() const { return mMails; }
    // The first mail with the id; null when none.
    Mail* findMail(uint32_t mailId) const;
    // Reads the mail (collecting its reward) and reports it; a copy of the
    // reward for display, empty for a mail already done or not listed.
    gameAPI::Reward collectMail(uint32_t mailId);
    // Collects every unread mail that carries items, reported in one action;
    // the sum of their rewards. Mails without items stay unread.
    gameAPI::Reward collectAll();
    // Drops the mails that are done and reports it, also when none was.
    void removeReadMails();
    void clear() { mMails.clear(); }

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;

private:
    std::vector<std::unique_ptr<Mail>> mMails;
};

} // namespace mail::api
