#include "sources/Features/WarBase/Api/WarBase.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/arc4random.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Shop/Api/Logics/ShopSubscription.h"
#include "sources/Features/WarBase/Api/Buildings/ArsenalBuilding.h"
#include "sources/Features/WarBase/Api/Buildings/GeneratingBuilding.h"
#include "sources/Features/WarBase/Api/Buildings/ResearchCenterBuilding.h"
#include "sources/Features/WarBase/Api/Logics/BuildersLogic.h"
#include "sources/Features/WarBase/Api/Logics/DisableAdsLogic.h"
#include "sources/Features/WarBase/Api/Logics/FastRewardsLogic.h"
#include "sources/Features/WarBase/Api/Logics/PlacesClusterLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace war_base::api {
namespace {

using Resource = gameAPI::resource::Type;

// The remote config "extra_builder_offer".
constexpr unsigned kExtraBuilderConfig = 22;
constexpr const char* kBuildTimestamp = "build_timestamp";
constexpr const char* kBuildGroup = "state";
constexpr const char* kLastCollect = "last_resource_collect_timestamp";

uint32_t gNextBuildingId = 0;
WarBase::Limits gLimits;

plist::Elem extraBuilderConfig() {
    return plist::Elem(config::getNum() > static_cast<int>(kExtraBuilderConfig)
                           ? config::get(kExtraBuilderConfig)
                           : nullptr);
}

// The building kind whose buildings produce a resource kind; Num for none.
Building::Type producerOf(Resource type) {
    switch (type) {
    case Resource::Money:
        return Building::Type::Airport;
    case Resource::Steel:
        return Building::Type::SteelPlant;
    case Resource::Oil:
        return Building::Type::OilPump;
    case Resource::UnitExp:
        return Building::Type::ShootingRange;
    case Resource::PlayerExp:
        return Building::Type::Headquarters;
    case Resource::CommanderExp:
        return Building::Type::MilitaryAcademy;
    default:
        return Building::Type::Num;
    }
}

bool isValidBuildingKind(Building::Type type) {
    return VANTOR_CHECK_ENUM(Building::Type, type, Building::Type::Num);
}

// The entries of an answer's base within the buildings cap.
int cappedBuildingsCount(const proto_vantor::WarBase& base) {
    const int count = base.buildings_size();
    const int cap = static_cast<int>(std::min<unsigned>(WarBase::limits().maxBuildings, INT32_MAX));
    if (count <= cap)
        return count;
    LOG_ERROR("War base answer lists %d buildings, over the cap of %d: the rest are dropped\n", count, cap);
    return cap;
}

} // namespace

WarBase::MaskedTable::MaskedTable() : mMask((uint64_t{platform::arc4random()} << 32) | platform::arc4random()) {
    clear();
}

const WarBase::Limits& WarBase::limits() {
    return gLimits;
}

void WarBase::setLimits(const Limits& limits) {
    gLimits = limits;
}

WarBase* WarBase::get() {
    return dynamic_cast<WarBase*>(WarBaseFacts::get());
}

void WarBase::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        Type::WarBase, registered ? +[]() -> gameAPI::Feature* { return new WarBase; } : nullptr);
}

WarBase::WarBase()
    : mFastRewardsLogic(std::make_unique<FastRewardsLogic>(this)),
      mPlacesClusterLogic(std::make_unique<PlacesClusterLogic>()),
      mBuildersLogic(std::make_unique<BuildersLogic>(this)),
      mDisableAdsLogic(std::make_unique<DisableAdsLogic>(this)) {}

WarBase::~WarBase() {
    mFastRewardsLogic.reset();
    mPlacesClusterLogic.reset();
    mBuildersLogic.reset();
    mDisableAdsLogic.reset();
    _clearBuildings();
}

void WarBase::_clearBuildings() {
    mHQ = nullptr;
    mShowcaseIds.clear();
    for (Building* building : mBuildings)
        delete building;
    mBuildings.clear();
}

uint32_t WarBase::_takeNextBuildingId() {
    return gNextBuildingId++;
}

