#include "sources/CommonApi/Feature/Feature.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/unlock.pb.h"
#include "sources/Context/context.h"
#include "sources/Profile/PlayerSave.h"
#include "sources/Tools/VantorTimer.h"

#include <string>

namespace gameAPI {
namespace {

constexpr const char* kTypeNames[] = {
    "FormationsLogic",
    "Campaign",
    "CampaignSecond",
    "EquipLogic",
    "MedalLogic",
    "IdleQuests",
    "MailLogic",
    "PeriodicEvent",
    "Quests",
    "BattlePass",
    "OilBattlePass",
    "VipBattlePass",
    "SummonEvent",
    "RewardsLogic",
    "Shop",
    "Supply",
    "UnitsLogic",
    "Vip",
    "WarBase",
    "NotificationsLogic",
    "VideoAds",
    "Tops",
    "TutorialLogic",
    "ActivityReward",
    "Spies",
    "PushNotifications",
    "RateUs",
    "SingleArena",
    "RatingArena",
    "BeginnersTournamentsLogic",
    "ActivityEvent",
    "ActivityEventSummon",
    "CampaignFaction",
    "ChampionsTournamentsLogic",
    "ResourcesLogic",
    "ScientistsLogic",
    "CommandersLogic",
    "InviteFriendsLogic",
    "GoldBattlePass",
    "Alliances",
};
static_assert(std::size(kTypeNames) == static_cast<size_t>(Feature::Type::Num));

constexpr const char* kUpdateTimestampKey = "_update_timestamp";
constexpr int32_t kHQLevelCondition = 0;
constexpr int32_t kMissionCondition = 1;

// The check text joins the expression to its tail without a space.
// clang-format off
#define FEATURE_CHECK(expr) ((expr) || TOLMAR_SOFT_ASSERT(!"Fail to " #expr" !!!"))
// clang-format on

std::string savedDataKey(const char* name, const char* group) {
    std::string key = "_data";
    if (group && *group)
        key.append(".").append(group);
    if (name && *name)
        key.append(".").append(name);
    return key;
}

// The last part of a '.'-separated key.
std::string lastKeyPart(const std::string& key) {
    const size_t dot = key.rfind('.');
    return dot == std::string::npos ? key : key.substr(dot + 1);
}

// A detached element named as the last part of a '.'-separated key.
template <class Element, class Value>
plist::Element* makeElement(unsigned type, const std::string& key, Value value) {
    auto* element =
        static_cast<Element*>(plist::createElement(type, lastKeyPart(key).c_str(), nullptr, false));
    element->setValue(value);
    return element;
}

plist::Element* makeString(const char* name, const char* value) {
    auto* element = static_cast<plist::String*>(plist::createElement(plist::tString, name, nullptr, false));
    element->setString(value);
    return element;
}

// The campaign country of a protocol stage: stage - 1 for 1..48, else 48
// after a report.
uint32_t countryFromProtoStage(int stage) {
    const int value = stage - 1;
    if (value < 0 || value >= static_cast<int>(campaign::api::kNumCountries)) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "Country"
                                " enum value!!!",
                               "value '%d'", value);
        return campaign::api::kNumCountries;
    }
    return static_cast<uint32_t>(value);
}

} // namespace

Feature::~Feature() = default;

void Feature::unlock() {
    if (!FEATURE_CHECK(mIsLocked))
        return;
    mIsLocked = false;
}

bool Feature::load(const proto_vantor::OwnerEnterResponse& response) {
    mIsLoaded = false;
    if (!_load(response)) {
        LOG_ERROR("Feature '%s' failed to load!\n", typeToString(getType()));
        return false;
    }
    checkUpdateTimestamp();
    mIsLoaded = true;
    mIsOutOfDate = false;
    return true;
}

bool Feature::partialUpdate(const proto_vantor::PartialUpdateResponse& response) {
    if (_partialUpdate(response)) {
        checkUpdateTimestamp();
        mIsLoaded = true;
        mIsOutOfDate = false;
        return true;
    }
    if (!mIsLoaded)
        _markAsOutOfDate();
    return false;
}

void Feature::_markAsOutOfDate() {
    mIsOutOfDate = true;
    LOG_INFO("Feature '%s' was marked as out of date!\n", typeToString(getType()));
}

void Feature::checkUpdateTimestamp() {
    mIsUpdateSeen = true;
    const int64_t timestamp = getUpdateTimestamp();
    if (timestamp == 0)
        return;
    PlayerSave* save = context::getPlayerSave();
    const int64_t seen =
        save ? save->getElement(kUpdateTimestampKey, typeToString(getType())).getInt64(0) : 0;
    if (seen != timestamp)
        mIsUpdateSeen = false;
}

