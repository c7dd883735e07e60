#include "sources/Features/ScientistsLogic/Api/ScientistsJournal.h"

#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/journals.pb.h"
#include "sources/Features/ScientistsLogic/Api/scientists_configs.h"
#include "sources/Features/ScientistsLogic/Api/scientists_logic_protocol.h"

#include <algorithm>

namespace scientists_logic::api {

using gameAPI::Scientist;
using Name = Scientist::Name;

bool ScientistsJournal::isValidName(Name name) {
    return VANTOR_CHECK_ENUM(Scientist::Name, name, Name::Num);
}

void ScientistsJournal::load(const proto_vantor::journals::ScienceJournal& message) {
    mItems.fill({});
    for (const proto_vantor::journals::ScienceJournalItem& item : message.items()) {
        const Name scientistsName = gameAPI::Scientist::nameFromProto(item.science_type());
        if (!TOLMAR_SOFT_ASSERT(scientistsName < Scientist::Name::Num))
            continue;
        mItems[static_cast<size_t>(scientistsName)] = {item.is_opened(), item.is_reward_collected()};
    }
    const plist::Elem rewardElem = configs::scienceJournalConfig().getElem("new_journal_item_rewards");
    if (TOLMAR_SOFT_ASSERT(rewardElem.isValid()))
        mReward = gameAPI::Reward::fromPlist(rewardElem);
}

void ScientistsJournal::openItem(Name name) {
    if (!isValidName(name) || mItems[static_cast<size_t>(name)].opened)
        return;
    mItems[static_cast<size_t>(name)] = {true, false};
    protocol::action_openScienceJournalItem(name);
}

void ScientistsJournal::collectReward(Name name) {
    if (!isValidName(name) || !VANTOR_CHECK(isOpened(name)) || !VANTOR_CHECK(!isCollected(name)))
        return;
    mItems[static_cast<size_t>(name)].collected = true;
    protocol::action_collectScienceJournalReward(name);
    gameAPI::Reward reward = mReward;
    reward.collect();
}

bool ScientistsJournal::isOpened(Name name) const {
    return isValidName(name) && mItems[static_cast<size_t>(name)].opened;
}

bool ScientistsJournal::isCollected(Name name) const {
    return isValidName(name) && mItems[static_cast<size_t>(name)].collected;
}

bool ScientistsJournal::hasRewardToCollect() const {
    return std::any_of(mItems.begin(), mItems.end(),
                       [](const Item& item) { return item.opened && !item.collected; });
}

} // namespace scientists_logic::api
