#include "sources/Features/CampaignFaction/Api/Logics/CampaignFactionMilitaryOperations.h"

#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/faction_campaign.pb.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Features/CampaignFaction/Api/campaign_faction_protocol.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace campaign_faction::api {
namespace {

using gameAPI::Unit;
using Type = CampaignFactionMilitaryOperations::Type;

constexpr const char* kViewedKey = "viewed_operations_types";
constexpr const char* kSeenSlidesKey = "last_index_by_operations_type";
constexpr int kPlayableFactions = 4;
// A collected, unviewed operation further behind than this is no longer current.
constexpr uint32_t kMaxCurrentDistance = 20;

constexpr const char* kNames[] = {"elninskaya", "stalingrad", "kurskaya",    "bagration", "vislo_oderskaya",
                                  "weiss",      "weser",      "belgian",     "massacre",  "mercury",
                                  "torch",      "husky",      "omaha_beach", "dragoon",   "veritable",
                                  "compass",    "crusader",   "lightfoot",   "epsom",     "plunder"};
static_assert(std::size(kNames) == size_t(Type::Num));

// The configuration's limits keep the check texts they are known by.
void reportCheck(const char* check) {
    _tolmar_log_assert(__FILE__, __LINE__, check, nullptr);
}

bool contains(const std::vector<int64_t>& values, Type type) {
    return std::find(values.begin(), values.end(), int64_t(type)) != values.end();
}

} // namespace

CampaignFactionMilitaryOperations* CampaignFactionMilitaryOperations::get() {
    CampaignFaction* feature = CampaignFaction::get();
    return feature ? &feature->getMilitaryOperations() : nullptr;
}

CampaignFactionMilitaryOperations::CampaignFactionMilitaryOperations(CampaignFaction& owner)
    : mOwner(owner) {}

void CampaignFactionMilitaryOperations::load(const proto_vantor::faction_campaign::FactionCampaign& message) {
    mCollected.clear();
    for (int value : message.collected_military_operations()) {
        const int type = value - 1;
        mCollected.push_back(VANTOR_CHECK_ENUM(Type, type, Type::Num) ? Type(type) : Type::Num);
    }
    _loadOperations();
    _updateCurrentOperations();
    const std::vector<int64_t> seen = mOwner.getSavedArray(kSeenSlidesKey);
    for (size_t i = 0; i < seen.size() && i < mSeenSlides.size(); ++i)
        mSeenSlides[i] = static_cast<int32_t>(seen[i]);
}

void CampaignFactionMilitaryOperations::_loadOperations() {
    mOperations.clear();
    const plist::Elem byFaction = CampaignFaction::getConfig().getElem("military_operations");
    for (unsigned f = 0; f < byFaction.getNumElems(); ++f) {
        const plist::Elem entries = byFaction.getElemAt(f);
        const char* factionKey = entries.getName();
        const Unit::Faction faction = Unit::factionFromString(factionKey);
        // factionFromString has reported a key naming no playable faction.
        if (static_cast<int>(faction) >= kPlayableFactions)
            continue;
        for (unsigned i = 0; i < entries.getNumElems(); ++i) {
            if (!mOperations.canAdd()) {
                reportCheck("canAdd()");
                return;
            }
            const plist::Elem entry = entries.getElemAt(i);
            const plist::Elem missionsElem = entry.getElem("missions");
            if (missionsElem.getNumElems() > kMaxMissions)
                _tolmar_log_assert(
                    __FILE__, __LINE__, "missionsElem.getNumElems() <= operation.missions.CAPACITY",
                    "Too many missions in '%s' military operation. Max count: %u", factionKey, kMaxMissions);
            if (missionsElem.getNumElems() == 0) {
                reportCheck("index < mNumElems");
                continue;
            }
            Operation& operation = mOperations.pushBack();
            operation.type = typeFromString(entry.getElem("operation").getString(nullptr));
            operation.faction = faction;
            for (unsigned m = 0; m < missionsElem.getNumElems() && operation.missions.canAdd(); ++m)
                operation.missions.add(static_cast<uint32_t>(missionsElem.getElemAt(m).getInt(0)));
            std::sort(operation.missions.begin(), operation.missions.end());
        }
    }
    std::stable_sort(mOperations.begin(), mOperations.end(),
                     [](const Operation& a, const Operation& b) { return a.missions[0] < b.missions[0]; });
}

const CampaignFactionMilitaryOperations::Operation*
CampaignFactionMilitaryOperations::_find(Type type) const {
    const auto it = std::find_if(mOperations.begin(), mOperations.end(),
                                 [type](const Operation& operation) { return operation.type == type; });
    return it != mOperations.end() ? it : nullptr;
}

uint32_t CampaignFactionMilitaryOperations::_levelOf(Unit::Faction faction) const {
    return mOwner.getMissionsLogic(static_cast<int>(faction))->getLevel();
}

uint32_t CampaignFactionMilitaryOperations::_opened(const Operation& operation) const {
    const uint32_t level = _levelOf(operation.faction);
    return static_cast<uint32_t>(
        std::lower_bound(operation.missions.begin(), operation.missions.end(), level) -
        operation.missions.begin());
}

gameAPI::Reward CampaignFactionMilitaryOperations::getMissionReward(Unit::Faction faction,
                                                                    uint32_t mission) const {
    gameAPI::Reward reward;
    if (!VANTOR_CHECK_ENUM(gameAPI::Unit::Faction, faction, Unit::Faction::Num))
        return reward;
    for (const Operation& operation : mOperations)
        if (operation.faction == faction && operation.missions.find(mission) >= 0)
            reward.addItem(gameAPI::RewardItem(1u), true);
    return reward;
}