Building* WarBase::_createBuilding(Building::Type type) {
    Building* building = nullptr;
    switch (type) {
    case Building::Type::Headquarters:
        building = new Headquarters;
        break;
    case Building::Type::SteelPlant:
        building = new SteelPlantBuilding;
        break;
    case Building::Type::SteelWarehouse:
        building = new SteelWarehouseBuilding;
        break;
    case Building::Type::Airport:
        building = new AirportBuilding;
        break;
    case Building::Type::OilPump:
        building = new OilPumpBuilding;
        break;
    case Building::Type::Arsenal:
        building = new ArsenalBuilding;
        break;
    case Building::Type::ShootingRange:
        building = new ShootingRangeBuilding;
        break;
    case Building::Type::Shop:
        building = new ShopBuilding;
        break;
    case Building::Type::ScoutingHQ:
        building = new ScoutingHQBuilding;
        break;
    case Building::Type::ResearchCenter:
        building = new ResearchCenterBuilding;
        break;
    case Building::Type::MilitaryAcademy:
        building = new MilitaryAcademyBuilding;
        break;
    default:
        TOLMAR_SOFT_ASSERT(!"Unknown building type!");
        return nullptr;
    }
    mBuildings.push_back(building);
    return building;
}

Building* WarBase::_addLoadedBuilding(const proto_vantor::Building& entry) {
    const Building::Type type = Building::fromProto(entry.building_type());
    if (type == Building::Type::Num)
        return nullptr;
    Building* building = _createBuilding(type);
    if (building && !building->load(entry))
        TOLMAR_SOFT_ASSERT(!"res");
    return building;
}

bool WarBase::_load(const proto_vantor::OwnerEnterResponse& response) {
    const proto_vantor::WarBase& base = response.war_base();
    mBuildersCount = base.builders_count();
    mIsUnlocked = base.is_unlocked();
    mPlacesClusterLogic->load(&base);
    // A later enter replaces the base, never adds to it.
    _clearBuildings();
    gNextBuildingId = base.buildings_base_uid();
    const int count = cappedBuildingsCount(base);
    for (int index = 0; index < count; ++index) {
        Building* building = _addLoadedBuilding(base.buildings(index));
        if (building && building->getType() == Building::Type::Headquarters)
            mHQ = building;
    }
    _recalculateResources();
    mFastRewardsLogic->load(&response.fast_rewards_counter());
    mBuildersLogic->load(&response.extra_builder_offer());
    mDisableAdsLogic->load(&response.ad_disabled_offer());
    return true;
}

void WarBase::_onContextLoadFinished() {
    _recalculateResources();
    if (!mIsUnlocked && getBuildState() == 2) {
        mIsUnlocked = true;
        protocol::action_unlockWarBase();
    }
}

std::vector<Building*> WarBase::getBuildings(Building::Type type) const {
    std::vector<Building*> found;
    if (!VANTOR_CHECK_ENUM(Building::Type, type, Building::Type::Num))
        return found;
    for (Building* building : mBuildings)
        if (building->getType() == type)
            found.push_back(building);
    return found;
}

Building* WarBase::getBuilding(unsigned int id) const {
    const auto found = std::find_if(mBuildings.begin(), mBuildings.end(),
                                    [id](const Building* building) { return building->getId() == id; });
    return found == mBuildings.end() ? nullptr : *found;
}

Building* WarBase::getHQ() const {
    if (mHQ)
        return mHQ;
    for (Building* building : mBuildings)
        if (building->getType() == Building::Type::Headquarters)
            return building;
    TOLMAR_SOFT_ASSERT(!"Where is my HQ!?");
    return nullptr;
}

uint32_t WarBase::getHQLevel() const {
    const Building* hq = getHQ();
    return hq ? hq->getLevel() : 0;
}

WarBaseFacts::BuildingFacts WarBase::describeBuilding(const Building* building) const {
    if (!building)
        return {};
    return {static_cast<uint32_t>(building->getType()), building->isLevelSetByServer()};
}

uint32_t WarBase::getMaxBuildingLevel(Building::Type type) const {
    uint32_t level = 0;
    for (const Building* building : getBuildings(type))
        level = std::max(level, building->getLevel());
    return level;
}

uint32_t WarBase::getBusyBuildersCount() const {
    return static_cast<uint32_t>(std::count_if(mBuildings.begin(), mBuildings.end(),
                                               [](const Building* b) { return b->isUpgrading(); }));
}

bool WarBase::_isValidKind(Resource type) const {
    return VANTOR_CHECK_ENUM(resource::Type, type, Resource::Num);
}

uint64_t WarBase::getStorageCapacity(Resource type) const {
    return _isValidKind(type) ? mCapacity.get(static_cast<size_t>(type)) : 0;
}

