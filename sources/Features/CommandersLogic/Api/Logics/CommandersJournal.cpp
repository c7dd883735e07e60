#include "sources/Features/CommandersLogic/Api/Logics/CommandersJournal.h"

#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/journals.pb.h"
#include "sources/Features/CommandersLogic/Api/commanders_configs.h"
#include "sources/Features/CommandersLogic/Api/commanders_logic_protocol.h"

#include <algorithm>
#include <utility>

namespace commanders_logic::api {

using Name = gameAPI::Commander::Name;

bool CommandersJournal::isValidName(Name name) {
    return VANTOR_CHECK_ENUM(Commander::Name, name, Name::Num);
}

void CommandersJournal::load(const proto_vantor::journals::CommandersJournal& message) {
    mItems.fill({});
    for (const proto_vantor::journals::CommanderJournalInfo& info : message.items()) {
        const auto name = static_cast<Name>(static_cast<int>(info.commander_type()) - 1);
        if (!isValidName(name))
            continue;
        mItems[static_cast<size_t>(name)] = {info.is_opened(), info.is_reward_collected()};
    }
    const plist::Elem rewardElem =
        configs::remoteConfig(configs::kCommandersConfig).getElem("new_commander_rewards");
    if (TOLMAR_SOFT_ASSERT(rewardElem.isValid()))
        mReward = gameAPI::Reward::fromPlist(rewardElem);
}

void CommandersJournal::onCommanderObtained(Name name) {
    if (!isValidName(name) || mItems[static_cast<size_t>(name)].opened)
        return;
    mItems[static_cast<size_t>(name)] = {true, false};
    mNewItems.push_back(name);
}

void CommandersJournal::collectReward(Name name) {
    if (!isValidName(name) || !VANTOR_CHECK(isOpened(name)) || !VANTOR_CHECK(!isCollected(name)))
        return;
    mItems[static_cast<size_t>(name)].collected = true;
    protocol::action_collectCommandersJournalReward(name);
    gameAPI::Reward reward = mReward;
    reward.collect();
}

bool CommandersJournal::isOpened(Name name) const {
    return isValidName(name) && mItems[static_cast<size_t>(name)].opened;
}

bool CommandersJournal::isCollected(Name name) const {
    return isValidName(name) && mItems[static_cast<size_t>(name)].collected;
}

std::vector<Name> CommandersJournal::takeNewCommanders() {
    return std::exchange(mNewItems, {});
}

bool CommandersJournal::hasRewardToCollect() const {
    return std::any_of(mItems.begin(), mItems.end(),
                       [](const Item& item) { return item.opened && !item.collected; });
}

} // namespace commanders_logic::api
