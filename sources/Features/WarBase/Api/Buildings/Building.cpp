#include "sources/Features/WarBase/Api/Buildings/Building.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/war_base.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"
#include "sources/Features/WarBase/Api/Buildings/Processes/Process.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/Api/war_base_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>
#include <cstring>

namespace war_base::api {
namespace {

using Code = Building::ReturnInfo::Code;
using Quest = gameAPI::QuestEvent;

constexpr unsigned kDefaultFreeUpgradeSeconds = 900;

constexpr const char* kTypeNames[] = {
    "headquarters",   "steel_plant", "steel_warehouse", "airport",         "oil_pump",         "arsenal",
    "shooting_range", "shop",        "scouting_hq",     "research_center", "military_academy",
};
static_assert(std::size(kTypeNames) == static_cast<size_t>(Building::Type::Num));

plist::Elem remoteConfig(int index) {
    return plist::Elem(config::getNum() > index ? config::get(index) : nullptr);
}

// Reported as "elem.isValid()" when missing.
plist::Elem checked(plist::Elem elem) {
    TOLMAR_SOFT_ASSERT(elem.isValid());
    return elem;
}

Quest::Type questOf(int value) {
    return static_cast<Quest::Type>(value);
}

// The upgrade quest of a kind, with the new level as value; none for 0.
int levelQuestOf(Building::Type type) {
    constexpr int kQuests[] = {35, 142, 36, 37, 40, 121, 38, 39, 124, 122, 123};
    return kQuests[static_cast<size_t>(type)];
}

// The build-count quest of a kind; 0 for the headquarters, shop and
// scouting HQ.
int buildQuestOf(Building::Type type) {
    constexpr int kQuests[] = {0, 141, 114, 115, 117, 118, 116, 0, 0, 119, 120};
    return kQuests[static_cast<size_t>(type)];
}

gameAPI::Resources goldFor(unsigned int seconds) {
    const auto clamped = static_cast<int32_t>(std::min<unsigned int>(seconds, INT32_MAX));
    return {{gameAPI::resource::Type::Gold, gameAPI::resource::getGoldForTime(clamped)}};
}

vip::api::VipFacts* vip() {
    return vip::api::VipFacts::get();
}

} // namespace

Building::Building() : mWarBase(WarBase::get()) {
    TOLMAR_ASSERT(mWarBase);
}

Building::~Building() {
    delete mProcessUpgrade;
}

bool Building::occupiesPlace() const {
    return mLevel > 0 || mProcessUpgrade;
}

const char* Building::getTypeName(Type type) {
    if (!VANTOR_CHECK_ENUM(Type, type, Type::Num))
        return "";
    return kTypeNames[static_cast<size_t>(type)];
}

Building::Type Building::typeFromString(const char* name) {
    if (!name) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "Type"
                                " name!!!",
                               "name '%s'", "null");
        return Type::Num;
    }
    for (size_t index = 0; index < std::size(kTypeNames); ++index)
        if (std::strcmp(kTypeNames[index], name) == 0)
            return static_cast<Type>(index);
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "Type"
                            " name!!!",
                           "name '%s'", name);
    return Type::Num;
}

proto_vantor::BuildingType Building::toProto(Type type) {
    return static_cast<proto_vantor::BuildingType>(VANTOR_ENUM_TO_PROTO(Type, type, Type::Num));
}

Building::Type Building::fromProto(unsigned int value) {
    if (value < 1 || value > static_cast<unsigned int>(Type::Num)) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "Type"
                                " enum value!!!",
                               "value '%d'", static_cast<int>(value));
        return Type::Num;
    }
    return static_cast<Type>(value - 1);
}

plist::Elem Building::getLevelConfig(Type type, unsigned int level, const char* path) {
    const plist::Elem entry =
        checked(remoteConfig(Building::kBuildingsConfig).getElem(getTypeName(type)).getElemAt(level));
    return path ? checked(entry.getElemByPath(path)) : entry;
}

unsigned int Building::getMaxLevel(Type type) {
    const unsigned int entries =
        remoteConfig(Building::kBuildingsConfig).getElem(getTypeName(type)).getNumElems();
    return entries > 0 ? entries - 1 : 0;
}