uint64_t WarBase::getFreeStorage(Resource type) const {
    const uint64_t capacity = getStorageCapacity(type);
    if (capacity == kUnlimited || capacity == 0)
        return capacity;
    const uint64_t owned = PlayerProfile::getInstance() ? PlayerProfile::getResources().getAmount(type) : 0;
    return owned >= capacity ? 0 : capacity - owned;
}

uint64_t WarBase::getProductionPerHour(Resource type) const {
    return _isValidKind(type) ? mProduction.get(static_cast<size_t>(type)) : 0;
}

uint64_t WarBase::getNominalProductionPerHour(Resource type) const {
    if (!_isValidKind(type))
        return 0;
    const size_t index = static_cast<size_t>(type);
    if (const uint64_t cached = mNominalProduction.get(index))
        return cached;
    const Building::Type producer = producerOf(type);
    if (producer == Building::Type::Num)
        return 0;
    uint64_t sum = 0;
    for (const Building* building : mBuildings) {
        if (building->getType() != producer || building->isUpgrading())
            continue;
        sum += GeneratingBuilding::getProductionPerHour(producer, std::max(1u, building->getLevel()), false,
                                                        false);
    }
    if (sum == 0)
        sum = GeneratingBuilding::getProductionPerHour(producer, 1, false, false);
    mNominalProduction.set(index, sum);
    return sum;
}

void WarBase::_recalculateResources() {
    mCapacity.clear();
    mProduction.clear();
    mNominalProduction.clear();
    for (const Building* building : mBuildings) {
        if (const auto* generating = dynamic_cast<const GeneratingBuilding*>(building)) {
            const auto index = static_cast<size_t>(generating->getResourceType());
            mProduction.set(index, mProduction.get(index) + generating->getResourcesPerHour());
        } else if (const auto* storage = dynamic_cast<const StorageBuilding*>(building)) {
            const auto index = static_cast<size_t>(storage->getResourceType());
            const uint64_t sum = mCapacity.get(index) + storage->getCapacity();
            mCapacity.set(index, sum < mCapacity.get(index) ? kUnlimited - 1 : sum);
        }
    }
    for (size_t index = 0; index < kNumKinds; ++index)
        if (mCapacity.get(index) == 0)
            mCapacity.set(index, kUnlimited);
    if (!gameAPI::context::isReady())
        return;
    for (size_t index = 0; index < kNumKinds; ++index)
        event::send<game_event::Id::ResourceChanged>(static_cast<int>(index));
}

void WarBase::_recalculatePower() {
    uint32_t power = 0;
    for (const Building* building : mBuildings)
        power += building->getPower();
    if (power == mPower)
        return;
    mPower = power;
    event::send<game_event::Id::WarBasePowerChanged>(power);
}

std::vector<WarBase::UpgradableType> WarBase::getUpgradableBuildingTypes(unsigned int hqLevel) const {
    std::vector<UpgradableType> found;
    for (int kind = 0; kind < static_cast<int>(Building::Type::Num); ++kind) {
        const auto type = static_cast<Building::Type>(kind);
        const std::vector<Building*> buildings = getBuildings(type);
        if (buildings.empty())
            continue;
        uint32_t allowed = hqLevel;
        if (type != Building::Type::Headquarters) {
            const uint32_t maxLevel = std::max(1u, Building::getMaxLevel(type));
            allowed = maxLevel;
            for (uint32_t level = 2; level <= maxLevel; ++level) {
                if (Building::getRequiredHQLevel(type, level) > hqLevel) {
                    allowed = level - 1;
                    break;
                }
            }
        }
        const uint32_t current = getMaxBuildingLevel(type);
        if (current < allowed)
            found.push_back({static_cast<uint32_t>(kind), current, allowed});
    }
    return found;
}

uint32_t WarBase::getBuildState() const {
    if (mIsUnlocked)
        return 2;
    const int64_t start = getSavedData(kBuildTimestamp, kBuildGroup).getInt64(0);
    if (start == 0)
        return 0;
    return api_tools::isTimeReached(getBuildEndTime()) ? 2 : 1;
}

int64_t WarBase::getBuildEndTime() const {
    if (mIsUnlocked)
        return 0;
    return getSavedData(kBuildTimestamp, kBuildGroup).getInt64(0) +
           battle::api::vyx_current_battle_context::getWarbaseBuildTime();
}

int64_t WarBase::getNextCollectTime() const {
    return std::max(getSavedData(kLastCollect).getInt64(0), mUnconfirmedCollect) +
           battle::api::vyx_current_battle_context::getResourceCollectCooldown();
}

