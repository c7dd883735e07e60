#include "sources/Features/Mail/Api/MailLogic.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Features/Mail/Api/mail_protocol.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <vector>

namespace mail::api {

MailLogic* MailLogic::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<MailLogic*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void MailLogic::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new MailLogic; } : nullptr);
}

bool MailLogic::_load(const proto_vantor::OwnerEnterResponse& response) {
    // One clock reading for the whole sort, a sent time in the future counting
    // as now, so no key moves while the list is sorted; equal keys keep the
    // server's order.
    const int64_t now = api_tools::getServerTime();
    const auto ageKey = [now](int64_t sentTime) { return std::min<int64_t>(sentTime, now); };
    const auto& messages = response.mailbox().mails();
    // Mails of kinds the client does not know are left out before the cut, on
    // the messages, so they neither cost a record nor take a kept place.
    std::vector<int> kept;
    kept.reserve(static_cast<size_t>(messages.size()));
    for (int i = 0; i < messages.size(); ++i)
        if (Mail::typeFromProto(messages.Get(i).mail_type()) != Mail::Type::Num)
            kept.push_back(i);
    const size_t unknown = static_cast<size_t>(messages.size()) - kept.size();
    if (unknown != 0)
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "Type" " enum value!!!", "%zu mails of unknown kinds left out",
                               unknown);
    const int knownMails = static_cast<int>(kept.size());
    if (!VANTOR_CHECK_NOT_ABOVE(knownMails, kMaxMails)) {
        // The youngest are chosen on the messages, so the dropped ones cost
        // no mail; the chosen load in the server's order.
        const auto younger = [&](int a, int b) {
            const int64_t keyA = ageKey(messages.Get(a).sent_timestamp());
            const int64_t keyB = ageKey(messages.Get(b).sent_timestamp());
            return keyA != keyB ? keyA > keyB : a < b;
        };
        std::nth_element(kept.begin(), kept.begin() + kMaxMails, kept.end(), younger);
        kept.resize(kMaxMails);
        std::sort(kept.begin(), kept.end());
    }
    mMails.reserve(kept.size());
    for (const int index : kept) {
        auto mail = std::make_unique<Mail>();
        if (mail->load(messages.Get(index)))
            mMails.push_back(std::move(mail));
    }
    const auto sentKey = [&ageKey](const std::unique_ptr<Mail>& mail) { return ageKey(mail->getSentTime()); };
    std::stable_sort(mMails.begin(), mMails.end(),
                     [&](const auto& a, const auto& b) { return sentKey(a) > sentKey(b); });
    return true;
}

Mail* MailLogic::findMail(uint32_t mailId) const {
    const auto found =
        std::find_if(mMails.begin(), mMails.end(),
                     [mailId](const std::unique_ptr<Mail>& mail) { return mail->getId() == mailId; });
    return found == mMails.end() ? nullptr : found->get();
}

gameAPI::Reward MailLogic::collectMail(uint32_t mailId) {
    Mail* mail = findMail(mailId);
    if (!mail || mail->isRead())
        return gameAPI::Reward();
    mail->read();
    gameAPI::Reward reward = mail->getReward();
    if (reward.isEmpty())
        protocol::action_readMail(mailId);
    else
        protocol::action_collectRewardFromMails({mailId});
    return reward;
}

gameAPI::Reward MailLogic::collectAll() {
    gameAPI::Reward total;
    std::vector<uint32_t> collected;
    for (const std::unique_ptr<Mail>& mail : mMails) {
        if (mail->isRead() || mail->getReward().isEmpty())
            continue;
        total.addReward(mail->getReward(), true);
        mail->read();
        collected.push_back(mail->getId());
    }
    protocol::action_collectRewardFromMails(collected);
    return total;
}

void MailLogic::removeReadMails() {
    std::erase_if(mMails, [](const std::unique_ptr<Mail>& mail) { return mail->isRead(); });
    protocol::action_removeReadMails();
}

} // namespace mail::api