unsigned int Building::getRequiredHQLevel(Type type, unsigned int level) {
    return static_cast<unsigned int>(
        std::max(0, getLevelConfig(type, level, "upgrade_info.required_hq_level").getInt(0)));
}

bool Building::getRequiredCampaign(unsigned int level, unsigned int& stage, unsigned int& mission) {
    const plist::Elem campaign =
        getLevelConfig(Type::Headquarters, level).getElemByPath("upgrade_info.required_campaign");
    if (!campaign.isValid())
        return false;
    stage = static_cast<unsigned int>(std::max(0, campaign.getElem("from_stage").getInt(0)));
    mission = static_cast<unsigned int>(std::max(0, campaign.getElem("from_mission").getInt(0)));
    return true;
}

unsigned int Building::getUpgradeDuration(Type type, unsigned int level) {
    uint32_t seconds = tools::parseTimeIntervalSec(
        getLevelConfig(type, level, "upgrade_info.upgrade_duration").getString(""));
    if (const vip::api::VipFacts* player = vip())
        player->applyAbility(vip::api::VipFacts::LevelAbility::BuildingUpgradeSpeedUp, seconds);
    return seconds;
}

gameAPI::Resources Building::getUpgradeCost(Type type, unsigned int level) {
    gameAPI::Resources cost;
    const plist::Elem resources = getLevelConfig(type, level, "upgrade_info.resources");
    for (unsigned index = 0; index < resources.getNumElems(); ++index) {
        const plist::Elem entry = resources.getElemAt(index);
        uint32_t amount = static_cast<uint32_t>(std::max(0, entry.getInt(0)));
        if (const vip::api::VipFacts* player = vip())
            player->applyAbility(vip::api::VipFacts::LevelAbility::BuildingUpgradePrice, amount);
        cost.addResource({gameAPI::resource::typeFromString(entry.getName()), amount});
    }
    return cost;
}

unsigned int Building::getFreeUpgradeDuration() {
    const plist::Elem elem = remoteConfig(Building::kLimitsConfig).getElem("free_upgrade_duration");
    if (!VANTOR_CHECK(elem.isValid()))
        return kDefaultFreeUpgradeSeconds;
    return tools::parseTimeIntervalSec(elem.getString(""));
}

unsigned int Building::getLimitByHQLevel(Type type, unsigned int hqLevel) {
    const plist::Elem limits = remoteConfig(Building::kLimitsConfig)
                                   .getElem("building_limits_by_hq_level")
                                   .getElem(getTypeName(type));
    return static_cast<unsigned int>(std::max(0, checked(limits.getElemAt(hqLevel)).getInt(0)));
}

unsigned int Building::getPower(Type type, unsigned int level) {
    if (level == 0)
        return 0;
    const plist::Elem power = getLevelConfig(type, level).getElem("building_power");
    return power.isValid() ? static_cast<unsigned int>(std::max(0, power.getInt(0))) : level * 10;
}

unsigned int Building::getUpgradeTimeLeft() const {
    return mProcessUpgrade ? mProcessUpgrade->getTimeLeft() : 0;
}

unsigned int Building::getPower() const {
    return getPower(getType(), mLevel);
}

gameAPI::Resources Building::getNextLevelCost() const {
    return getUpgradeCost(getType(), mLevel + 1);
}

unsigned int Building::getNextLevelUpgradeDuration() const {
    return getUpgradeDuration(getType(), mLevel + 1);
}

gameAPI::Resources Building::getInstantUpgradeCost() const {
    gameAPI::Resources cost = getNextLevelCost();
    const unsigned int duration = getNextLevelUpgradeDuration();
    if (duration > getFreeUpgradeDuration())
        cost.addResources(goldFor(duration));
    return cost;
}

gameAPI::Resources Building::getFinishNowPrice() const {
    if (!VANTOR_CHECK(isUpgrading()))
        return {};
    if (getNextLevelUpgradeDuration() > getFreeUpgradeDuration())
        return goldFor(getUpgradeTimeLeft());
    return {{gameAPI::resource::Type::Gold, 0}};
}