std::vector<uint32_t> WarBase::takeShowcaseBuildings() {
    std::vector<uint32_t> taken;
    taken.swap(mShowcaseIds);
    return taken;
}

Building::ReturnInfo WarBase::canCreateBuilding(Building::Type type, unsigned int place,
                                                bool instantly) const {
    using Code = Building::ReturnInfo::Code;
    if (!isValidBuildingKind(type))
        return {Code::Unavailable, 0, {}};
    if (!VANTOR_CHECK(mPlacesClusterLogic->isPlaceUnlocked(place)))
        return {Code::Unavailable, 0, {}};
    const uint32_t hqLevel = getHQLevel();
    const uint32_t required = Building::getRequiredHQLevel(type, 1);
    if (required > hqLevel)
        return {Code::LowHQLevel, required, {}};
    if (getBusyBuildersCount() >= mBuildersCount)
        return {Code::NoFreeBuilder, 0, {}};
    uint32_t sameKind = 0;
    for (const Building* building : mBuildings) {
        if (building->getPlace() == place && building->occupiesPlace())
            return {Code::Unavailable, 0, {}};
        if (building->getType() == type)
            ++sameKind;
    }
    gameAPI::Resources cost = Building::getUpgradeCost(type, 1);
    const unsigned int duration = Building::getUpgradeDuration(type, 1);
    if (instantly && duration > Building::getFreeUpgradeDuration())
        cost.addResource({Resource::Gold, gameAPI::resource::getGoldForTime(static_cast<int32_t>(
                                              std::min<unsigned int>(duration, INT32_MAX)))});
    if (!PlayerProfile::getResources().hasEnough(cost, false))
        return {Code::NotEnoughResources, 0, cost};
    if (sameKind >= Building::getLimitByHQLevel(type, hqLevel))
        return {Code::LimitReached, 0, {}};
    return {};
}

unsigned int WarBase::getFreePlace() const {
    unsigned int lowest = PlacesClusterLogic::kNoPlace;
    for (const PlacesClusterLogic::Cluster& cluster : mPlacesClusterLogic->getClusters()) {
        if (cluster.locked)
            continue;
        for (unsigned int place : cluster.places) {
            const bool taken =
                std::any_of(mBuildings.begin(), mBuildings.end(), [place](const Building* building) {
                    return building->getPlace() == place && building->occupiesPlace();
                });
            if (!taken)
                lowest = std::min(lowest, place);
        }
    }
    return lowest;
}

Building* WarBase::createBuilding(Building::Type type, unsigned int place, bool instantly) {
    if (!VANTOR_CHECK(canCreateBuilding(type, place, instantly).code == Building::ReturnInfo::Code::Ok))
        return nullptr;
    Building* newBuild = _createBuilding(type);
    if (!VANTOR_CHECK(newBuild != nullptr))
        return nullptr;
    if (newBuild->build(place, instantly)) {
        event::send<game_event::Id::BuildingAdded>(newBuild);
        return newBuild;
    }
    mBuildings.erase(std::find(mBuildings.begin(), mBuildings.end(), newBuild));
    delete newBuild;
    return nullptr;
}

uint32_t WarBase::getMaxBuildersCount() const {
    return static_cast<uint32_t>(std::max(0, extraBuilderConfig().getElem("max_builders_count").getInt(2)));
}

uint32_t WarBase::getBuildersLeftToBuy() const {
    uint32_t bought = mBuildersCount;
    if (const shop::api::ShopSubscription* subscriptions = shop::api::ShopSubscription::get()) {
        for (const shop::api::ShopSubscription::SubscriptionInfo& info : subscriptions->mSubscriptionInfos) {
            if (!info.isActive)
                continue;
            const size_t granted =
                info.activationReward.getItemsByType(gameAPI::RewardItem::Type::WarBaseBuilder).size();
            bought = granted > bought ? 0 : bought - static_cast<uint32_t>(granted);
        }
    }
    const uint32_t maximum = getMaxBuildersCount();
    return bought < maximum ? maximum - bought : 0;
}

gameAPI::Resources WarBase::getBuilderPrice() const {
    const plist::Elem price = extraBuilderConfig().getElem("builder_gold_price");
    if (!price.isValid())
        return {};
    return {{Resource::Gold, static_cast<uint64_t>(std::max(0, price.getInt(0)))}};
}

