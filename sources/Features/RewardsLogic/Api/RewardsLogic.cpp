#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Units/league_bonus.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "sources/Features/ResourcesLogic/Api/ResourcesLogic.h"
#include "sources/Features/SummonEvent/Api/SummonEvent.h"
#include "sources/Profile/PlayerProfile.h"

namespace rewards_logic::api {
namespace {

using gameAPI::RewardItem;
using ResourceType = gameAPI::resource::Type;
using FeatureType = gameAPI::Feature::Type;

constexpr const char* kPurchasingSafeGroup = "purchasing_safe";
constexpr const char* kPurchasingSafeName = "safe_box";
constexpr const char* kPurchasingProductName = "product";

bool isPassActive(FeatureType type) {
    const battle_pass::api::BattlePassFacts* pass = battle_pass::api::BattlePassFacts::get(type);
    return pass && pass->isActive();
}

// Points count only for an event that runs with its data loaded and has not
// finished; a running flag alone is set before the data arrives.
bool takesPoints(const activity_event::api::ActivityEvent* event) {
    return event && event->isActive() && !event->isFinished();
}

RewardsLogic::MedalsReceived& medalsReceived() {
    static RewardsLogic::MedalsReceived hook;
    return hook;
}

// A refused item: the check's report, and the reward's result false.
bool refused() {
    return TOLMAR_SOFT_ASSERT(false);
}

} // namespace

RewardsLogic* RewardsLogic::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<RewardsLogic*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void RewardsLogic::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new RewardsLogic; } : nullptr);
    if (!registered) {
        gameAPI::Reward::setCollector(nullptr);
        gameAPI::Reward::setActivityPointsHook(nullptr);
        return;
    }
    // The hooks look the feature up on each call, so they never reach one
    // that is gone.
    gameAPI::Reward::setCollector([](const gameAPI::Reward& reward) {
        if (RewardsLogic* logic = get())
            logic->applyReward(reward);
    });
    gameAPI::Reward::setActivityPointsHook([](gameAPI::Reward& reward, gameAPI::RewardedActivityType kind) {
        if (RewardsLogic* logic = get())
            logic->addActivityPoints(reward, kind);
    });
}

void RewardsLogic::setMedalsReceivedHook(MedalsReceived hook) {
    medalsReceived() = std::move(hook);
}

bool RewardsLogic::applyReward(const gameAPI::Reward& reward) {
    if (reward.isCollected())
        return TOLMAR_SOFT_ASSERT(!"Attempt to apply collected reward!");
    // Every item is applied even after a refusal: the reward is marked
    // collected either way, so a stop would lose the rest. The headquarters
    // level goes last, since its update tours the base.
    bool applied = true;
    bool hqLevel = false;
    for (const RewardItem& rewardItem : reward.getItems()) {
        if (rewardItem.getType() == RewardItem::Type::HqLevel)
            hqLevel = true;
        else
            applied = _applyItem(rewardItem) && applied;
    }
    if (!resources_logic::api::ResourcesLogic::getOwnedBadges(reward.getResources()).isEmpty())
        if (resources_logic::api::ResourcesLogic* resources = resources_logic::api::ResourcesLogic::get())
            resources->refreshBadges();
    if (hqLevel)
        applied = _applyHQLevelReward() && applied;
    return applied;
}

bool RewardsLogic::_applyItem(const RewardItem& rewardItem) {
    // Equipment and medals a unit reset gives back are held already.
    if (rewardItem.isNew())
        return true;
    if (!VANTOR_CHECK(!rewardItem.getPossibleRange().isValid()))
        return true;
    gameAPI::Inventory& inventory = PlayerProfile::getInventory();
    switch (rewardItem.getType()) {
    case RewardItem::Type::Resource:
        _applyResource(rewardItem);
        return true;
    case RewardItem::Type::Unit:
        return _applyUnits(rewardItem.getUnit());
    case RewardItem::Type::Equipment: {
        const auto count = static_cast<uint32_t>(rewardItem.getCount());
        if (!inventory.addEquips(rewardItem.getEquip(), count))
            return refused();
        gameAPI::QuestEvent::notifyEquipmentReceived(count);
        return true;
    }
    case RewardItem::Type::Medal: {
        const auto count = static_cast<uint32_t>(rewardItem.getCount());
        if (!inventory.addMedals(rewardItem.getMedal(), count))
            return refused();
        gameAPI::QuestEvent::notifyMedalReceived(count);
        if (medalsReceived())
            medalsReceived()();
        return true;
    }
    case RewardItem::Type::WarBaseBuilder:
        if (war_base::api::WarBaseFacts* base = war_base::api::WarBaseFacts::get())
            base->addBuilder();
        return true;
    case RewardItem::Type::Commander:
        return _applyCommanders(rewardItem.getCommander());
    case RewardItem::Type::Video:
    case RewardItem::Type::MilitaryOperationSlide:
        return true;
    default:
        return refused();
    }
}

void RewardsLogic::_applyResource(RewardItem item) {
    if (isResourceSkipped(item.getResource().type))
        return;
    item.resolvePerMinuteResource();
    PlayerProfile& profile = PlayerProfile::get();
    profile.addResourceWithLimit(item.getResource());
    gameAPI::QuestEvent::notifyResourceReceived(item.getResource());
    // Battle pass dog tags count for the gold battle pass too.
    if (item.getResource().type == ResourceType::DogTagsBattlePassPoint) {
        const gameAPI::ResourceInfo gold{ResourceType::GoldBattlePassPoint, item.getResource().amount};
        profile.addResourceWithLimit(gold);
        gameAPI::QuestEvent::notifyResourceReceived(gold);
    }
}