std::vector<Type> CampaignFactionMilitaryOperations::getOperations(Unit::Faction faction) const {
    std::vector<Type> types;
    for (const Operation& operation : mOperations)
        if (operation.faction == faction)
            types.push_back(operation.type);
    return types;
}

Type CampaignFactionMilitaryOperations::getCurrentOperation(Unit::Faction faction) const {
    if (!VANTOR_CHECK_ENUM(gameAPI::Unit::Faction, faction, kPlayableFactions))
        return Type::Num;
    return mCurrentOperations[size_t(faction)];
}

bool CampaignFactionMilitaryOperations::isCollected(Type type) const {
    return std::find(mCollected.begin(), mCollected.end(), type) != mCollected.end();
}

bool CampaignFactionMilitaryOperations::isViewed(Type type) const {
    return contains(mOwner.getSavedArray(kViewedKey), type);
}

bool CampaignFactionMilitaryOperations::isCompleted(Type type) const {
    const Operation* operation = _find(type);
    return operation && _opened(*operation) >= operation->missions.size();
}

bool CampaignFactionMilitaryOperations::getProgress(Type type, uint32_t& opened, uint32_t& total) const {
    const Operation* operation = _find(type);
    if (!operation)
        return false;
    total = operation->missions.size();
    opened = _opened(*operation);
    return true;
}

bool CampaignFactionMilitaryOperations::getSlideMission(Type type, uint32_t slideIndex,
                                                        Unit::Faction& faction, uint32_t& mission) const {
    const Operation* operation = _find(type);
    if (!operation || slideIndex >= operation->missions.size())
        return false;
    faction = operation->faction;
    mission = operation->missions[slideIndex];
    return mission < _levelOf(faction);
}

bool CampaignFactionMilitaryOperations::hasNewSlides(Type type) const {
    if (type == Type::Num) {
        for (uint32_t t = 0; t < uint32_t(Type::Num); ++t)
            if (hasNewSlides(Type(t)))
                return true;
        return false;
    }
    const Operation* operation = _find(type);
    return operation && uint32_t(type) < mSeenSlides.size() &&
           mSeenSlides[size_t(type)] < static_cast<int64_t>(_opened(*operation));
}

bool CampaignFactionMilitaryOperations::markViewed(Type type) {
    if (!VANTOR_CHECK_ENUM(Type, type, Type::Num) || !isCollected(type))
        return false;
    std::vector<int64_t> viewed = mOwner.getSavedArray(kViewedKey);
    if (contains(viewed, type))
        return false;
    viewed.push_back(int64_t(type));
    mOwner.setSavedArray(viewed, kViewedKey);
    saveSeenSlides({type});
    _updateCurrentOperations();
    return true;
}

void CampaignFactionMilitaryOperations::saveSeenSlides(const std::vector<Type>& types) {
    for (Type type : types)
        if (const Operation* operation = _find(type); operation && uint32_t(type) < mSeenSlides.size())
            mSeenSlides[size_t(type)] = static_cast<int32_t>(_opened(*operation));
    mOwner.setSavedArray(std::vector<int64_t>(mSeenSlides.begin(), mSeenSlides.end()), kSeenSlidesKey);
}

bool CampaignFactionMilitaryOperations::collect(Type type, Unit::Faction faction) {
    if (!VANTOR_CHECK(canCollect(type)))
        return false;
    mCollected.push_back(type);
    getOperationReward().collect();
    _updateCurrentOperations();
    protocol::action_collectMilitaryOperationReward(type, faction);
    return true;
}

Type CampaignFactionMilitaryOperations::_calcCurrentOperation(Unit::Faction faction) const {
    const uint32_t level = _levelOf(faction);
    Type candidate = Type::Num;
    uint32_t distance = 0;
    for (const Operation& operation : mOperations) {
        if (operation.faction != faction)
            continue;
        if (operation.missions.back() >= level) {
            if (candidate != Type::Num)
                break;
            return operation.type;
        }
        if (!isCollected(operation.type))
            return operation.type;
        candidate = Type::Num;
        if (!isViewed(operation.type)) {
            candidate = operation.type;
            distance = level - operation.missions.back();
        }
    }
    return distance > kMaxCurrentDistance && candidate != Type::Num ? Type::Num : candidate;
}

void CampaignFactionMilitaryOperations::_updateCurrentOperations() {
    for (int f = 0; f < kPlayableFactions; ++f)
        mCurrentOperations[size_t(f)] = _calcCurrentOperation(Unit::Faction(f));
}

gameAPI::Reward CampaignFactionMilitaryOperations::getOperationReward() {
    const plist::Elem reward = CampaignFaction::getConfig().getElem("military_operation_rewards");
    return reward.isValid() ? gameAPI::Reward::fromPlist(reward) : gameAPI::Reward();
}

Type CampaignFactionMilitaryOperations::typeFromString(const char* name) {
    for (size_t i = 0; name && *name && i < std::size(kNames); ++i)
        if (std::strcmp(name, kNames[i]) == 0)
            return Type(i);
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "Type"
                            " name!",
                           "%s", name ? name : "null");
    return Type::Num;
}

const char* CampaignFactionMilitaryOperations::typeToString(Type type) {
    return VANTOR_CHECK_ENUM(Type, type, Type::Num) ? kNames[size_t(type)] : "";
}

proto_vantor::faction_campaign::MilitaryOperationType
CampaignFactionMilitaryOperations::toProtoType(Type type) {
    return static_cast<proto_vantor::faction_campaign::MilitaryOperationType>(
        VANTOR_ENUM_TO_PROTO(Type, type, Type::Num));
}

} // namespace campaign_faction::api
