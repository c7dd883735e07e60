#include "sources/Features/Quests/Api/Quest.h"

#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/CommonApi/saturating.h"
#include "sources/Context/Protocol/Proto/quests.pb.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Profile/PlayerProfile.h"

#include <array>

namespace quests::api {
namespace quest_model {

using Type = gameAPI::QuestEvent::Type;

// How an event's value changes the counter of a quest of that type.
enum class Rule : uint8_t {
    // The value is added (counts of actions).
    Add,
    // The larger of counter and value (a level or position reached).
    Max,
    // The value itself (a state of the collection, recounted).
    Set,
};

constexpr size_t kTypeCount = static_cast<size_t>(Type::Num);

constexpr Type kMaxTypes[] = {
    Type::CompleteStage,
    Type::CompleteMission,
    Type::CompleteMissionInSecondCampaign,
    Type::MaxUnitLevel,
    Type::UpgradeEquipmentForGrade,
    Type::AccountLevelUp,
    Type::UpgradeHeadquartersToLevel,
    Type::UpgradeSteelWarehouseToLevel,
    Type::UpgradeAirportToLevel,
    Type::UpgradeShootingRangeToLevel,
    Type::UpgradeShopToLevel,
    Type::UpgradeOilPumpToLevel,
    Type::LevelUpRareUnitTo60,
    Type::LevelUpEpicUnitTo60,
    Type::LevelUpLegendaryUnitTo60,
    Type::LevelUpRareUnitTo100,
    Type::LevelUpEpicUnitTo100,
    Type::LevelUpLegendaryUnitTo100,
    Type::CompleteMissionInFactionCampaignUssr,
    Type::CompleteMissionInFactionCampaignGermany,
    Type::CompleteMissionInFactionCampaignAmerica,
    Type::CompleteMissionInFactionCampaignUnitedKingdom,
    Type::BuildSteelWarehouse,
    Type::BuildAirport,
    Type::BuildShootingRange,
    Type::BuildOilPump,
    Type::BuildArsenal,
    Type::BuildMilitaryAcademy,
    Type::UpgradeArsenalToLevel,
    Type::UpgradeResearchCenterToLevel,
    Type::UpgradeMilitaryAcademyToLevel,
    Type::UpgradeScoutingHqToLevel,
    Type::UpgradeResearchesToLevel1,
    Type::UpgradeResearchesToLevel2,
    Type::UpgradeResearchesToLevel3,
    Type::UpgradeResearchesToLevel4,
    Type::UpgradeResearchesToLevel5,
    Type::UpgradeResearchesToLevel6,
    Type::UpgradeResearchesToLevel7,
    Type::UpgradeResearchesToLevel8,
    Type::UpgradeResearchesToLevel9,
    Type::UpgradeResearchesToLevel10,
    Type::ReachRatingArenaLeaguePoints,
    Type::BuildSteelPlant,
    Type::UpgradeSteelPlantToLevel,
    Type::CompleteMissionStory,
    Type::CompleteMissionInFactionCampaign,
};

constexpr Type kSetTypes[] = {
    Type::Have1CommanderWithLevel,  Type::Have2CommandersWithLevel,
    Type::Have3CommandersWithLevel, Type::Have4CommandersWithLevel,
    Type::Have1UnitWithLevel,       Type::Have2UnitsWithLevel,
    Type::Have3UnitsWithLevel,      Type::Have4UnitsWithLevel,
    Type::Have5UnitsWithLevel,      Type::Have6UnitsWithLevel,
    Type::Have7UnitsWithLevel,      Type::HaveRareMedal,
    Type::HaveRarePlusMedal,        Type::HaveEpicMedal,
    Type::HaveEpicPlusMedal,        Type::HaveLegendaryMedal,
    Type::HaveLegendaryPlusMedal,   Type::HaveHeroicMedal,
    Type::HaveHeroicPlusMedal,
};

constexpr std::array<Rule, kTypeCount> makeRules() {
    std::array<Rule, kTypeCount> rules{};
    for (Type type : kMaxTypes)
        rules[static_cast<size_t>(type)] = Rule::Max;
    for (Type type : kSetTypes)
        rules[static_cast<size_t>(type)] = Rule::Set;
    return rules;
}

constexpr std::array<Rule, kTypeCount> kRules = makeRules();

uint32_t index(Type type) {
    return static_cast<uint32_t>(type);
}

bool isIn(Type type, Type first, Type last) {
    return index(type) >= index(first) && index(type) <= index(last);
}

bool countsCommanders(Type type) {
    return isIn(type, Type::Have1CommanderWithLevel, Type::Have4CommandersWithLevel);
}

bool countsUnits(Type type) {
    return isIn(type, Type::Have1UnitWithLevel, Type::Have7UnitsWithLevel);
}

// K of the kinds that count units or commanders of a level.
uint32_t countedNumber(Type type) {
    return countsUnits(type) ? index(type) - index(Type::Have1UnitWithLevel) + 1
                             : index(type) - index(Type::Have1CommanderWithLevel) + 1;
}

bool isMedalKind(Type type) {
    return isIn(type, Type::HaveRareMedal, Type::HaveHeroicPlusMedal);
}

gameAPI::RewardedActivityType rewardSource(Quest::AggregatorType list) {
    switch (list) {
    case Quest::AggregatorType::Daily:
        return gameAPI::RewardedActivityType::DailyQuest;
    case Quest::AggregatorType::Weekly:
        return gameAPI::RewardedActivityType::WeeklyQuest;
    default:
        return gameAPI::RewardedActivityType::Num;
    }
}

// The VIP ability that computes the list's VIP reward; Num where the
// server's VIP reward stands.
vip::api::Vip::LevelAbility vipAbility(Quest::AggregatorType list) {
    using Ability = vip::api::Vip::LevelAbility;
    switch (list) {
    case Quest::AggregatorType::Daily:
        return Ability::DailyQuestVipReward;
    case Quest::AggregatorType::Weekly:
        return Ability::WeeklyQuestVipReward;
    case Quest::AggregatorType::Campaign:
        return Ability::CampaignQuestVipReward;
    default:
        return Ability::Num;
    }
}

} // namespace quest_model

using namespace quest_model;

Quest::Quest(AggregatorType aggregatorType) : mAggregatorType(aggregatorType) {}

Quest::~Quest() = default;

bool Quest::load(const proto_vantor::Quest& message) {
    mType = gameAPI::QuestEvent::typeFromProto(message.quest_type());
    if (mType == Type::Num)
        return false;
    if ((mType == Type::ViewAdVideo || mType == Type::CompleteAnyAdQuest) &&
        video_ads::api::AdsPlayer::getAdsState() != video_ads::api::AdsPlayer::kAdsStarted)
        return false;
    mUid = message.quest_id();
    mReward.load(message.reward(), rewardSource(mAggregatorType), true);
    mRewardVip.load(message.vip_reward(), gameAPI::RewardedActivityType::Num, true);
    mCounter = message.counter();
    mCondition = message.condition();
    mConfigIndex = message.config_index();
    mPrevCounter = message.counter();
    _updateCondition();
    return VANTOR_CHECK(mCondition > 0);
}

void Quest::_updateCondition() {
    if (!countsUnits(mType) && !countsCommanders(mType))
        return;
    mParam = mCondition;
    mCondition = countedNumber(mType);
    mCounter = 0;
}

void Quest::onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, uint32_t param) {
    // The kind first: nearly every event misses nearly every quest.
    if (type != mType || param != mParam || mReward.isCollected() || index(type) >= kTypeCount)
        return;
    mPrevCounter = mCounter;
    switch (kRules[index(type)]) {
    case Rule::Add:
        // Saturates: a wrapped sum would turn a finished quest unfinished.
        mCounter = gameAPI::saturating::add(mCounter, value);
        break;
    case Rule::Max:
        mCounter = std::max(mCounter, value);
        break;
    case Rule::Set:
        mCounter = value;
        break;
    }
}

