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
    // One walk of the messages chooses the youngest: mails of kinds the
    // client does not know are left out before the cut, so they neither cost
    // a record nor take a kept place, and the dropped ones cost no mail. The
    // chosen wait in a heap whose top is the oldest of them, so a long answer
    // costs a look at each message and little more.
    struct Candidate {
        int64_t key;
        int index;
    };
    const auto younger = [](const Candidate& a, const Candidate& b) {
        return a.key != b.key ? a.key > b.key : a.index < b.index;
    };
    std::vector<Candidate> chosen;
    chosen.reserve(static_cast<size_t>(std::min(messages.size(), kMaxMails)));
    int knownMails = 0;
    // The messages lie apart in memory: the walk asks early for the tail of
    // those ahead, where a message keeps its kind and time among its numbers.
    constexpr int kLookAhead = 32;
    constexpr size_t kTail = 24;
    for (int i = 0; i < messages.size(); ++i) {
        if (i + kLookAhead < messages.size()) {
            const char* end = reinterpret_cast<const char*>(&messages.Get(i + kLookAhead) + 1);
            __builtin_prefetch(end - kTail);
            __builtin_prefetch(end - kTail / 2);
        }
        const proto_vantor::Mail& message = messages.Get(i);
        if (Mail::typeFromProto(message.mail_type()) == Mail::Type::Num)
            continue;
        ++knownMails;
        const Candidate candidate{ageKey(message.sent_timestamp()), i};
        if (chosen.size() < static_cast<size_t>(kMaxMails)) {
            chosen.push_back(candidate);
            std::push_heap(chosen.begin(), chosen.end(), younger);
        } else if (younger(candidate, chosen.front())) {
            std::pop_heap(chosen.begin(), chosen.end(), younger);
            chosen.back() = candidate;
            std::push_heap(chosen.begin(), chosen.end(), younger);
        }
    }
    const size_t unknown = static_cast<size_t>(messages.size() - knownMails);
    if (unknown != 0)
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "Type" " enum value!!!", "%zu mails of unknown kinds left out",
                               unknown);
    // Reported; the youngest are kept.
    (void)VANTOR_CHECK_NOT_ABOVE(knownMails, kMaxMails);
    // The chosen load in the server's order.
    std::vector<int> kept;
    kept.reserve(chosen.size());
    for (const Candidate& candidate : chosen)
        kept.push_back(candidate.index);
    std::sort(kept.begin(), kept.end());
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
