#include "sources/Features/Quests/Api/QuestsLogic.h"

#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/quests.pb.h"
#include "sources/Context/Protocol/Proto/rewards.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/VideoAds/Logics/RewardedLogics.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <array>

namespace quests::api {
namespace quests_logic {

using QuestType = gameAPI::QuestEvent::Type;
using FeatureType = gameAPI::Feature::Type;

std::unique_ptr<QuestsLogic> gTestLogic;

// The quest event of each spent resource type; Num where none counts.
QuestType spendQuest(int resourceType) {
    switch (resourceType) {
    case 0:
        return QuestType::SpendGold;
    case 1:
        return QuestType::SpendMoney;
    case 2:
        return QuestType::SpendSteel;
    case 3:
        return QuestType::SpendOil;
    case 5:
        return QuestType::SpendUnitExp;
    case 11:
        return QuestType::UseRareDogTags;
    default:
        return QuestType::Num;
    }
}

struct LevelUpRow {
    int minTier;
    unsigned minLevel;
    QuestType quest;
};

constexpr LevelUpRow kLevelUpRows[] = {
    {1, 60, QuestType::LevelUpRareUnitTo60},      {3, 60, QuestType::LevelUpEpicUnitTo60},
    {5, 60, QuestType::LevelUpLegendaryUnitTo60}, {1, 100, QuestType::LevelUpRareUnitTo100},
    {3, 100, QuestType::LevelUpEpicUnitTo100},    {5, 100, QuestType::LevelUpLegendaryUnitTo100},
};

bool isFeatureUnlocked(FeatureType type) {
    const gameAPI::Feature* feature = gameAPI::context::getFeatureByType(type);
    return feature && feature->isUnlockConditionMet();
}

bool isIn(QuestType type, QuestType first, QuestType last) {
    return static_cast<uint32_t>(type) >= static_cast<uint32_t>(first) &&
           static_cast<uint32_t>(type) <= static_cast<uint32_t>(last);
}

// Faction indices: 0 USSR, 1 America, 2 United Kingdom, 3 Germany.
bool hasFactionMission(QuestType type) {
    const auto* campaign = campaign_faction::api::CampaignFactionFacts::get();
    if (!campaign)
        return false;
    std::array<uint32_t, 4> factions{0, 3, 1, 2};
    size_t count = 4;
    switch (type) {
    case QuestType::CompleteMissionInFactionCampaignUssr:
        factions[0] = 0, count = 1;
        break;
    case QuestType::CompleteMissionInFactionCampaignGermany:
        factions[0] = 3, count = 1;
        break;
    case QuestType::CompleteMissionInFactionCampaignAmerica:
        factions[0] = 1, count = 1;
        break;
    case QuestType::CompleteMissionInFactionCampaignUnitedKingdom:
        factions[0] = 2, count = 1;
        break;
    default:
        break;
    }
    for (size_t i = 0; i < count; ++i)
        if (campaign->getAvailableMissionsCount(factions[i]) > 0)
            return true;
    return false;
}

bool periodicEventRunning() {
    const periodic_event::api::PeriodicEvent* event = periodic_event::api::PeriodicEvent::get();
    return event && !event->isFinished();
}

bool singleArenaCanStart() {
    const single_arena::api::SingleArena* arena = single_arena::api::SingleArena::get();
    return arena && (arena->canStartBattle(1) || arena->canStartBattle(2));
}

} // namespace quests_logic

using namespace quests_logic;

QuestsLogic* QuestsLogic::get() {
    if (auto* logic = dynamic_cast<QuestsLogic*>(gameAPI::context::getFeatureByType(kFeatureType)))
        return logic;
    return gTestLogic.get();
}

void QuestsLogic::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new QuestsLogic; } : nullptr);
}

QuestsLogic::QuestsLogic()
    : mDailyQuests(*this, AggregatorType::Daily), mWeeklyQuests(*this, AggregatorType::Weekly),
      mBootcampQuests(*this), mDailyLoginQuests(*this), mStoryQuests(*this) {
    regEvent<game_event::Id::ResourcesSpent>([this](const int* spent) { _onResourcesSpent(spent); });
    regEvent<game_event::Id::CampaignStageFinished>([this] { _markAsOutOfDate(); });
    regEvent<game_event::Id::CommanderLevelUp>([this](unsigned) { refreshUnitsQuests(); });
}