bool Quest::isFinished() const {
    return mReward.isCollected() || mCounter >= mCondition;
}

const gameAPI::Reward& Quest::getRewardVip() {
    _refreshVipReward();
    return mRewardVip;
}

void Quest::_refreshVipReward() {
    const vip::api::Vip::LevelAbility ability = vipAbility(mAggregatorType);
    vip::api::Vip* vip = vip::api::Vip::get();
    if (mRewardVip.isCollected() || ability == vip::api::Vip::LevelAbility::Num || !vip)
        return;
    gameAPI::Reward base = mReward;
    mRewardVip = vip->getBonusReward(base, ability, false, false);
}

bool Quest::collectReward(bool isVip) {
    if (mReward.isCollected()) {
        if (!isVip)
            return VANTOR_CHECK(!mReward.isCollected());
    } else {
        if (!VANTOR_CHECK(isFinished()))
            return false;
        if (!isVip)
            return mReward.collect();
    }
    if (!VANTOR_CHECK(!mRewardVip.isCollected()))
        return false;
    _refreshVipReward();
    return mRewardVip.collect();
}

bool Quest::markVipRewardCollected() {
    if (!VANTOR_CHECK(isFinished()) || !VANTOR_CHECK(!mRewardVip.isCollected()))
        return false;
    mRewardVip._markAsCollected();
    return true;
}

bool Quest::isCompleteAnyQuest() const {
    return mType == Type::CompleteAnyDailyQuest || mType == Type::CompleteAnyWeeklyQuest ||
           mType == Type::CompleteAnyQuest;
}

void Quest::refreshUnitsQuest() {
    if (mReward.isCollected() || (!countsUnits(mType) && !countsCommanders(mType)))
        return;
    uint32_t count = 0;
    if (countsUnits(mType)) {
        for (const auto& unit : PlayerProfile::getUnitsInventory().getUnits())
            count += unit && unit->getLevel() >= mParam ? 1 : 0;
    } else if (const auto commanders = PlayerProfile::getCommandersInventory()) {
        for (const auto& commander : commanders->getCommanders())
            count += commander && commander->getLevel() >= mParam ? 1 : 0;
    }
    if (count != mCounter)
        gameAPI::QuestEvent::notify(mType, count, static_cast<int32_t>(mParam));
}

void Quest::refreshMedalsQuest() {
    if (mReward.isCollected() || !isMedalKind(mType))
        return;
    const uint32_t sum = _refreshMedalsQuest();
    if (sum != mCounter)
        gameAPI::QuestEvent::notify(mType, sum, static_cast<int32_t>(mParam));
}

uint32_t Quest::_refreshMedalsQuest() const {
    // have_rare_medal asks tier 1 (rare) and each next kind one tier more.
    const uint32_t minTier = index(mType) - index(Type::HaveRareMedal) + 1;
    uint32_t sum = 0;
    for (const auto& medal : PlayerProfile::getInventory().getMedalsIf(
             [minTier](const auto& medal) { return static_cast<uint32_t>(medal->getTier()) >= minTier; }))
        sum = gameAPI::saturating::add(sum, medal->getCount());
    return sum;
}

proto_vantor::QuestAggregatorType toProto(Quest::AggregatorType type) {
    return static_cast<proto_vantor::QuestAggregatorType>(
        VANTOR_ENUM_TO_PROTO(AggregatorType, type, Quest::AggregatorType::Num));
}

} // namespace quests::api
