// The units' resets and firings with their refunds and the returned reward.
#include "sources/Features/UnitsLogic/Api/Logics/UnitResetAndFireLogic.h"

#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Summon/summon_config.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/Units/unit_level_up_logic.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/FormationsLogic.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/Api/units_logic_protocol.h"
#include "sources/Profile/PlayerProfile.h"

#include <utility>

namespace units_logic::api {
namespace {

using gameAPI::Reward;
using gameAPI::RewardItem;
using gameAPI::Unit;

constexpr unsigned kUnitsConfig = 56;
// The lowest tier a unit can rise from: only units below it are fired in bulk.
constexpr Unit::Tier kMinRisableTier = Unit::Tier::Rare;

uint64_t unitsSetting(const char* key) {
    const int64_t value = gameAPI::summon_config::getConfig(kUnitsConfig).getElem(key).getInt64(0);
    return value > 0 ? static_cast<uint64_t>(value) : 0;
}

std::shared_ptr<Unit> findUnit(uint32_t uid) {
    return PlayerProfile::getInstance() ? PlayerProfile::getUnit(uid, false) : nullptr;
}

Reward& returnedReward() {
    static Reward reward;
    return reward;
}

void takeOffAll(uint32_t uid) {
    if (UnitsLogic* units = UnitsLogic::get()) {
        units->takeOffAllEquips(uid);
        units->takeOffAllMedals(uid);
    }
}

// The pieces and medals went back to the inventory themselves; only the
// resources are credited.
void credit(const Reward& reward) {
    const gameAPI::Resources resources = reward.getResources();
    if (!resources.isEmpty())
        PlayerProfile::get().addResourcesWithLimit(resources);
}

void refreshQuests() {
    if (quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get())
        quests->refreshUnitsQuests();
}

void unitsFired(uint32_t payload) {
    event::send<game_event::Id::UnitsFired>(payload);
    markUnitsChanged();
    PlayerProfile::getUnitsInventory().getRecommendedForLevelUp(false);
    refreshQuests();
}

} // namespace

gameAPI::Resources UnitResetAndFireLogic::getResetCost() {
    return gameAPI::Resources{{gameAPI::resource::Type::Gold, unitsSetting("reset_unit_cost")}};
}

bool UnitResetAndFireLogic::canReset(uint32_t uid) const {
    const std::shared_ptr<Unit> unit = findUnit(uid);
    return unit && !unit->isLocked() && unit->getLevel() != 1 &&
           PlayerProfile::getResources().hasEnough(getResetCost(), false);
}

gameAPI::Reward UnitResetAndFireLogic::getLevelsRefund(uint32_t level) {
    Reward reward;
    const gameAPI::Resources cost = UnitLevelUpLogic::getLevelsCost(1, level);
    for (const gameAPI::ResourceInfo& entry : cost.entries())
        reward.addItem(RewardItem(entry), true);
    return reward;
}

gameAPI::Reward UnitResetAndFireLogic::getEquipsReward(uint32_t uid) const {
    Reward reward;
    if (const std::shared_ptr<Unit> unit = findUnit(uid))
        for (int slot = 0; slot < static_cast<int>(Unit::EquipSlot::Num); ++slot)
            if (const auto equip = unit->getEquip(static_cast<Unit::EquipSlot>(slot)))
                reward.addItem(RewardItem(equip->getInfo(), equip->getCount(), true), true);
    return reward;
}

gameAPI::Reward UnitResetAndFireLogic::getMedalsReward(uint32_t uid) const {
    Reward reward;
    if (const std::shared_ptr<Unit> unit = findUnit(uid))
        for (int slot = 0; slot < static_cast<int>(Unit::MedalSlot::Num); ++slot)
            if (const auto medal = unit->getMedal(static_cast<Unit::MedalSlot>(slot)))
                reward.addItem(RewardItem(medal->getInfo(), 1, false), true);
    return reward;
}

gameAPI::Reward UnitResetAndFireLogic::getResetReward(uint32_t uid) const {
    const std::shared_ptr<Unit> unit = findUnit(uid);
    if (!unit)
        return {};
    Reward reward = getLevelsRefund(unit->getLevel());
    reward.addReward(getEquipsReward(uid), true);
    reward.addReward(getMedalsReward(uid), true);
    return reward;
}

gameAPI::Reward UnitResetAndFireLogic::getFiringTokensReward() {
    Reward reward;
    reward.addItem(RewardItem(gameAPI::resource::Type::UnitToken, unitsSetting("unit_tokens_for_firing")),
                   true);
    return reward;
}

gameAPI::Reward UnitResetAndFireLogic::getFireReward(uint32_t uid) const {
    if (!findUnit(uid))
        return {};
    Reward reward = getFiringTokensReward();
    reward.addReward(getResetReward(uid), true);
    return reward;
}

gameAPI::Reward UnitResetAndFireLogic::takeReturnedReward() {
    return std::exchange(returnedReward(), Reward{});
}

void UnitResetAndFireLogic::_refundUnit(uint32_t uid) {
    const Reward reward = getResetReward(uid);
    returnedReward().addReward(reward, true);
    takeOffAll(uid);
    credit(reward);
}

void UnitResetAndFireLogic::reset(uint32_t uid) {
    if (!VANTOR_CHECK(canReset(uid)))
        return;
    _refundUnit(uid);
    PlayerProfile::get().spendResources(getResetCost(), "UnitReset");
    findUnit(uid)->setLevel(1);
    event::send<game_event::Id::UnitReset>(uid);
    markUnitsChanged();
    protocol::action_resetUnit(uid);
    refreshQuests();
}

bool UnitResetAndFireLogic::canFire(uint32_t uid) const {
    const std::shared_ptr<Unit> unit = findUnit(uid);
    return unit && !unit->isLocked();
}

bool UnitResetAndFireLogic::fireOne(uint32_t uid) {
    if (!VANTOR_CHECK(canFire(uid)))
        return false;
    const Reward reward = getFireReward(uid);
    takeOffAll(uid);
    // Nothing is handed back for a unit the inventory keeps.
    if (!PlayerProfile::getUnitsInventory().removeUnit(uid))
        return false;
    returnedReward().addReward(reward, true);
    if (battle::api::FormationsLogic* formations = battle::api::FormationsLogic::get())
        formations->removeUnit(uid);
    credit(reward);
    protocol::action_fireUnit(uid);
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::FireUnit, 1, 0);
    return true;
}

void UnitResetAndFireLogic::fire(uint32_t uid) {
    if (fireOne(uid))
        unitsFired(uid);
}

bool UnitResetAndFireLogic::fireUnits(const std::vector<uint32_t>& uids) {
    std::vector<uint32_t> kept;
    for (uint32_t uid : uids) {
        const std::shared_ptr<Unit> unit = findUnit(uid);
        if (unit && unit->getTier() < kMinRisableTier)
            kept.push_back(uid);
    }
    bool fired = false;
    for (uint32_t uid : kept)
        fired = fireOne(uid) || fired;
    if (fired)
        unitsFired(0);
    return !kept.empty();
}

} // namespace units_logic::api