QuestsLogic::~QuestsLogic() = default;

bool QuestsLogic::_load(const proto_vantor::OwnerEnterResponse& response) {
    _loadQuests(response.quests(), response.vip_safes());
    return true;
}

bool QuestsLogic::_partialUpdate(const proto_vantor::PartialUpdateResponse& response) {
    if (&response == &proto_vantor::PartialUpdateResponse::default_instance() || !response.has_quests())
        return false;
    _loadQuests(response.quests(), response.vip_safes());
    return true;
}

void QuestsLogic::_loadQuests(
    const proto_vantor::Quests& quests,
    const google::protobuf::RepeatedPtrField<proto_vantor::rewards::VipSafe>& safes) {
    if (&quests == &proto_vantor::Quests::default_instance())
        return;
    if (quests.has_daily_quests())
        mDailyQuests.load(quests.daily_quests(), safes);
    if (quests.has_weekly_quests())
        mWeeklyQuests.load(quests.weekly_quests(), safes);
    if (quests.has_campaign_quests())
        mCampaignQuests.load(quests.campaign_quests(), safes);
    if (quests.has_bootcamp_quests())
        mBootcampQuests.load(quests.bootcamp_quests());
    if (quests.has_daily_login_quests())
        mDailyLoginQuests.load(quests.daily_login_quests());
    if (quests.has_story_quests())
        mStoryQuests.load(quests.story_quests());
}

void QuestsLogic::_onContextLoadFinished() {
    for (BaseQuestsLogic* list : std::initializer_list<BaseQuestsLogic*>{
             &mDailyQuests, &mWeeklyQuests, &mCampaignQuests, &mDailyLoginQuests, &mStoryQuests})
        list->refreshQuests();
}

const BaseQuestsLogic* QuestsLogic::getList(AggregatorType kind) const {
    switch (kind) {
    case AggregatorType::Daily:
        return &mDailyQuests;
    case AggregatorType::Weekly:
        return &mWeeklyQuests;
    case AggregatorType::Campaign:
        return &mCampaignQuests;
    case AggregatorType::DailyLogin:
        return &mDailyLoginQuests;
    case AggregatorType::Story:
        return &mStoryQuests;
    default:
        return nullptr;
    }
}

BaseQuestsLogic* QuestsLogic::_listOfSafeBox(unsigned index) {
    return index < kSafeBoxCount ? const_cast<BaseQuestsLogic*>(getList(static_cast<AggregatorType>(index)))
                                 : nullptr;
}

rewards_logic::api::SafeBox* QuestsLogic::getSafeBox(unsigned index) const {
    return index < kSafeBoxCount ? getList(static_cast<AggregatorType>(index))->getSafeBox() : nullptr;
}

void QuestsLogic::setSafeBox(unsigned index, std::unique_ptr<rewards_logic::api::SafeBox> box) {
    if (BaseQuestsLogic* list = _listOfSafeBox(index))
        list->setSafeBox(std::move(box));
}