bool RewardsLogic::_applyUnits(const RewardItem::UnitInfo& info) {
    gameAPI::UnitsInventory& units = PlayerProfile::getUnitsInventory();
    summon_event::api::SummonEvent* summonEvent = summon_event::api::SummonEvent::get();
    bool applied = true;
    uint32_t received = 0;
    for (uint32_t i = 0; i < info.count; ++i) {
        gameAPI::Unit unit;
        if (!unit.init(info.name, info.tier, 1, false))
            continue;
        if (!units.addUnit(unit)) {
            applied = refused();
            continue;
        }
        ++received;
        gameAPI::QuestEvent::notifyUnitsSummoned(info.name, static_cast<uint32_t>(info.tier), 1);
        if (summonEvent)
            summonEvent->addPointsForUnit(info.tier);
    }
    gameAPI::QuestEvent::notifyUnitSummonCount(received);
    units.resetCaches();
    units_logic::api::markUnitsChanged();
    return applied;
}

bool RewardsLogic::_applyCommanders(const RewardItem::CommanderInfo& info) {
    const std::shared_ptr<gameAPI::CommandersInventory> commanders = PlayerProfile::getCommandersInventory();
    bool applied = true;
    uint32_t received = 0;
    for (uint32_t i = 0; i < info.count; ++i) {
        gameAPI::Commander commander;
        if (!commanders || !commander.init(info.name, info.tier, 1, false) ||
            !commanders->addCommander(commander)) {
            applied = refused();
            continue;
        }
        ++received;
        gameAPI::QuestEvent::notifyCommandersSummoned(info.name, static_cast<uint32_t>(info.tier), 1);
    }
    gameAPI::QuestEvent::notifyCommanderSummonCount(received);
    units_logic::api::markUnitsChanged();
    return applied;
}

bool RewardsLogic::_applyHQLevelReward() {
    war_base::api::WarBaseFacts* base = war_base::api::WarBaseFacts::get();
    if (!base)
        return false;
    // The answer finds the war base anew: the one asking may be gone by then.
    return gameAPI::protocol::requestPartialUpdate(
        base,
        [](const proto_vantor::PartialUpdateResponse* response) {
            war_base::api::WarBaseFacts* current = war_base::api::WarBaseFacts::get();
            if (!response || !current)
                return;
            event::send<game_event::Id::HQLevelRewardApplying>();
            current->applyPartialUpdate(*response);
            event::send<game_event::Id::HQLevelRewardApplied>();
        },
        gameAPI::protocol::InputPolicy::BlockInput);
}

bool RewardsLogic::addActivityPoints(gameAPI::Reward& reward, gameAPI::RewardedActivityType kind) {
    if (!VANTOR_CHECK_ENUM(gameAPI::RewardedActivityType, kind, gameAPI::RewardedActivityType::Num))
        return false;
    // An event that is not running earns nothing, and its config may well
    // lack the points.
    const activity_event::api::ActivityEvent* event = activity_event::api::ActivityEvent::get();
    const uint64_t points = event && event->isRunning() ? event->getActivityPoints(kind) : 0;
    if (points == 0)
        return false;
    return reward.addItem(RewardItem(ResourceType::ActivityEventPoints, points), true);
}

bool RewardsLogic::isResourceSkipped(gameAPI::resource::Type type) const {
    switch (type) {
    case ResourceType::DogTagsBattlePassPoint:
        return !isPassActive(FeatureType::BattlePass) && !isPassActive(FeatureType::GoldBattlePass);
    case ResourceType::OilBattlePassPoint:
        return !isPassActive(FeatureType::OilBattlePass);
    case ResourceType::SingleArenaLeaguePoint:
        return single_arena::api::getLeague() == 0;
    case ResourceType::ActivityEventPoints:
        return !takesPoints(activity_event::api::ActivityEvent::get());
    case ResourceType::ActivityEventSummonPoints:
        return !takesPoints(activity_event::api::ActivityEventSummon::get());
    default:
        return false;
    }
}

RewardsLogic::PurchasingSafe RewardsLogic::getPurchasingSafe() const {
    PurchasingSafe safe;
    const plist::Elem type = getSavedData(kPurchasingSafeName, kPurchasingSafeGroup);
    if (type.isValid())
        safe.type = static_cast<int>(type.getInt64(-1));
    safe.productId = getSavedData(kPurchasingProductName, kPurchasingSafeGroup).getString("");
    return safe;
}

void RewardsLogic::setPurchasingSafe(int type, const String& productId) {
    setSavedData(int64_t{type}, kPurchasingSafeName, kPurchasingSafeGroup);
    setSavedString(productId.data(), kPurchasingProductName, kPurchasingSafeGroup);
    flushSavedData();
}

void RewardsLogic::clearPurchasingSafe() {
    clearSavedData(kPurchasingSafeName, kPurchasingSafeGroup);
    clearSavedData(kPurchasingProductName, kPurchasingSafeGroup);
    flushSavedData();
}

} // namespace rewards_logic::api
