#include "sources/Features/Mail/Api/MailLogic.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Features/Mail/Api/mail_protocol.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <cstdint>
#include <limits>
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

namespace {

// A mail the walk may keep: its age and its place in the answer.
struct Candidate {
    uint32_t age;
    int index;
};

// Younger first; of equal ages, the earlier in the answer.
bool younger(const Candidate& a, const Candidate& b) {
    return a.age != b.age ? a.age > b.age : a.index < b.index;
}

bool isKnown(const proto_vantor::Mail& message) {
    return Mail::typeFromProto(message.mail_type()) != Mail::Type::Num;
}

struct Choice {
    // Newest first.
    std::vector<Candidate> youngest;
    int knownMails = 0;
};

// One walk of the messages chooses the `limit` youngest of the kinds the
// client knows, a sent time in the future counting as `now`: mails of other
// kinds neither take a kept place nor cost a record. The chosen wait
// in a heap whose top is the oldest of them, so a long answer costs a look
// at each message and little more.
Choice chooseYoungest(const google::protobuf::RepeatedPtrField<proto_vantor::Mail>& messages, uint32_t now,
                      size_t limit) {
    Choice choice;
    std::vector<Candidate>& chosen = choice.youngest;
    chosen.reserve(std::min(static_cast<size_t>(messages.size()), limit));
    const proto_vantor::Mail* const* const message = messages.data();
    const int count = messages.size();
    const auto ageOf = [now](const proto_vantor::Mail& mail) { return std::min(mail.sent_timestamp(), now); };
    int i = 0;
    for (; i < count && chosen.size() < limit; ++i) {
        if (!isKnown(*message[i]))
            continue;
        ++choice.knownMails;
        chosen.push_back({ageOf(*message[i]), i});
        std::push_heap(chosen.begin(), chosen.end(), younger);
    }
    // The messages lie apart in memory, several to a page. The walk asks early
    // for the tail of a message ahead, where it keeps its kind and time among
    // its numbers (on one line or two), and earlier still for one message of
    // each page ahead, so that the page is mapped by the time its messages
    // are read: without it the walk waits on a page lookup at every page.
    constexpr int kLineAhead = 48;
    constexpr int kPageAhead = 512;
    // From the kind to the message's end, and from the kind to the time's end.
    constexpr size_t kTail = 20;
    constexpr size_t kKindAndTime = 8;
    constexpr int kPageBits = 12;
    const auto tailOf = [message](int index) {
        return reinterpret_cast<const char*>(message[index] + 1) - kTail;
    };
    uintptr_t pageAsked = 0;
    for (; i < count; ++i) {
        if (i + kPageAhead < count) {
            const char* tail = tailOf(i + kPageAhead);
            const uintptr_t page = reinterpret_cast<uintptr_t>(tail) >> kPageBits;
            if (page != pageAsked) {
                __builtin_prefetch(tail);
                pageAsked = page;
            }
        }
        if (i + kLineAhead < count) {
            const char* tail = tailOf(i + kLineAhead);
            __builtin_prefetch(tail);
            __builtin_prefetch(tail + kKindAndTime - 1);
        }
        if (!isKnown(*message[i]))
            continue;
        ++choice.knownMails;
        // Every chosen mail comes earlier in the answer, so a tie leaves it.
        const uint32_t age = ageOf(*message[i]);
        if (age <= chosen.front().age)
            continue;
        std::pop_heap(chosen.begin(), chosen.end(), younger);
        chosen.back() = {age, i};
        std::push_heap(chosen.begin(), chosen.end(), younger);
    }
    std::sort_heap(chosen.begin(), chosen.end(), younger);
    return choice;
}

} // namespace

bool MailLogic::_load(const proto_vantor::OwnerEnterResponse& response) {
    // One clock reading for the whole choice, so no age moves while the mails
    // are compared; the sent times fit 32 bits, and a clock outside them
    // orders the mails as it would inside.
    const auto now = static_cast<uint32_t>(
        std::clamp<int64_t>(api_tools::getServerTime(), 0, std::numeric_limits<uint32_t>::max()));
    const auto& messages = response.mailbox().mails();
    static_assert(kMaxMails > 0, "the walk compares with the oldest chosen mail");
    const Choice choice = chooseYoungest(messages, now, static_cast<size_t>(kMaxMails));
    const int knownMails = choice.knownMails;
    const size_t unknown = static_cast<size_t>(messages.size() - knownMails);
    if (unknown != 0)
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "Type" " enum value!!!", "%zu mails of unknown kinds left out",
                               unknown);
    // Reported; the youngest are kept.
    (void)VANTOR_CHECK_NOT_ABOVE(knownMails, kMaxMails);
    mMails.reserve(choice.youngest.size());
    for (const Candidate& candidate : choice.youngest) {
        auto mail = std::make_unique<Mail>();
        if (mail->load(messages.Get(candidate.index)))
            mMails.push_back(std::move(mail));
    }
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
