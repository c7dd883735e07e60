#include "sources/Features/UnitsLogic/Api/Logics/UnitsJournal.h"

#include "sources/CommonApi/Summon/summon_config.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/units.pb.h"
#include "sources/Features/UnitsLogic/Api/units_logic_protocol.h"

#include <algorithm>
#include <utility>

namespace units_logic::api {
namespace {

constexpr unsigned kUnitsConfig = 56;

} // namespace

using gameAPI::Unit;
using Name = Unit::Name;

bool UnitsJournal::isValidName(Name name) {
    return VANTOR_CHECK_ENUM(Unit::Name, name, Name::Num);
}

void UnitsJournal::load(const proto_vantor::UnitsJournal& message) {
    mFlags.fill({});
    for (const proto_vantor::UnitJournalInfo& info : message.units()) {
        const Name unitName = Unit::nameFromProto(info.unit_type());
        if (!TOLMAR_SOFT_ASSERT(unitName < Unit::Name::Num))
            continue;
        mFlags[static_cast<size_t>(unitName)] = {info.is_opened(), info.is_reward_collected()};
    }
    const plist::Elem rewardElem =
        gameAPI::summon_config::getConfig(kUnitsConfig).getElem("new_unit_rewards");
    if (TOLMAR_SOFT_ASSERT(rewardElem.isValid()))
        mReward = gameAPI::Reward::fromPlist(rewardElem);
}

void UnitsJournal::open(Name name) {
    if (!isValidName(name) || mFlags[static_cast<size_t>(name)].opened)
        return;
    mFlags[static_cast<size_t>(name)] = {true, false};
    mNewOpened.push_back(name);
}

bool UnitsJournal::isOpened(Name name) const {
    return isValidName(name) && mFlags[static_cast<size_t>(name)].opened;
}

bool UnitsJournal::isCollected(Name name) const {
    return isValidName(name) && mFlags[static_cast<size_t>(name)].collected;
}

void UnitsJournal::collectReward(Name name) {
    if (!isValidName(name) || !VANTOR_CHECK(isOpened(name)) || !VANTOR_CHECK(!isCollected(name)))
        return;
    mFlags[static_cast<size_t>(name)].collected = true;
    protocol::action_collectUnitsJournalReward(name);
    gameAPI::Reward reward = mReward;
    reward.collect();
}

std::vector<Name> UnitsJournal::takeNewOpened() {
    return std::exchange(mNewOpened, {});
}

bool UnitsJournal::hasRewardToCollect() const {
    return std::any_of(mFlags.begin(), mFlags.end(),
                       [](const Flags& flags) { return flags.opened && !flags.collected; });
}

} // namespace units_logic::api