bool Building::isLockedByHQLevel(unsigned int* required) const {
    const plist::Elem unlock = remoteConfig(Building::kLimitsConfig)
                                   .getElem("building_unlock_by_hq_level")
                                   .getElem(getTypeName(getType()));
    const auto level = static_cast<unsigned int>(std::max(0, unlock.getInt(0)));
    if (required)
        *required = level;
    return mWarBase->getHQLevel() < level;
}

Building::ReturnInfo Building::canUpgrade() const {
    if (isUpgrading())
        return {Code::WrongUpgradeState, 0, {}};
    const Type type = getType();
    if (mLevel >= getMaxLevel(type))
        return {Code::MaxLevel, 0, {}};
    if (type != Type::Headquarters) {
        const unsigned int required = getRequiredHQLevel(type, mLevel + 1);
        if (required > mWarBase->getHQLevel())
            return {Code::LowHQLevel, required, {}};
    } else {
        unsigned int stage = 0, mission = 0;
        const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
        if (getRequiredCampaign(mLevel + 1, stage, mission) && stage != 0 &&
            !(campaign && campaign->isMissionReached(stage - 1, mission)))
            return {Code::CampaignProgressRequired, stage * 65536 + mission, {}};
    }
    if (mWarBase->getBusyBuildersCount() >= mWarBase->getBuildersCount())
        return {Code::NoFreeBuilder, 0, {}};
    const gameAPI::Resources cost = getNextLevelCost();
    if (!PlayerProfile::getResources().hasEnough(cost, false))
        return {Code::NotEnoughResources, 0, cost};
    return {};
}

Building::ReturnInfo Building::canInstantUpgrade() const {
    if (isUpgrading())
        return {Code::Unavailable, 0, {}};
    const Type type = getType();
    if (mLevel >= getMaxLevel(type))
        return {Code::MaxLevel, 0, {}};
    const unsigned int required = getRequiredHQLevel(type, mLevel + 1);
    if (required > mWarBase->getHQLevel())
        return {Code::LowHQLevel, required, {}};
    const gameAPI::Resources cost = getInstantUpgradeCost();
    if (!PlayerProfile::getResources().hasEnough(cost, true))
        return {Code::NotEnoughResources, 0, cost};
    return {};
}

Building::ReturnInfo Building::canFinishNow() const {
    if (!isUpgrading())
        return {Code::WrongUpgradeState, 0, {}};
    const gameAPI::Resources price = getFinishNowPrice();
    if (!PlayerProfile::getResources().hasEnough(price, true))
        return {Code::NotEnoughResources, 0, price};
    return {};
}

bool Building::startUpgrade() {
    if (!VANTOR_CHECK(canUpgrade().code == ReturnInfo::Code::Ok))
        return false;
    // A full queue 16 would leave the cost spent and the builder busy for good.
    if (!VANTOR_CHECK(Process::hasRoom()))
        return false;
    PlayerProfile::get().spendResources(getNextLevelCost(), "BuildingUpgrade");
    TOLMAR_SOFT_ASSERT(mProcessUpgrade == nullptr);
    if (_startUpgradeProcess()) {
        if (mLevel > 0)
            protocol::action_upgradeBuildingStart(mId);
        else
            protocol::action_addBuilding(getType(), mPlace, false);
    }
    TOLMAR_SOFT_ASSERT(mProcessUpgrade);
    _notifyListeners([this](Listener& listener) { listener.onBuildingUpgraded(mId); });
    event::send<game_event::Id::BuildersChanged>();
    return true;
}

bool Building::instantUpgrade() {
    if (!VANTOR_CHECK(canInstantUpgrade().code == ReturnInfo::Code::Ok))
        return false;
    PlayerProfile::get().spendResources(getInstantUpgradeCost(), "BuildingInstantUpgrade");
    if (mLevel > 0) {
        protocol::action_upgradeBuildingInstant(mId);
    } else {
        protocol::action_addBuilding(getType(), mPlace, true);
        _notifyBuildingsCount();
    }
    _onUpgradeComplete();
    return true;
}

void Building::finishNow() {
    if (!TOLMAR_SOFT_ASSERT(mProcessUpgrade))
        return;
    const gameAPI::Resources price = getFinishNowPrice();
    protocol::action_upgradeBuildingFinishNow(mId);
    _completeUpgrade();
    PlayerProfile::get().spendResources(price, "BuildingFinishNow");
    TOLMAR_SOFT_ASSERT(mProcessUpgrade == nullptr);
}