bool QuestsLogic::isQuestTypeAvailable(gameAPI::QuestEvent::Type type, bool strict) {
    switch (type) {
    case QuestType::WinFirstBossInEvent:
    case QuestType::WinThirdBossInEvent:
    case QuestType::WinEventBattle:
    case QuestType::WinInEventWithoutLoss:
        return isFeatureUnlocked(FeatureType::PeriodicEvent) && (!strict || periodicEventRunning());
    case QuestType::BeginSecondCampaignBattle:
    case QuestType::CompleteMissionInSecondCampaign:
        return isFeatureUnlocked(FeatureType::CampaignSecond);
    case QuestType::BeginIdleQuest:
        return isFeatureUnlocked(FeatureType::IdleQuests);
    case QuestType::BeginSingleArena:
    case QuestType::TakePlaceInSingleArena:
        return isFeatureUnlocked(FeatureType::SingleArena);
    case QuestType::WinRatingArenaBattle:
        return isFeatureUnlocked(FeatureType::RatingArena) &&
               (!strict || PlayerProfile::getResources().hasEnoughOf({gameAPI::resource::Type(62), 1}));
    case QuestType::WinSingleArenaBattle:
        return isFeatureUnlocked(FeatureType::SingleArena) && (!strict || singleArenaCanStart());
    case QuestType::ViewAdVideo:
    case QuestType::CompleteAnyAdQuest: {
        const video_ads::api::AdQuestsLogic* ads = video_ads::api::AdQuestsLogic::get();
        return ads && ads->hasServices();
    }
    default:
        if (isIn(type, QuestType::WinMissionsInFactionCampaign,
                 QuestType::CompleteMissionInFactionCampaignUnitedKingdom))
            return isFeatureUnlocked(FeatureType::CampaignFaction) && (!strict || hasFactionMission(type));
        return true;
    }
}

void QuestsLogic::_onResourcesSpent(const int* spent) {
    if (!spent)
        return;
    const QuestType quest = spendQuest(*spent);
    if (quest == QuestType::Num)
        return;
    const auto& info = *reinterpret_cast<const PlayerProfile::SpendInfo*>(spent);
    const auto amount = static_cast<uint32_t>(std::min<uint64_t>(info.amount, UINT32_MAX));
    gameAPI::QuestEvent::notify(quest, amount, 0);
}

void QuestsLogic::refreshUnitsQuests() {
    for (BaseQuestsLogic* list : std::initializer_list<BaseQuestsLogic*>{
             &mDailyQuests, &mWeeklyQuests, &mCampaignQuests, &mDailyLoginQuests, &mStoryQuests}) {
        // A recount sends quest events that reach every list meanwhile.
        std::vector<Quest*> quests;
        for (const auto& quest : list->getAllQuests())
            quests.push_back(quest.get());
        for (Quest* quest : quests)
            quest->refreshUnitsQuest();
    }
}

void QuestsLogic::refreshMedalsQuests() {
    for (BaseQuestsLogic* list : std::initializer_list<BaseQuestsLogic*>{
             &mDailyQuests, &mWeeklyQuests, &mCampaignQuests, &mDailyLoginQuests, &mStoryQuests}) {
        std::vector<Quest*> quests;
        for (const auto& quest : list->getAllQuests())
            quests.push_back(quest.get());
        for (Quest* quest : quests)
            quest->refreshMedalsQuest();
    }
}

void QuestsLogic::onUnitLevelUp(unsigned level, int tier) {
    for (const LevelUpRow& row : kLevelUpRows) {
        if (tier < row.minTier || level < row.minLevel)
            continue;
        uint32_t count = 0;
        for (const auto& unit : PlayerProfile::getUnitsInventory().getUnits())
            count +=
                unit && static_cast<int>(unit->getTier()) >= row.minTier && unit->getLevel() >= row.minLevel;
        gameAPI::QuestEvent::notify(row.quest, count, 0);
    }
    refreshUnitsQuests();
}

void QuestsLogic::onMedalUpgraded() {
    gameAPI::QuestEvent::notify(QuestType::UpgradeMedal, 1, 0);
    refreshMedalsQuests();
}

void QuestsLogic::onMedalTierUpgraded() {
    gameAPI::QuestEvent::notify(QuestType::UpgradeMedalTier, 1, 0);
    refreshMedalsQuests();
}

bool QuestsLogic::armTimer(const char* tag, TimerCallback callback, float interval) {
    return _createTimer(tag, std::move(callback), false, interval);
}

bool QuestsLogic::armTimestampTimer(const char* tag, int64_t timestamp, TimerCallback callback) {
    return _createTimestampTimer(tag, timestamp, std::move(callback));
}

void QuestsLogic::disarmTimer(const char* tag) {
    _removeTimer(tag);
}

QuestsLogic* QuestsLogic::testing::create() {
    gTestLogic = std::make_unique<QuestsLogic>();
    return gTestLogic.get();
}

void QuestsLogic::testing::remove() {
    gTestLogic.reset();
}

} // namespace quests::api