void Feature::saveUpdateTimestamp() {
    if (mIsUpdateSeen)
        return;
    mIsUpdateSeen = true;
    const int64_t updateTimestamp = getUpdateTimestamp();
    if (!FEATURE_CHECK(updateTimestamp > 0))
        return;
    FeatureSavedData(getType())
        .put(kUpdateTimestampKey, makeElement<plist::Int64>(plist::tInt64, kUpdateTimestampKey, updateTimestamp));
}

void Feature::lock(const UnlockCondition& condition) {
    mIsLocked = true;
    mUnlockCondition = condition;
}

void Feature::_loadUnlockCondition(const proto_vantor::UnlockInfo& info) {
    mUnlockCondition = UnlockCondition{};
    const proto_vantor::UnlockCondition& condition = info.condition();
    if (condition.hq_level() != 0) {
        mUnlockCondition.kind = kHQLevelCondition;
        mUnlockCondition.value = condition.hq_level();
    } else if (condition.stage() == 0) {
        mIsLocked = false;
        return;
    } else {
        mUnlockCondition.kind = kMissionCondition;
        mUnlockCondition.value = countryFromProtoStage(condition.stage());
        mUnlockCondition.mission = condition.mission();
    }
    mIsLocked = !info.is_unlocked();
}

bool Feature::isUnlockConditionMet() const {
    switch (mUnlockCondition.kind) {
    case kHQLevelCondition: {
        const war_base::api::WarBaseFacts* warBase = war_base::api::WarBaseFacts::get();
        // The report names the war base feature, whose facts these are, as
        // FEATURE_CHECK would.
        // clang-format off
        if (!warBase && !TOLMAR_SOFT_ASSERT(!"Fail to " "war_base::api::WarBase::get() != nullptr"" !!!"))
            return false;
        // clang-format on
        return warBase->getHQLevel() >= mUnlockCondition.value;
    }
    case kMissionCondition: {
        if (!FEATURE_CHECK(campaign::api::CampaignFacts::get() != nullptr))
            return false;
        return campaign::api::CampaignFacts::get()->isMissionReached(gameAPI::Country(mUnlockCondition.value),
                                                                     mUnlockCondition.mission);
    }
    default:
        // No condition.
        return true;
    }
}

plist::Elem Feature::getSavedData(const char* name, const char* group) const {
    return FeatureSavedData(getType()).get(name, group);
}

void Feature::setSavedData(bool value, const char* name, const char* group) {
    FeatureSavedData(getType()).set(value, name, group);
}

void Feature::setSavedData(int64_t value, const char* name, const char* group) {
    FeatureSavedData(getType()).set(value, name, group);
}

void Feature::setSavedString(const char* value, const char* name, const char* group) {
    FeatureSavedData(getType()).setString(value, name, group);
}

void Feature::setSavedArray(const std::vector<int64_t>& values, const char* name, const char* group) {
    FeatureSavedData(getType()).setArray(values, name, group);
}

std::vector<int64_t> Feature::getSavedArray(const char* name, const char* group) const {
    return FeatureSavedData(getType()).getArray(name, group);
}

void Feature::clearSavedData(const char* name, const char* group) {
    FeatureSavedData(getType()).clear(name, group);
}

void Feature::flushSavedData() {
    if (PlayerSave* save = context::getPlayerSave())
        save->save();
}

String Feature::timerName(const String& tag) const {
    return String("%s_%s", typeToString(getType()), tag.data());
}

bool Feature::_deleteTimer(const String& tag) {
    if (!TOLMAR_SOFT_ASSERT(!tag.empty()))
        return false;
    const String fullName = timerName(tag);
    for (auto it = mTimers.begin(); it != mTimers.end(); ++it) {
        if ((*it)->getName() == fullName) {
            (*it)->reset();
            mTimers.erase(it);
            break;
        }
    }
    return true;
}

// A refused timer leaves no handle and answers false: the caller must not
// count on a callback that will never run.
bool Feature::_createTimer(const String& tag, TimerCallback callback, bool repeat, float interval) {
    if (!_deleteTimer(tag))
        return false;
    return Timer::addOwned(
        mTimers, VantorTimer::createInQueue23(std::move(callback), repeat, timerName(tag).data(), interval));
}

bool Feature::_createTimestampTimer(const String& tag, int64_t timestamp, TimerCallback callback) {
    if (!_deleteTimer(tag))
        return false;
    return Timer::addOwned(
        mTimers, VantorTimer::createTimestamp(timestamp, std::move(callback), timerName(tag).data()));
}

