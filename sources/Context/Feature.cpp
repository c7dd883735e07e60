#include "sources/Context/Feature.h"

#include "TolmarEngine/native/core/prerequisites.h"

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

} // namespace

bool Feature::load(const proto_vantor::OwnerEnterResponse& response) {
    mIsLoaded = false;
    if (!_load(response)) {
        LOG_ERROR("Feature '%s' failed to load!\n", typeToString(mType));
        return false;
    }
    mIsLoaded = true;
    mIsOutOfDate = false;
    return true;
}

bool Feature::partialUpdate(const proto_vantor::PartialUpdateResponse& response) {
    if (_partialUpdate(response)) {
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
    LOG_INFO("Feature '%s' was marked as out of date!\n", typeToString(mType));
}

void Feature::lock(const UnlockCondition& condition) {
    mIsLocked = true;
    mUnlockCondition = condition;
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

} // namespace gameAPI