void Building::speedUpUpgrade(unsigned int seconds) {
    if (seconds == 0 || !mProcessUpgrade)
        return;
    mProcessUpgrade->speedUp(seconds);
    _notifyListeners([&](Listener& listener) { listener.onUpgradeSpedUp(mId, seconds); });
}

void Building::addListener(Listener* listener) {
    const auto it = std::find(mListeners.begin(), mListeners.end(), listener);
    if (TOLMAR_SOFT_ASSERT(it == mListeners.end()))
        mListeners.push_back(listener);
}

void Building::removeListener(Listener* listener) {
    const auto it = std::find(mListeners.begin(), mListeners.end(), listener);
    if (it != mListeners.end())
        mListeners.erase(it);
}

bool Building::load(const proto_vantor::Building& message) {
    mId = message.id();
    mLevel = message.level();
    mPlace = message.place();
    mPreviousLevel = 0;
    if (!_onLoad(message))
        return false;
    if (message.has_upgrade_process()) {
        mProcessUpgrade = new ProcessUpgrade(this);
        mProcessUpgrade->load(message);
    }
    _onLevelChanged();
    return true;
}

bool Building::build(unsigned int place, bool instantly) {
    if (!VANTOR_CHECK(getLevel() == 0u && !isUpgrading()))
        return false;
    mId = WarBase::_takeNextBuildingId();
    mPlace = place;
    _onLevelChanged();
    if (instantly)
        return VANTOR_CHECK(instantUpgrade());
    return VANTOR_CHECK(startUpgrade());
}

void Building::setLevel(unsigned int level, SetLevelReason reason) {
    if (!VANTOR_CHECK_ENUM(SetLevelReason, reason, SetLevelReason::Num))
        return;
    if (!VANTOR_CHECK(mLevel < level))
        return;
    mIsLevelSetByServer = true;
    _dropUpgradeProcess();
    const unsigned int oldLevel = mLevel;
    mLevel = level - 1;
    _onUpgradeComplete();
    mPreviousLevel = oldLevel;
    _onLevelSet(reason);
    mIsLevelSetByServer = false;
}

void Building::_notifyBuildingsCount() const {
    const int quest = buildQuestOf(getType());
    if (quest != 0)
        Quest::notify(questOf(quest), static_cast<uint32_t>(mWarBase->getBuildings(getType()).size()), 0);
}

void Building::_completeUpgrade() {
    TOLMAR_SOFT_ASSERT(mProcessUpgrade);
    _dropUpgradeProcess();
    _onUpgradeComplete();
}

void Building::_dropUpgradeProcess() {
    delete mProcessUpgrade;
    mProcessUpgrade = nullptr;
}

void Building::_onUpgradeComplete() {
    if (mLevel == 0)
        _notifyBuildingsCount();
    ++mLevel;
    _onLevelChanged();
    TOLMAR_SOFT_ASSERT(mProcessUpgrade == nullptr);
    const Type type = getType();
    Quest::notify(Quest::Type::UpgradeBuilding, 1, 0);
    Quest::notify(questOf(levelQuestOf(type)), mLevel, 0);
    if (type == Type::Headquarters)
        Quest::notify(Quest::Type::UpgradeHeadquarters, 1, 0);
    _notifyListeners([this](Listener& listener) { listener.onBuildingStateChanged(mId); });
    if (type == Type::Headquarters)
        if (shop::api::ShopProgressOffersLogic* offers = shop::api::ShopProgressOffersLogic::get())
            offers->checkProgress(shop::api::ShopProgressOffersLogic::ShopType::Hq);
    event::send<game_event::Id::BuildingLevelRose>(this);
    event::send<game_event::Id::BuildersChanged>();
}

void Building::_onLevelChanged() {
    if (mLevel > 0)
        mWarBase->_recalculatePower();
}

bool Building::_startUpgradeProcess() {
    if (!TOLMAR_SOFT_ASSERT(mProcessUpgrade == nullptr))
        return false;
    mProcessUpgrade = new ProcessUpgrade(this);
    mProcessUpgrade->startUpgrade();
    return true;
}

} // namespace war_base::api
