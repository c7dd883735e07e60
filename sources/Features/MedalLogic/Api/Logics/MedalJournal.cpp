#include "sources/Features/MedalLogic/Api/Logics/MedalJournal.h"

#include "TolmarEngine/native/common/config.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/journals.pb.h"
#include "sources/Features/MedalLogic/Api/MedalLogic.h"
#include "sources/Features/MedalLogic/Api/medal_logic_protocol.h"

#include <algorithm>
#include <utility>

namespace medal_logic::api {
namespace {

using gameAPI::Medal;
constexpr unsigned kMedalsConfig = 62;

// A protocol type's journal index, unsigned so that type 0 falls out of range
// with the others.
namespace journal_index {
struct Medal {
    enum Type : uint32_t { Num = static_cast<uint32_t>(gameAPI::Medal::Type::Num) };
};
} // namespace journal_index

bool isValidType(Medal::Type type) {
    return VANTOR_CHECK_ENUM(Medal::Type, type, Medal::Type::Num);
}

} // namespace

void MedalJournal::load(const proto_vantor::journals::MedalsJournal& message) {
    mEntries = {};
    for (const proto_vantor::journals::MedalJournalItem& item : message.items()) {
        using journal_index::Medal;
        const uint32_t medalType = static_cast<uint32_t>(item.medal_type()) - 1u;
        if (!TOLMAR_SOFT_ASSERT(medalType < Medal::Type::Num))
            continue;
        mEntries[medalType] = {item.is_opened(), item.is_reward_collected()};
    }
    const plist::Elem rewardElem = plist::Elem(config::get(kMedalsConfig)).getElem("new_medal_rewards");
    if (TOLMAR_SOFT_ASSERT(rewardElem.isValid()))
        mReward = gameAPI::Reward::fromPlist(rewardElem);
}

void MedalJournal::open(Medal::Type type) {
    if (!isValidType(type) || isOpened(type))
        return;
    mEntries[static_cast<size_t>(type)] = {true, false};
    mNewOpened.push_back(static_cast<uint32_t>(type));
}

void MedalJournal::collectReward(Medal::Type type) {
    if (!isValidType(type) || !VANTOR_CHECK(isOpened(type)) || !VANTOR_CHECK(!isCollected(type)))
        return;
    mEntries[static_cast<size_t>(type)].rewardCollected = true;
    protocol::action_collectMedalsJournalReward(type);
    // The journal's own reward stays uncollected for the next type.
    gameAPI::Reward copy = mReward;
    copy.collect();
}

bool MedalJournal::isOpened(Medal::Type type) const {
    return isValidType(type) && mEntries[static_cast<size_t>(type)].opened;
}

bool MedalJournal::isCollected(Medal::Type type) const {
    return isValidType(type) && mEntries[static_cast<size_t>(type)].rewardCollected;
}

std::vector<uint32_t> MedalJournal::takeNewOpened() {
    return std::exchange(mNewOpened, {});
}

bool MedalJournal::hasRewardToCollect() const {
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [](const Entry& entry) { return entry.opened && !entry.rewardCollected; });
}

MedalJournal* getMedalJournal() {
    MedalLogic* feature = MedalLogic::get();
    return feature ? &feature->getJournal() : nullptr;
}

} // namespace medal_logic::api