const char* Feature::typeToString(Type type) {
    const int value = static_cast<int>(type);
    if (value < 0 || value >= static_cast<int>(Type::Num)) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "Type"
                                " enum value!!!",
                               "value '%d'", value);
        return "";
    }
    return kTypeNames[value];
}

bool AttackingFeature::canRestartBattle(uint32_t*) {
    return true;
}

namespace {

// Open from the first VIP level at which the ability is worth at least 1.
bool vipGate(vip::api::VipFacts::LevelAbility ability, uint32_t* neededVipLevel) {
    const uint32_t needed = vip::api::VipFacts::getAbilityStartLevel(ability, 1);
    const vip::api::VipFacts* vip = vip::api::VipFacts::get();
    if (vip && vip->getLevel() >= needed)
        return true;
    if (neededVipLevel)
        *neededVipLevel = needed;
    return false;
}

} // namespace

bool AttackingFeature::canSpeedUpBattle(uint32_t* neededVipLevel) {
    return vipGate(vip::api::VipFacts::LevelAbility::BattleSpeedUp, neededVipLevel);
}

bool AttackingFeature::canAutocast(uint32_t* neededVipLevel) {
    return vipGate(vip::api::VipFacts::LevelAbility::BattleAutocast, neededVipLevel);
}

plist::Elem FeatureSavedData::get(const char* name, const char* group) const {
    PlayerSave* save = context::getPlayerSave();
    return save ? save->getElement(savedDataKey(name, group).c_str(), Feature::typeToString(mType))
                : plist::Elem();
}

void FeatureSavedData::put(const std::string& key, plist::Element* element) const {
    PlayerSave* save = context::getPlayerSave();
    std::string name;
    const plist::Elem holder =
        save ? save->addElement(key.c_str(), Feature::typeToString(mType), name) : plist::Elem();
    if (!holder.isValid()) {
        plist::destroyElement(element);
        return;
    }
    // The element already carries the key's last part as its name.
    if (plist::Serializable::addElem(holder.get(), element))
        save->_onChanged();
}

void FeatureSavedData::set(bool value, const char* name, const char* group) {
    const std::string key = savedDataKey(name, group);
    put(key, makeElement<plist::Bool>(plist::tBool, key, value));
}

void FeatureSavedData::set(int64_t value, const char* name, const char* group) {
    const std::string key = savedDataKey(name, group);
    put(key, makeElement<plist::Int64>(plist::tInt64, key, value));
}

void FeatureSavedData::setString(const char* value, const char* name, const char* group) {
    const std::string key = savedDataKey(name, group);
    put(key, makeString(lastKeyPart(key).c_str(), value));
}

void FeatureSavedData::setArray(const std::vector<int64_t>& values, const char* name, const char* group) {
    const std::string key = savedDataKey(name, group);
    plist::Element* array = plist::createElement(plist::tArray, lastKeyPart(key).c_str(), nullptr, false);
    for (int64_t value : values)
        plist::Serializable::addElem(array, makeElement<plist::Int64>(plist::tInt64, "", value));
    put(key, array);
}

std::vector<int64_t> FeatureSavedData::getArray(const char* name, const char* group) const {
    std::vector<int64_t> values;
    const plist::Elem array = get(name, group);
    if (!array.isValid() || array.getType() != plist::tArray)
        return values;
    for (unsigned i = 0; i < array.getNumElems(); ++i)
        values.push_back(array.getElemAt(i).getInt64());
    return values;
}

void FeatureSavedData::setStrings(const std::vector<std::string>& values, const char* name,
                                  const char* group) {
    const std::string key = savedDataKey(name, group);
    plist::Element* array = plist::createElement(plist::tArray, lastKeyPart(key).c_str(), nullptr, false);
    for (const std::string& value : values)
        plist::Serializable::addElem(array, makeString("", value.c_str()));
    put(key, array);
}

std::vector<std::string> FeatureSavedData::getStrings(const char* name, const char* group) const {
    std::vector<std::string> values;
    const plist::Elem array = get(name, group);
    if (!array.isValid() || array.getType() != plist::tArray)
        return values;
    for (unsigned i = 0; i < array.getNumElems(); ++i)
        values.emplace_back(array.getElemAt(i).getString(""));
    return values;
}

void FeatureSavedData::clear(const char* name, const char* group) {
    if (PlayerSave* save = context::getPlayerSave())
        save->removeElement(savedDataKey(name, group).c_str(), Feature::typeToString(mType));
}

} // namespace gameAPI