WarBase::BuyBuilderReturnCode WarBase::canBuyBuilder() const {
    if (getBuildersLeftToBuy() == 0)
        return BuyBuilderReturnCode::NoBuildersLeft;
    return PlayerProfile::getResources().hasEnough(getBuilderPrice(), false)
               ? BuyBuilderReturnCode::Ok
               : BuyBuilderReturnCode::NotEnoughResources;
}

bool WarBase::buyBuilder() {
    if (!VANTOR_CHECK(canBuyBuilder() == BuyBuilderReturnCode::Ok))
        return false;
    PlayerProfile::get().spendResources(getBuilderPrice(), "AdditionalBuilder");
    addBuilder();
    protocol::action_buyBuilder();
    event::send<game_event::Id::BuilderBought>();
    return true;
}

void WarBase::addBuilder() {
    ++mBuildersCount;
    event::send<game_event::Id::BuildersChanged>();
}

void WarBase::notifyServerAboutResourcesCollected(const std::vector<CollectedResource>& collected) {
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::CollectResources, 1, 0);
    protocol::action_collectAllResources(collected);
    if (mUnconfirmedCollect == 0)
        return;
    // Saved only once the server has the collect: a failed batch rolls the
    // resources back, and the buildings must stay collectable with them.
    // Written at once: a game killed before the save's own timer would
    // offer the collect again at its next start.
    gameAPI::protocol::whenActionsApplied([time = mUnconfirmedCollect] {
        if (WarBase* base = WarBase::get()) {
            base->setSavedData(time, kLastCollect);
            flushSavedData();
        }
    });
}

void WarBase::collectResources() {
    mUnconfirmedCollect = api_tools::getServerTime();
    event::send<game_event::Id::AllResourcesCollected>();
}

void WarBase::notifyServerAboutEquipmentsCollected(EquipmentCallback callback) {
    mEquipmentRequest = protocol::request_collectEquipmentFromAllArsenals(
        [callback = std::move(callback)](const proto_vantor::CollectEquipmentFromArsenalResponse* response) {
            if (response)
                ArsenalBuilding::handleCollectResponse(*response, callback);
        });
}

void WarBase::startBuild() {
    const int64_t startTimestamp = getSavedData(kBuildTimestamp, kBuildGroup).getInt64(0);
    if (!VANTOR_CHECK(startTimestamp == 0))
        return;
    setSavedData(api_tools::getServerTime(), kBuildTimestamp, kBuildGroup);
    event::send<game_event::Id::WarBaseBuildStarted>();
}

void WarBase::applyPartialUpdate(const proto_vantor::PartialUpdateResponse& response) {
    mShowcaseIds.clear();
    const proto_vantor::WarBase& base = response.war_base();
    if (base.buildings().empty())
        return;
    const auto isKind = [](const proto_vantor::Building& entry, Building::Type type) {
        return entry.building_type() == static_cast<int>(type) + 1;
    };
    const int count = cappedBuildingsCount(base);
    for (int index = 0; index < count; ++index) {
        const proto_vantor::Building& entry = base.buildings(index);
        if (!isKind(entry, Building::Type::Headquarters))
            continue;
        if (Building* hq = mHQ) {
            if (hq->getLevel() != entry.level()) {
                hq->setLevel(entry.level(), Building::SetLevelReason::Server);
                mShowcaseIds.push_back(hq->getId());
            }
        } else if ((mHQ = _addLoadedBuilding(entry))) {
            // A base without its headquarters takes it from the update.
            mShowcaseIds.push_back(mHQ->getId());
            event::send<game_event::Id::BuildingAdded>(mHQ);
        }
        break;
    }
    for (int index = 0; index < count; ++index) {
        const proto_vantor::Building& entry = base.buildings(index);
        if (isKind(entry, Building::Type::Headquarters) || isKind(entry, Building::Type::ScoutingHQ))
            continue;
        Building* building = getBuilding(entry.id());
        if (!building) {
            building = _addLoadedBuilding(entry);
            if (!building)
                continue;
            building->_notifyBuildingsCount();
            mShowcaseIds.push_back(building->getId());
            event::send<game_event::Id::BuildingAdded>(building);
        } else if (building->getLevel() != entry.level()) {
            building->setLevel(entry.level(), Building::SetLevelReason::Server);
            mShowcaseIds.push_back(building->getId());
        }
    }
    _recalculateResources();
}

} // namespace war_base::api
