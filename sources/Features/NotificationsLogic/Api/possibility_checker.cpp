// Sections: the possibilities' names; small readers of the profile, configs
// and saves; the conditions by feature; the table from possibility to
// condition; check.
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonApi/Summon/BaseSummonLogic.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "sources/Features/ActivityReward/Api/ActivityReward.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Features/CampaignSecond/Api/CampaignSecond.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/EquipLogic/Api/EquipLogic.h"
#include "sources/Features/EquipLogic/Api/Logics/EquipSummonLogic.h"
#include "sources/Features/IdleQuests/Api/IdleQuestsLogic.h"
#include "sources/Features/Mail/Api/MailLogic.h"
#include "sources/Features/MedalLogic/Api/Logics/MedalJournal.h"
#include "sources/Features/MedalLogic/Api/Logics/MedalSummonLogic.h"
#include "sources/Features/MedalLogic/Api/MedalLogic.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/PlayerInfo/Api/InviteFriendsLogic.h"
#include "sources/Features/PushNotificationsLogic/Api/PushNotificationsLogic.h"
#include "sources/Features/Quests/Api/BattlePass.h"
#include "sources/Features/Quests/Api/GoldBattlePass.h"
#include "sources/Features/Quests/Api/OilBattlePass.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Quests/Api/VipBattlePass.h"
#include "sources/Features/ResourcesLogic/Api/ResourcesLogic.h"
#include "sources/Features/ScientistsLogic/Api/ScientistsJournal.h"
#include "sources/Features/ScientistsLogic/Api/ScientistsLogic.h"
#include "sources/Features/Shop/Api/Logics/ShopBySoft.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffersTab.h"
#include "sources/Features/Shop/Api/Logics/ShopProfitOffersLogic.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"
#include "sources/Features/Spies/Api/Spies.h"
#include "sources/Features/SummonEvent/Api/SummonEvent.h"
#include "sources/Features/Supply/Api/Supply.h"
#include "sources/Features/Tops/Api/Tops.h"
#include "sources/Features/TournamentsLogic/Api/BeginnersTournamentsLogic.h"
#include "sources/Features/TournamentsLogic/Api/ChampionsTournamentsLogic.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitSummonLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/VideoAds/Logics/RewardedLogics.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Features/WarBase/Api/Logics/BuildersLogic.h"
#include "sources/Features/WarBase/Api/Logics/DisableAdsLogic.h"
#include "sources/Features/WarBase/Api/Logics/FastRewardsLogic.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace notifications_logic::api::possibility_checker {
namespace {

using Resource = gameAPI::resource::Type;
using FeatureType = gameAPI::Feature::Type;

// ---- The possibilities' names, as the table below reads them.
enum Possibility : uint32_t {
    FastReward = 0,
    SupplyReady = 1,
    ActivityRewardReady = 2,
    FoldersAvailable = 3,
    FoldersSeveral = 4,
    FactionFoldersAvailable = 5,
    FactionFoldersSeveral = 6,
    UnitFreeSummon = 7,
    CampaignSecondCountryStart = 8,
    SpiesActive = 9,
    CampaignSecondAvailable = 10,
    PeriodicEventNew = 11,
    PeriodicEventRunning = 12,
    PeriodicEventAttention = 13,
    IdleQuestsReward = 14,
    IdleQuestsNew = 15,
    UnitGearImprovable = 16,
    AnyUnitGearImprovable = 17,
    EquipImprovable = 18,
    UnitEquipImprovable = 19,
    TopUnitsEquipImprovable = 20,
    MedalImprovable = 21,
    UnitMedalsImprovable = 22,
    TopUnitsMedalsImprovable = 23,
    UnitRisable = 24,
    Inactive25 = 25,
    AnyUnitRisable = 26,
    UnitsAutoRise = 27,
    DailyLoginQuestsReward = 28,
    Inactive29 = 29,
    BootcampQuestsReward = 30,
    BootcampQuestsNew = 31,
    BattlePassReward = 32,
    OilBattlePassReward = 34,
    VipBattlePassReward = 36,
    GoldBattlePassReward = 38,
    ShopOffersTabNew = 42,
    ShopRetentionOfferReady = 43,
    ProfitOffersNewDaily = 44,
    ProfitOffersFreeDaily = 47,
    ShopBySoftEquipUpgrade = 50,
    UnitRareDogTagsSummon = 51,
    UnitEpicDogTagsSummon = 52,
    SummonVolumesOwned = 53,
    EquipmentSetsOwned = 54,
    MedalSetsOwned = 55,
    FactionSetsOwned = 56,
    SummonEventReward = 40,
    SummonEventNew = 41,
    MailUnread = 57,
    VipRewardUncollected = 58,
    VipLevelRewardCollected = 59,
    UnitsJournalReward = 60,
    UnitsJournalEntryReward = 61,
    CommandersJournalReward = 62,
    CommandersJournalEntryReward = 63,
    MedalJournalReward = 64,
    MedalJournalEntryReward = 65,
    ScientistsJournalReward = 66,
    ScientistsJournalEntryReward = 67,
    QuestsReward = 68,
    RestartingQuestsReward = 69,
    RestartingQuestsSecondReward = 70,
    CampaignQuestsReward = 71,
    AdQuestAvailable = 72,
    AdQuestReady = 73,
    SingleArenaAttention = 89,
    BeginnersTournamentAttention = 90,
    BeginnersTournamentNew = 91,
    ChampionsTournamentAttention = 92,
    ChampionsTournamentNew = 93,
    SingleArenaTournamentActive = 94,
    ActivityEventNew = 95,
    ActivityEventSummonNew = 103,
    AdditionalBuilderOfferNew = 74,
    AdditionalBuilderState2 = 75,
    DisableAdsOffer = 76,
    TopsAnyReward = 77,
    TopsReward = 78,
    PushPermissionRequest = 79,
    ProgressOffersAvailable = 80,
    ProgressOfferRewardAll = 81,
    ProgressOfferRewardNewAll = 82,
    Forgotten101 = 101,
    Forgotten102 = 102,
    RatingArenaTokens = 107,
    RatingArenaHistoryNew = 108,
    RatingArenaRatingsNew = 109,
    AllianceRatingsNew = 110,
    AlliancePlaceChanged = 111,
    RatingArenaPlaceChanged = 112,
    ResearchNewAny = 113,
    ResearchNew = 114,
    CampaignFactionNew = 106,
    CommanderRisable = 120,
    AnyCommanderRisable = 121,
    CommandersAutoRise = 122,
    CommanderSummonAffordable = 115,
    CommanderRareDogTagsSummon = 123,
    CommanderEpicDogTagsSummon = 124,
    EquipSummonAffordable = 125,
    MedalSummonAffordable = 130,
    ResourcesSummonAffordable = 135,
    Inactive140 = 140,
    CampaignFactionItem = 141,
    CampaignFactionOperationItem = 143,
    MilitaryOperationsAvailable = 142,
    StoryQuestsReward = 144,
    StoryQuestsReminder = 145,
    AdSetReady = 146,
    BattleHelpReward = 147,
    InviteFriendsNew = 148,
    InviteFriendsReward = 149,
    ResourcesLogicFlag = 150,
    CampaignNextDifficulty = 151,
    SuggestedUnits = 152,
    SuggestedCommanders = 153,
    kCount = 154,
};

// Units of these levels and below are skipped by the gear rows.
constexpr uint32_t kGearMinLevel = 1;
constexpr uint32_t kUpgradeMinLevel = 10;
// How many of the strongest units rows 20 and 23 look at, and the configs
// that may say otherwise.
constexpr int kTopUnitsCount = 7;
constexpr int kEquipmentConfig = 57;
constexpr int kMedalsConfig = 62;

// The soft shop's equipment is compared with what the strongest of these
// units wear.
constexpr size_t kShopCompareUnits = 15;
constexpr uint32_t kShopCompareMinLevel = 2;
constexpr auto kShopCompareMinTier = gameAPI::Unit::Tier::Epic;

// check's id -1, none, as the conditions get it.
constexpr uint32_t kNoObject = UINT32_MAX;

// The tops the tops feature keeps; 19 names any of them.
constexpr uint32_t kTopsCount = 19;
// The researches' key parts that mean "all" to the research query, and the
// config of the researches: without it there is no research to be new.
constexpr uint32_t kAnyResearchKey = 6328;
constexpr int kResearchesConfig = 64;

// ---- Small readers.

uint64_t owned(Resource type) {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    return profile ? profile->getResourceAmount(type) : 0;
}

uint64_t owned(int type) {
    return owned(static_cast<Resource>(type));
}

// At least one of any resource of the closed ranges.
bool ownsAnyOf(std::initializer_list<std::pair<int, int>> ranges) {
    for (const auto& [first, last] : ranges)
        for (int type = first; type <= last; ++type)
            if (owned(type) >= 1)
                return true;
    return false;
}

bool hasConfig(int index) {
    return config::getNum() > index && config::get(index) != nullptr;
}

int configInt(int index, const char* key, int fallback) {
    if (!hasConfig(index))
        return fallback;
    return plist::Elem(config::get(index)).getElem(key).getInt(fallback);
}

// The dog tags of `type` reach the count config `index` asks for a summon.
bool ownsDogTagsForSummon(Resource type, int index) {
    return owned(type) >= static_cast<uint64_t>(configInt(index, "dog_tags_count_for_summon", 60));
}

// A value the rating arena saves under its node, readable without it.
int64_t ratingArenaSaved(const char* name, int64_t fallback) {
    return gameAPI::FeatureSavedData(FeatureType::RatingArena).get(name).getInt64(fallback);
}

// The place the rating shows against the one saved when it was last seen:
// never seen, or a real place that differs.
bool placeChanged(const char* savedName, uint32_t place) {
    const int64_t saved = ratingArenaSaved(savedName, -1);
    return saved == -1 || (place != 0 && saved != int64_t(place));
}

// ---- Conditions by feature.

bool fastRewardLeft(uint32_t) {
    const war_base::api::FastRewardsLogic* logic = war_base::api::FastRewardsLogic::get();
    return logic && logic->hasClaimsLeft();
}

bool supplyReady(uint32_t) {
    const supply::api::Supply* supply = supply::api::Supply::get();
    return supply && supply->canCollectCurrentReward();
}

bool activityRewardReady(uint32_t) {
    const supply::api::Supply* supply = supply::api::Supply::get();
    if (supply && supply->hasUncollectedRewards())
        return false;
    const activity_reward::api::ActivityReward* reward = activity_reward::api::ActivityReward::get();
    if (!reward)
        return false;
    const int current = reward->getCurrentItemIndex();
    return current >= 0 && reward->canCollectReward(current, false);
}

// The feature's condition holds and the player has not looked at its
// current data.
bool isUnlockedAndNew(const gameAPI::Feature* feature) {
    return feature && feature->isUnlockConditionMet() && !feature->isUpdateSeen();
}

bool campaignSecondCountryStart(uint32_t) {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return campaign && campaign->getCurrentCountry() == 2 && campaign->getCurrentMissionIndex() == 0;
}

// Nothing of the second campaign is passed yet and it is open.
bool campaignSecondAvailable(uint32_t) {
    const campaign_second::api::CampaignSecond* campaign = campaign_second::api::CampaignSecond::get();
    if (!campaign || campaign->getNextMissions().empty())
        return false;
    return campaign->getNextMissions().front().number <= 1 && campaign->isUnlockConditionMet();
}

// An operation of the faction campaign is completed and not yet collected.
bool militaryOperationsAvailable(uint32_t) {
    using Operations = campaign_faction::api::CampaignFactionMilitaryOperations;
    const Operations* operations = Operations::get();
    if (!operations)
        return false;
    for (uint32_t type = 0; type < Operations::kMaxOperations; ++type)
        if (operations->canCollect(Operations::Type(type)))
            return true;
    return false;
}

bool campaignNextDifficulty(uint32_t) {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return campaign && campaign->canGoToNextDifficulty();
}

bool periodicEventRunning(uint32_t) {
    const periodic_event::api::PeriodicEvent* event = periodic_event::api::PeriodicEvent::get();
    return event && event->isMissionInProgress();
}

// A mission runs, or the one before the last unlocked is still open today.
bool periodicEventAttention(uint32_t argument) {
    const periodic_event::api::PeriodicEvent* event = periodic_event::api::PeriodicEvent::get();
    return event && (periodicEventRunning(argument) || event->hasOpenPreviousMission());
}

bool spiesActive(uint32_t) {
    const spies::api::Spies* spies = spies::api::Spies::get();
    if (!spies)
        return false;
    const auto& all = spies->getSpies();
    return std::any_of(all.begin(), all.end(),
                       [](const auto& spy) { return !spy->isDefeated() && spy->getSecondsLeft() > 0; });
}

bool idleQuestsReward(uint32_t) {
    const idle_quests::api::IdleQuestsLogic* quests = idle_quests::api::IdleQuestsLogic::get();
    return quests && quests->hasCompletedQuests();
}

bool unitRisable(uint32_t uid) {
    const units_logic::api::UnitsLogic* logic = units_logic::api::UnitsLogic::get();
    if (!logic || !PlayerProfile::getInstance())
        return false;
    if (!PlayerProfile::getUnitsInventory().getUnit(uid)) {
        TOLMAR_SOFT_ASSERT(!"Invalid unit for check!");
        return false;
    }
    return logic->getRisingLogic().getRiseState(uid) != 0;
}

bool anyUnitRisable(uint32_t) {
    const units_logic::api::UnitsLogic* logic = units_logic::api::UnitsLogic::get();
    if (!logic || !PlayerProfile::getInstance())
        return false;
    for (const gameAPI::UnitsInventory::UnitPtr& unit : PlayerProfile::getUnitsInventory().getUnits())
        if (logic->getRisingLogic().getRiseState(unit->getUID()) != 0)
            return true;
    return false;
}

bool unitsAutoRise(uint32_t) {
    const units_logic::api::UnitsLogic* logic = units_logic::api::UnitsLogic::get();
    return logic && !logic->getRisingLogic().getAutoRiseInfos().empty();
}

bool commanderRisable(uint32_t uid) {
    const commanders_logic::api::CommanderRisingLogic* rising =
        commanders_logic::api::getCommanderRisingLogic();
    if (!rising || !PlayerProfile::getInstance())
        return false;
    if (!PlayerProfile::getCommander(uid, false)) {
        TOLMAR_SOFT_ASSERT(!"Invalid commander for check!");
        return false;
    }
    return rising->isRisable(uid, true);
}

bool anyCommanderRisable(uint32_t) {
    const commanders_logic::api::CommanderRisingLogic* rising =
        commanders_logic::api::getCommanderRisingLogic();
    if (!rising || !PlayerProfile::getInstance())
        return false;
    for (const auto& commander : PlayerProfile::getCommandersInventory()->getCommanders())
        if (rising->isRisable(commander->getUID(), true))
            return true;
    return false;
}

bool commandersAutoRise(uint32_t) {
    const commanders_logic::api::CommanderRisingLogic* rising =
        commanders_logic::api::getCommanderRisingLogic();
    return rising && !rising->getAutoRiseList().empty();
}

// ---- Units' equipment and medals.

using UnitPtr = std::shared_ptr<gameAPI::Unit>;

// The unit of the uid when its level is above `minLevel`.
UnitPtr unitAbove(uint32_t uid, uint32_t minLevel) {
    if (!PlayerProfile::getInstance())
        return nullptr;
    UnitPtr unit = PlayerProfile::getUnitsInventory().getUnit(uid);
    return unit && unit->getLevel() > minLevel ? unit : nullptr;
}

bool unitGearImprovable(uint32_t uid) {
    const units_logic::api::UnitsLogic* logic = units_logic::api::UnitsLogic::get();
    return logic && unitAbove(uid, kGearMinLevel) &&
           (!logic->isBestEquipped(uid) || !logic->isBestMedalsPutOn(uid));
}

bool anyUnitGearImprovable(uint32_t) {
    if (!PlayerProfile::getInstance())
        return false;
    const auto& units = PlayerProfile::getUnitsInventory().getUnits();
    return std::any_of(units.begin(), units.end(),
                       [](const UnitPtr& unit) { return unitGearImprovable(unit->getUID()); });
}

// A next step exists and its grade, its tier or its emblem modification can
// be paid now.
bool equipImprovable(const gameAPI::Equip& equip) {
    const equip_logic::api::EquipLogic* logic = equip_logic::api::EquipLogic::get();
    return logic && logic->canBeUpgraded(equip) &&
           (logic->canAffordNextGrade(equip) || logic->canAffordNextTier(equip) ||
            logic->canModify(equip.getUID()));
}

bool medalImprovable(const gameAPI::Medal& medal) {
    const medal_logic::api::MedalLogic* logic = medal_logic::api::MedalLogic::get();
    return logic && (logic->canAffordNextGrade(medal) || logic->canAffordNextTier(medal));
}

// The piece of the uid, worn by a unit the upgrade rows count.
template <class Piece> bool wornByUpgradableUnit(const std::shared_ptr<Piece>& piece) {
    if (!piece || piece->getOnUnitId() == 0)
        return false;
    const UnitPtr wearer = PlayerProfile::getUnit(piece->getOnUnitId(), true);
    return wearer && wearer->getLevel() > kUpgradeMinLevel;
}

bool equipUidImprovable(uint32_t uid) {
    if (!PlayerProfile::getInstance())
        return false;
    const std::shared_ptr<gameAPI::Equip> equip = PlayerProfile::getInventory().getEquip(uid);
    return wornByUpgradableUnit(equip) && equipImprovable(*equip);
}

bool medalUidImprovable(uint32_t uid) {
    if (!PlayerProfile::getInstance())
        return false;
    const std::shared_ptr<gameAPI::Medal> medal = PlayerProfile::getInventory().getMedal(uid);
    return wornByUpgradableUnit(medal) && medalImprovable(*medal);
}

bool unitEquipImprovable(uint32_t uid) {
    const UnitPtr unit = unitAbove(uid, kUpgradeMinLevel);
    if (!unit)
        return false;
    for (int slot = 0; slot < int(gameAPI::Unit::EquipSlot::Num); ++slot)
        if (const auto equip = unit->getEquip(gameAPI::Unit::EquipSlot(slot));
            equip && equipImprovable(*equip))
            return true;
    return false;
}

bool unitMedalsImprovable(uint32_t uid) {
    const UnitPtr unit = unitAbove(uid, kUpgradeMinLevel);
    if (!unit)
        return false;
    for (int slot = 0; slot < int(gameAPI::Unit::MedalSlot::Num); ++slot)
        if (const auto medal = unit->getMedal(gameAPI::Unit::MedalSlot(slot));
            medal && medalImprovable(*medal))
            return true;
    return false;
}

// One of the configured number of strongest units satisfies `unitCondition`.
template <bool (*unitCondition)(uint32_t), int countConfig> bool topUnitsCondition(uint32_t) {
    if (!PlayerProfile::getInstance())
        return false;
    const int count = [] {
        // The configs may leave the count to its default.
        const config::OptionalKeys optional;
        return configInt(countConfig, "hud_notif_heroes_count", kTopUnitsCount);
    }();
    const std::vector<uint32_t> strongest =
        PlayerProfile::getUnitsInventory().getStrongestUnitUids(static_cast<uint32_t>(std::max(count, 0)));
    return std::any_of(strongest.begin(), strongest.end(), unitCondition);
}

// The inventories' lists of what is worth levelling up now, as their cards'
// markers show them.
bool suggestedUnits(uint32_t) {
    return PlayerProfile::getInstance() &&
           !PlayerProfile::getUnitsInventory().getUnitsToLevelUp(true).empty();
}

bool suggestedCommanders(uint32_t) {
    if (!PlayerProfile::getInstance())
        return false;
    const std::shared_ptr<gameAPI::CommandersInventory> commanders = PlayerProfile::getCommandersInventory();
    return commanders && !commanders->getCommandersToLevelUp(true).empty();
}

bool mailUnread(uint32_t) {
    const mail::api::MailLogic* mail = mail::api::MailLogic::get();
    if (!mail)
        return false;
    const auto& mails = mail->getMails();
    return std::any_of(mails.begin(), mails.end(), [](const auto& one) { return !one->isRead(); });
}

// The level's reward has items and was collected; rewards start at level 1.
bool vipLevelRewardCollected(uint32_t level) {
    const vip::api::Vip* vip = vip::api::Vip::get();
    return vip && level >= 1 && !vip->getLevelReward(level).isEmpty() && vip->isLevelRewardCollected(level);
}

bool vipRewardUncollected(uint32_t) {
    const vip::api::Vip* vip = vip::api::Vip::get();
    if (!vip)
        return false;
    for (uint32_t level = vip->getLevel(); level >= 1; --level)
        if (!vipLevelRewardCollected(level))
            return true;
    return false;
}

// The reward flag of the top; kTopsCount stands for any of them.
bool topReward(uint32_t top) {
    if (!VANTOR_CHECK_ENUM(TopType, top, kTopsCount + 1))
        return false;
    const tops::api::Tops* tops = tops::api::Tops::get();
    return tops && tops->hasReward(static_cast<tops::api::Tops::TopType>(top));
}

bool anyTopReward(uint32_t) {
    return topReward(kTopsCount);
}

bool additionalBuilderOfferNew(uint32_t) {
    const war_base::api::BuildersLogic* builders = war_base::api::BuildersLogic::get();
    return builders && builders->getState() == war_base::api::BuildersLogic::Offered && !builders->isSeen();
}

bool additionalBuilderCollectable(uint32_t) {
    const war_base::api::BuildersLogic* builders = war_base::api::BuildersLogic::get();
    return builders && builders->getState() == war_base::api::BuildersLogic::Collectable;
}

bool disableAdsOffer(uint32_t) {
    const war_base::api::DisableAdsLogic* ads = war_base::api::getDisableAdsLogic();
    return ads && !ads->isSeen() && ads->isOfferActive();
}

bool pushPermissionRequest(uint32_t) {
    const auto* push = push_notifications_logic::api::PushNotificationsLogic::get();
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return push && push->canRequestPermission() && !push->isSettingsSeen() && campaign &&
           campaign->isMissionReached(gameAPI::Country(2), 1);
}

const alliances::api::Alliances* ownAlliances() {
    const alliances::api::Alliances* alliances = alliances::api::Alliances::get();
    return alliances && alliances->hasAlliance() ? alliances : nullptr;
}

// ---- Arenas and tournaments.

// The feature when its unlock condition is met.
template <class Arena> Arena* unlocked(Arena* arena) {
    return arena && arena->isUnlockConditionMet() ? arena : nullptr;
}

bool singleArenaAttention(uint32_t) {
    using State = single_arena::api::SingleArenaTournament::SingleArenaState;
    single_arena::api::SingleArena* arena = unlocked(single_arena::api::SingleArena::get());
    return arena && (arena->getArenaTournament().getState() == State::Finished ||
                     arena->getLeague().canClaimSeasonReward());
}

bool singleArenaTournamentActive(uint32_t) {
    const single_arena::api::SingleArena* arena = unlocked(single_arena::api::SingleArena::get());
    return arena && arena->getArenaTournament().isTournamentActive();
}

bool ratingArenaTokens(uint32_t) {
    rating_arena::api::RatingArena* arena = unlocked(rating_arena::api::RatingArena::get());
    return arena && arena->canShowNotification();
}

bool ratingArenaHistoryNew(uint32_t) {
    rating_arena::api::RatingArena* arena = unlocked(rating_arena::api::RatingArena::get());
    return arena && arena->getHistoryLogic().hasNewDefenceLogs();
}

bool ratingArenaRatingsNew(uint32_t) {
    rating_arena::api::RatingArena* arena = rating_arena::api::RatingArena::get();
    return arena && arena->getLeagueLogic().getSeasonEnd() != ratingArenaSaved("rating_arena_timestamp", 0);
}

// A running tournament with its common prize, or with the pass bought its
// premium prize, still to take in its collection stage; else a reachable
// bonus prize.
bool beginnersTournamentAttention(uint32_t) {
    using Tournament = tournaments_logic::api::BeginnersTournamentsLogic;
    const Tournament* tournament = Tournament::get();
    if (!tournament || !tournament->isActive(true))
        return false;
    if (tournament->getStage() == Tournament::kRewardsCollection &&
        (!tournament->isCommonRewardCollected() ||
         (tournament->isPassPurchased() && !tournament->isPremiumRewardCollected())))
        return true;
    return tournament->canCollectBonusPrize();
}

bool beginnersTournamentNew(uint32_t) {
    const auto* tournament = tournaments_logic::api::BeginnersTournamentsLogic::get();
    return tournament && tournament->isActive(true) && !tournament->isTournamentNumberSeen();
}

// Between its end and its collection deadline a prize still to take; else
// a reachable bonus.
bool championsTournamentAttention(uint32_t) {
    const auto* tournament = tournaments_logic::api::ChampionsTournamentsLogic::get();
    if (!tournament || !tournament->isActive(false))
        return false;
    const bool collecting =
        tournament->getSecondsToEnd() == 0 && tournament->getSecondsToCollectDeadline() > 0;
    if (collecting && (!tournament->isRewardDone(false) ||
                       (tournament->isPassPurchased() && !tournament->isRewardDone(true))))
        return true;
    return tournament->canCollectBonusPrize();
}

bool championsTournamentNew(uint32_t) {
    const auto* tournament = tournaments_logic::api::ChampionsTournamentsLogic::get();
    return tournament && tournament->isActive(false) && !tournament->isStartTimestampSeen();
}

bool allianceRatingsNew(uint32_t) {
    rating_arena::api::RatingArena* arena = rating_arena::api::RatingArena::get();
    return ownAlliances() && arena &&
           arena->getLeagueLogic().getSeasonEnd() != ratingArenaSaved("alliances_war_timestamp", 0);
}

bool alliancePlaceChanged(uint32_t) {
    const alliances::api::Alliances* alliances = ownAlliances();
    return alliances && placeChanged("alliances_war_place", alliances->getOwnAlliance()->getRatingPlace());
}

bool ratingArenaPlaceChanged(uint32_t) {
    rating_arena::api::RatingArena* arena = rating_arena::api::RatingArena::get();
    return placeChanged("rating_arena_place", arena ? arena->getRatingLogic().getPlace() : 0);
}

bool researchNew(uint32_t key) {
    if (!PlayerProfile::getInstance() || !hasConfig(kResearchesConfig))
        return false;
    const ResearchKey parts = splitResearchKey(key);
    return PlayerProfile::getParameterResearches().hasNewAvailableLevels(
        static_cast<gameAPI::Unit::Faction>(parts.category),
        static_cast<gameAPI::Unit::Attribute>(parts.item), static_cast<gameAPI::Unit::Type>(parts.group));
}

bool researchNewAny(uint32_t) {
    return researchNew(kAnyResearchKey);
}

// A pass answers only while active; its news is its seen flag.
template <auto getPass> bool battlePassReward(uint32_t) {
    const battle_pass::api::BattlePass* pass = getPass();
    return pass && pass->isActive() && pass->hasRewardsToCollect();
}

template <auto getPass> bool battlePassNew(uint32_t) {
    const battle_pass::api::BattlePass* pass = getPass();
    return pass && pass->isActive() && !pass->isUpdateSeen();
}

bool dailyLoginQuestsReward(uint32_t) {
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get();
    return quests && quests->getDailyLoginQuests().isActive() &&
           quests->getDailyLoginQuests().hasRewardToCollect();
}

const quests::api::BootcampQuestsLogic* runningBootcamp() {
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get();
    return quests && quests->getBootcampQuests().isActive() ? &quests->getBootcampQuests() : nullptr;
}

bool bootcampQuestsReward(uint32_t) {
    const quests::api::BootcampQuestsLogic* bootcamp = runningBootcamp();
    return bootcamp && bootcamp->hasRewardToCollect();
}

bool bootcampQuestsNew(uint32_t) {
    const quests::api::BootcampQuestsLogic* bootcamp = runningBootcamp();
    return bootcamp && !bootcamp->isSeen();
}

// The quest lists rows 68 to 73 ask.
quests::api::BaseQuestsLogic* dailyQuests() {
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get();
    return quests ? &quests->getDailyQuests() : nullptr;
}
quests::api::BaseQuestsLogic* weeklyQuests() {
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get();
    return quests ? &quests->getWeeklyQuests() : nullptr;
}
quests::api::BaseQuestsLogic* campaignQuests() {
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get();
    return quests ? &quests->getCampaignQuests() : nullptr;
}
using QuestListGetter = quests::api::BaseQuestsLogic* (*)();

// A closed safe box that can open answers at once; an opened one pays the
// VIP rewards straight away, so an uncollected one counts too.
template <QuestListGetter getList> bool questListReward(uint32_t) {
    const quests::api::BaseQuestsLogic* list = getList();
    if (!list)
        return false;
    bool vipCounts = false;
    if (const rewards_logic::api::SafeBox* box = list->getSafeBox()) {
        if (!box->isOpened() && box->canOpen())
            return true;
        vipCounts = box->isOpened();
    }
    for (quests::api::Quest* quest : list->getQuests(quests::api::BaseQuestsLogic::kFilterNone, false))
        if (quest->isFinished() &&
            (!quest->getReward().isCollected() || (vipCounts && !quest->getRewardVip().isCollected())))
            return true;
    return false;
}

bool anyQuestListReward(uint32_t argument) {
    return questListReward<&dailyQuests>(argument) || questListReward<&weeklyQuests>(argument) ||
           questListReward<&campaignQuests>(argument);
}

// An unfinished ad-video quest of the daily list whose video (its counter)
// the ad quests logic can show now.
bool adQuestAvailable(uint32_t) {
    const video_ads::api::AdQuestsLogic* ads = video_ads::api::AdQuestsLogic::get();
    const quests::api::BaseQuestsLogic* list = dailyQuests();
    if (!ads || !list)
        return false;
    const auto& quests = list->getAllQuests();
    return std::any_of(quests.begin(), quests.end(), [ads](const auto& quest) {
        return quest->getType() == gameAPI::QuestEvent::Type::ViewAdVideo && !quest->isFinished() &&
               ads->canShow(static_cast<int>(quest->getCounter()));
    });
}

bool adQuestReady(uint32_t argument) {
    const video_ads::api::AdQuestsLogic* ads = video_ads::api::AdQuestsLogic::get();
    return adQuestAvailable(argument) && ads->isMarkerDue();
}

// A free unit summon is left and no summon video is offered in its place.
bool unitFreeSummon(uint32_t) {
    gameAPI::BaseSummonLogic* summon = units_logic::api::getUnitSummonLogic();
    if (!summon || summon->getSummonFree().getAvailableCount() == 0)
        return false;
    video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get();
    return !ads || !ads->getSummonUnitLogic().canShow();
}

// The ad set runs and a milestone video can show, or its main prize waits.
bool adSetReady(uint32_t) {
    const video_ads::api::AdSetLogic* adSet = video_ads::api::AdSetLogic::get();
    return adSet && adSet->isEnabled() &&
           ((!adSet->isClosedToPayer() && adSet->canShowMilestoneAd(nullptr)) ||
            adSet->canCollectMainPrize());
}

bool storyQuestsReward(uint32_t) {
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get();
    return quests && quests->getStoryQuests().hasRewardToCollect();
}

bool storyQuestsReminder(uint32_t argument) {
    return !storyQuestsReward(argument) && quests::api::StoryQuestsLogic::isTasksButtonMarkShown();
}

bool battleHelpReward(uint32_t) {
    const tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
    return tutorial && tutorial->isCompleted() && tutorial->getCanBattleHelpReward();
}

const summon_event::api::SummonEvent* activeSummonEvent() {
    const summon_event::api::SummonEvent* event = summon_event::api::SummonEvent::get();
    return event && event->isActive() ? event : nullptr;
}

bool summonEventReward(uint32_t) {
    const summon_event::api::SummonEvent* event = activeSummonEvent();
    return event && event->hasRewardToCollect();
}

bool summonEventNew(uint32_t) {
    const summon_event::api::SummonEvent* event = activeSummonEvent();
    return event && !event->isUpdateSeen();
}

// Some opened entry of the journal has its reward uncollected.
template <auto getJournal> bool journalReward(uint32_t) {
    const auto* journal = getJournal();
    return journal && journal->hasRewardToCollect();
}

// The entry `name` names is opened and its reward uncollected.
template <auto getJournal, class Name> bool journalEntryReward(uint32_t name) {
    const auto* journal = getJournal();
    return journal && journal->isOpened(Name(name)) && !journal->isCollected(Name(name));
}

// The two activity events; rows 95 to 100 ask the first, 103 to 105 the
// summon one.
activity_event::api::ActivityEvent* activityEvent() {
    return activity_event::api::ActivityEvent::get();
}
activity_event::api::ActivityEvent* activityEventSummon() {
    return activity_event::api::ActivityEventSummon::get();
}
using ActivityEventGetter = activity_event::api::ActivityEvent* (*)();

// What each activity event row asks of a running event, in the rows' order.
enum class EventAsk {
    New,
    CheckpointReward,
    RatingsReward,
    QuestsReward,
    DailyQuestsReward,
    WeeklyQuestsReward
};

template <ActivityEventGetter getEvent, EventAsk ask> bool activityEventCondition(uint32_t) {
    using Aggregator = activity_event::api::ActivityEventQuests::AggregatorType;
    activity_event::api::ActivityEvent* event = getEvent();
    if (!event || !event->isRunning())
        return false;
    switch (ask) {
    case EventAsk::New:
        return !event->isUpdateSeen();
    case EventAsk::CheckpointReward:
        return event->hasRewardToCollect();
    case EventAsk::RatingsReward:
        return event->getRatings().canCollectReward();
    case EventAsk::QuestsReward:
        return event->getQuests().hasQuestsToCollect(Aggregator::Num);
    case EventAsk::DailyQuestsReward:
        return event->getQuests().hasQuestsToCollect(Aggregator::Daily);
    case EventAsk::WeeklyQuestsReward:
        return event->getQuests().hasQuestsToCollect(Aggregator::Weekly);
    }
    return false;
}

// The summon logics whose prices and free summons rows 115 to 139 ask.
gameAPI::BaseSummonLogic* commanderSummon() {
    return commanders_logic::api::getCommanderSummonLogic();
}
gameAPI::BaseSummonLogic* equipSummon() {
    return equip_logic::api::getEquipSummonLogic();
}
gameAPI::BaseSummonLogic* medalSummon() {
    return medal_logic::api::getMedalSummonLogic();
}
gameAPI::BaseSummonLogic* resourcesSummon() {
    return resources_logic::api::ResourcesLogic::get();
}
using SummonLogicGetter = gameAPI::BaseSummonLogic* (*)();

// The player owns `times` the price; an empty price is affordable.
bool affords(gameAPI::Resources price, uint32_t times) {
    if (!PlayerProfile::getInstance())
        return false;
    price.multiply(times);
    return PlayerProfile::getResources().hasEnough(price, true);
}

// What each of a summon logic's five rows asks, in the rows' order: a
// single summon paid in the kind's own resource or in its faction resource,
// once or twice, and a free summon.
enum class SummonAsk { Affordable, AffordableTwice, FactionAffordable, FactionAffordableTwice, Free };
constexpr SummonAsk kSummonAsks[] = {SummonAsk::Affordable, SummonAsk::AffordableTwice,
                                     SummonAsk::FactionAffordable, SummonAsk::FactionAffordableTwice,
                                     SummonAsk::Free};

template <SummonLogicGetter getLogic, SummonAsk ask> bool summonCondition(uint32_t) {
    using PackSize = gameAPI::BaseSummonLogic::PackSize;
    gameAPI::BaseSummonLogic* logic = getLogic();
    if (!logic)
        return false;
    switch (ask) {
    case SummonAsk::Affordable:
    case SummonAsk::AffordableTwice:
        return affords(logic->getPrice(true, PackSize::One), ask == SummonAsk::Affordable ? 1 : 2);
    case SummonAsk::FactionAffordable:
    case SummonAsk::FactionAffordableTwice:
        return affords(logic->getFactionSummonPrice(PackSize::One),
                       ask == SummonAsk::FactionAffordable ? 1 : 2);
    case SummonAsk::Free:
        return logic->getSummonFree().getAvailableCount() > 0;
    }
    return false;
}

// ---- The shop's offers.

// Without a tab (a marker of the whole shop) every tab counts.
bool shopOffersTabNew(uint32_t tab) {
    shop::api::ShopOffersLogic* offers = shop::api::ShopOffersLogic::get();
    return offers && offers->hasUnseenOffers(tab == kNoObject ? shop::api::ShopOffersTab::UID_INVALID : tab);
}

using ProfitShop = shop::api::ShopProfitOffersLogic::ShopType;
constexpr ProfitShop kProfitShops[] = {ProfitShop::Daily, ProfitShop::Weekly, ProfitShop::Monthly};

template <ProfitShop shop> bool profitOffersNew(uint32_t) {
    const shop::api::ShopProfitOffersLogic* offers = shop::api::ShopProfitOffersLogic::get();
    return offers && offers->hasUnseenOffers(shop);
}

template <ProfitShop shop> bool profitOffersFree(uint32_t) {
    const shop::api::ShopProfitOffersLogic* offers = shop::api::ShopProfitOffersLogic::get();
    return offers && offers->hasFreeOffer(shop);
}

// The first equipment the soft-shop slot (shop type << 16 | slot index)
// sells is stronger than what one of the strongest eligible units wears in
// its slot; an empty slot is no comparison.
bool shopBySoftEquipCanMakeAnyUnitBetter(uint32_t packedSlot) {
    const shop::api::ShopBySoft* shops = shop::api::ShopBySoft::get();
    if (!shops || !PlayerProfile::getInstance())
        return false;
    const gameAPI::Reward& goods = shops->getSlotReward(shop::api::ShopBySoft::ShopType(packedSlot >> 16),
                                                        static_cast<int>(packedSlot & 0xFFFF));
    const auto& items = goods.getItems();
    const auto good = std::find_if(items.begin(), items.end(), [](const gameAPI::RewardItem& item) {
        return item.getType() == gameAPI::RewardItem::Type::Equipment;
    });
    if (good == items.end())
        return false;
    const uint32_t power = good->getEquip().getPower(0.0f);
    if (power == 0)
        return false;

    std::vector<UnitPtr> units = PlayerProfile::getUnitsInventory().getUnitsIf([](const UnitPtr& unit) {
        return unit->getLevel() >= kShopCompareMinLevel && unit->getTier() >= kShopCompareMinTier;
    });
    std::map<uint32_t, uint32_t> powers;
    for (const UnitPtr& unit : units)
        powers.emplace(unit->getUID(), unit->getPower());
    std::stable_sort(units.begin(), units.end(), [&powers](const UnitPtr& a, const UnitPtr& b) {
        return powers.at(a->getUID()) > powers.at(b->getUID());
    });
    units.resize(std::min(units.size(), kShopCompareUnits));
    return std::any_of(units.begin(), units.end(), [&](const UnitPtr& unit) {
        const uint32_t worn = unit->getEquipUid(good->getEquip().slot);
        if (worn == 0)
            return false;
        const std::shared_ptr<gameAPI::Equip> equip = PlayerProfile::getEquip(worn);
        return equip && equip->getPower(0.0f) < power;
    });
}

using ProgressShop = shop::api::ShopProgressOffersLogic::ShopType;

// A pack not bought whose sale still runs.
bool progressOffersAvailable(uint32_t) {
    const shop::api::ShopProgressOffersLogic* offers = shop::api::ShopProgressOffersLogic::get();
    if (!offers)
        return false;
    for (const ProgressShop shop : {ProgressShop::Campaign, ProgressShop::Hq, ProgressShop::Unit})
        if (!offers->isPurchased(shop) &&
            offers->getDiscountType(shop) != shop::api::ShopProgressOffersLogic::DiscountType::None)
            return true;
    return false;
}

// Num stands for all three packs.
template <ProgressShop shop> bool progressOfferReward(uint32_t) {
    const shop::api::ShopProgressOffersLogic* offers = shop::api::ShopProgressOffersLogic::get();
    return offers && offers->hasRewardToCollect(shop);
}

template <ProgressShop shop> bool progressOfferRewardNew(uint32_t) {
    const shop::api::ShopProgressOffersLogic* offers = shop::api::ShopProgressOffersLogic::get();
    return offers && offers->hasNewReachedReward(shop);
}

bool resourcesLogicFlag(uint32_t) {
    const resources_logic::api::ResourcesLogic* logic = resources_logic::api::ResourcesLogic::get();
    return logic && logic->hasNewBadges();
}

bool never(uint32_t) {
    return false;
}

bool forgotten(uint32_t) {
    TOLMAR_SOFT_ASSERT(!"Forgotten possibility!");
    return false;
}

// ---- The table: every possibility's condition.
using Condition = bool (*)(uint32_t argument);

// The rows of an activity event from `first` on, one per ask.
template <ActivityEventGetter getEvent, EventAsk... asks>
constexpr void setActivityEventRows(std::array<Condition, kCount>& rows, Possibility first) {
    uint32_t row = first;
    ((rows[row++] = &activityEventCondition<getEvent, asks>), ...);
}

// The reward and news rows of one battle pass from `first` on.
template <auto getPass>
constexpr void setBattlePassRows(std::array<Condition, kCount>& rows, Possibility first) {
    rows[first] = &battlePassReward<getPass>;
    rows[first + 1] = &battlePassNew<getPass>;
}

// The news and free-offer rows of the three profit shops.
constexpr void setProfitOffersRows(std::array<Condition, kCount>& rows) {
    rows[ProfitOffersNewDaily] = &profitOffersNew<kProfitShops[0]>;
    rows[ProfitOffersNewDaily + 1] = &profitOffersNew<kProfitShops[1]>;
    rows[ProfitOffersNewDaily + 2] = &profitOffersNew<kProfitShops[2]>;
    rows[ProfitOffersFreeDaily] = &profitOffersFree<kProfitShops[0]>;
    rows[ProfitOffersFreeDaily + 1] = &profitOffersFree<kProfitShops[1]>;
    rows[ProfitOffersFreeDaily + 2] = &profitOffersFree<kProfitShops[2]>;
}

// The reward and new-reward rows of the packs together and of each pack,
// in pairs from 81 on.
constexpr void setProgressOfferRows(std::array<Condition, kCount>& rows) {
    rows[ProgressOfferRewardAll] = &progressOfferReward<ProgressShop::Num>;
    rows[ProgressOfferRewardNewAll] = &progressOfferRewardNew<ProgressShop::Num>;
    rows[ProgressOfferRewardAll + 2] = &progressOfferReward<ProgressShop::Campaign>;
    rows[ProgressOfferRewardNewAll + 2] = &progressOfferRewardNew<ProgressShop::Campaign>;
    rows[ProgressOfferRewardAll + 4] = &progressOfferReward<ProgressShop::Hq>;
    rows[ProgressOfferRewardNewAll + 4] = &progressOfferRewardNew<ProgressShop::Hq>;
    rows[ProgressOfferRewardAll + 6] = &progressOfferReward<ProgressShop::Unit>;
    rows[ProgressOfferRewardNewAll + 6] = &progressOfferRewardNew<ProgressShop::Unit>;
}

// The five rows of one summon logic from `first` on.
template <SummonLogicGetter getLogic>
constexpr void setSummonRows(std::array<Condition, kCount>& rows, Possibility first) {
    rows[first] = &summonCondition<getLogic, kSummonAsks[0]>;
    rows[first + 1] = &summonCondition<getLogic, kSummonAsks[1]>;
    rows[first + 2] = &summonCondition<getLogic, kSummonAsks[2]>;
    rows[first + 3] = &summonCondition<getLogic, kSummonAsks[3]>;
    rows[first + 4] = &summonCondition<getLogic, kSummonAsks[4]>;
}

constexpr std::array<Condition, kCount> makeConditions() {
    std::array<Condition, kCount> rows{};
    rows[FastReward] = &fastRewardLeft;
    rows[SupplyReady] = &supplyReady;
    rows[ActivityRewardReady] = &activityRewardReady;
    rows[FoldersAvailable] = [](uint32_t) { return owned(Resource(6)) >= 1; };
    rows[FoldersSeveral] = [](uint32_t) { return owned(Resource(6)) > 1; };
    rows[FactionFoldersAvailable] = [](uint32_t) { return owned(Resource(7)) >= 1; };
    rows[FactionFoldersSeveral] = [](uint32_t) { return owned(Resource(7)) > 1; };
    rows[CampaignSecondCountryStart] = &campaignSecondCountryStart;
    rows[SpiesActive] = &spiesActive;
    rows[CampaignSecondAvailable] = &campaignSecondAvailable;
    rows[PeriodicEventNew] = [](uint32_t) {
        return isUnlockedAndNew(periodic_event::api::PeriodicEvent::get());
    };
    rows[PeriodicEventRunning] = &periodicEventRunning;
    rows[PeriodicEventAttention] = &periodicEventAttention;
    rows[IdleQuestsReward] = &idleQuestsReward;
    rows[IdleQuestsNew] = [](uint32_t) { return isUnlockedAndNew(idle_quests::api::IdleQuestsLogic::get()); };
    rows[CampaignFactionNew] = [](uint32_t) {
        return isUnlockedAndNew(campaign_faction::api::CampaignFaction::get());
    };
    rows[UnitGearImprovable] = &unitGearImprovable;
    rows[AnyUnitGearImprovable] = &anyUnitGearImprovable;
    rows[EquipImprovable] = &equipUidImprovable;
    rows[UnitEquipImprovable] = &unitEquipImprovable;
    rows[TopUnitsEquipImprovable] = &topUnitsCondition<&unitEquipImprovable, kEquipmentConfig>;
    rows[MedalImprovable] = &medalUidImprovable;
    rows[UnitMedalsImprovable] = &unitMedalsImprovable;
    rows[TopUnitsMedalsImprovable] = &topUnitsCondition<&unitMedalsImprovable, kMedalsConfig>;
    rows[UnitRisable] = &unitRisable;
    rows[AnyUnitRisable] = &anyUnitRisable;
    rows[UnitsAutoRise] = &unitsAutoRise;
    rows[DailyLoginQuestsReward] = &dailyLoginQuestsReward;
    rows[BootcampQuestsReward] = &bootcampQuestsReward;
    rows[BootcampQuestsNew] = &bootcampQuestsNew;
    setBattlePassRows<&battle_pass::api::BattlePass::get>(rows, BattlePassReward);
    setBattlePassRows<&battle_pass::api::OilBattlePass::get>(rows, OilBattlePassReward);
    setBattlePassRows<&battle_pass::api::VipBattlePass::get>(rows, VipBattlePassReward);
    setBattlePassRows<&battle_pass::api::GoldBattlePass::get>(rows, GoldBattlePassReward);
    rows[QuestsReward] = &anyQuestListReward;
    rows[RestartingQuestsReward] = &questListReward<&dailyQuests>;
    rows[RestartingQuestsSecondReward] = &questListReward<&weeklyQuests>;
    rows[CampaignQuestsReward] = &questListReward<&campaignQuests>;
    rows[AdQuestAvailable] = &adQuestAvailable;
    rows[AdQuestReady] = &adQuestReady;
    rows[UnitRareDogTagsSummon] = [](uint32_t) { return ownsDogTagsForSummon(Resource(11), 66); };
    rows[UnitEpicDogTagsSummon] = [](uint32_t) { return ownsDogTagsForSummon(Resource(12), 66); };
    rows[SummonVolumesOwned] = [](uint32_t) { return ownsAnyOf({{23, 23}, {202, 213}}); };
    rows[EquipmentSetsOwned] = [](uint32_t) { return ownsAnyOf({{29, 47}, {176, 185}}); };
    rows[MedalSetsOwned] = [](uint32_t) { return ownsAnyOf({{187, 197}, {51, 59}, {156, 157}}); };
    rows[FactionSetsOwned] = [](uint32_t) {
        return ownsAnyOf({{112, 120}, {172, 173}, {176, 186}, {121, 129}, {174, 175}});
    };
    rows[MailUnread] = &mailUnread;
    rows[SummonEventReward] = &summonEventReward;
    rows[SummonEventNew] = &summonEventNew;
    rows[UnitsJournalReward] = &journalReward<&units_logic::api::getUnitsJournal>;
    rows[UnitsJournalEntryReward] =
        &journalEntryReward<&units_logic::api::getUnitsJournal, gameAPI::Unit::Name>;
    rows[CommandersJournalReward] = &journalReward<&commanders_logic::api::getCommandersJournal>;
    rows[CommandersJournalEntryReward] =
        &journalEntryReward<&commanders_logic::api::getCommandersJournal, gameAPI::Commander::Name>;
    rows[MedalJournalReward] = &journalReward<&medal_logic::api::getMedalJournal>;
    rows[MedalJournalEntryReward] =
        &journalEntryReward<&medal_logic::api::getMedalJournal, gameAPI::Medal::Type>;
    rows[ScientistsJournalReward] = &journalReward<&scientists_logic::api::getScientistsJournal>;
    rows[ScientistsJournalEntryReward] =
        &journalEntryReward<&scientists_logic::api::getScientistsJournal, gameAPI::Scientist::Name>;
    rows[VipRewardUncollected] = &vipRewardUncollected;
    rows[VipLevelRewardCollected] = &vipLevelRewardCollected;
    rows[TopsAnyReward] = &anyTopReward;
    rows[TopsReward] = &topReward;
    rows[AdditionalBuilderOfferNew] = &additionalBuilderOfferNew;
    rows[AdditionalBuilderState2] = &additionalBuilderCollectable;
    rows[DisableAdsOffer] = &disableAdsOffer;
    rows[PushPermissionRequest] = &pushPermissionRequest;
    rows[ShopOffersTabNew] = &shopOffersTabNew;
    rows[ShopBySoftEquipUpgrade] = &shopBySoftEquipCanMakeAnyUnitBetter;
    setProfitOffersRows(rows);
    rows[ProgressOffersAvailable] = &progressOffersAvailable;
    setProgressOfferRows(rows);
    rows[Forgotten101] = &forgotten;
    rows[Forgotten102] = &forgotten;
    rows[SingleArenaAttention] = &singleArenaAttention;
    rows[SingleArenaTournamentActive] = &singleArenaTournamentActive;
    rows[BeginnersTournamentAttention] = &beginnersTournamentAttention;
    rows[BeginnersTournamentNew] = &beginnersTournamentNew;
    rows[ChampionsTournamentAttention] = &championsTournamentAttention;
    rows[ChampionsTournamentNew] = &championsTournamentNew;
    rows[RatingArenaTokens] = &ratingArenaTokens;
    rows[RatingArenaHistoryNew] = &ratingArenaHistoryNew;
    rows[RatingArenaRatingsNew] = &ratingArenaRatingsNew;
    rows[AllianceRatingsNew] = &allianceRatingsNew;
    rows[AlliancePlaceChanged] = &alliancePlaceChanged;
    rows[RatingArenaPlaceChanged] = &ratingArenaPlaceChanged;
    rows[ResearchNewAny] = &researchNewAny;
    rows[ResearchNew] = &researchNew;
    rows[CommanderRisable] = &commanderRisable;
    rows[AnyCommanderRisable] = &anyCommanderRisable;
    rows[CommandersAutoRise] = &commandersAutoRise;
    rows[CommanderRareDogTagsSummon] = [](uint32_t) { return ownsDogTagsForSummon(Resource(151), 17); };
    rows[CommanderEpicDogTagsSummon] = [](uint32_t) { return ownsDogTagsForSummon(Resource(152), 17); };
    rows[StoryQuestsReward] = &storyQuestsReward;
    rows[StoryQuestsReminder] = &storyQuestsReminder;
    rows[BattleHelpReward] = &battleHelpReward;
    rows[InviteFriendsNew] = [](uint32_t) {
        const player_info::api::InviteFriendsLogic* invites = player_info::api::InviteFriendsLogic::get();
        return invites && !invites->isUpdateSeen();
    };
    rows[InviteFriendsReward] = [](uint32_t) {
        const player_info::api::InviteFriendsLogic* invites = player_info::api::InviteFriendsLogic::get();
        return invites && invites->hasRewardToCollect();
    };
    rows[AdSetReady] = &adSetReady;
    rows[UnitFreeSummon] = &unitFreeSummon;
    setActivityEventRows<&activityEvent, EventAsk::New, EventAsk::CheckpointReward, EventAsk::RatingsReward,
                         EventAsk::QuestsReward, EventAsk::DailyQuestsReward, EventAsk::WeeklyQuestsReward>(
        rows, ActivityEventNew);
    setActivityEventRows<&activityEventSummon, EventAsk::New, EventAsk::CheckpointReward,
                         EventAsk::RatingsReward>(rows, ActivityEventSummonNew);
    setSummonRows<&commanderSummon>(rows, CommanderSummonAffordable);
    setSummonRows<&equipSummon>(rows, EquipSummonAffordable);
    setSummonRows<&medalSummon>(rows, MedalSummonAffordable);
    setSummonRows<&resourcesSummon>(rows, ResourcesSummonAffordable);
    rows[ResourcesLogicFlag] = &resourcesLogicFlag;
    rows[CampaignNextDifficulty] = &campaignNextDifficulty;
    rows[SuggestedUnits] = &suggestedUnits;
    rows[SuggestedCommanders] = &suggestedCommanders;
    rows[MilitaryOperationsAvailable] = &militaryOperationsAvailable;
    // Never active by their definition; 43's two definitions never meet.
    for (Possibility inactive : {Inactive25, Inactive29, ShopRetentionOfferReady, Inactive140,
                                 CampaignFactionItem, CampaignFactionOperationItem})
        rows[inactive] = &never;
    return rows;
}

constexpr std::array<Condition, kCount> kConditions = makeConditions();

constexpr bool everyRowHasACondition() {
    return std::all_of(kConditions.begin(), kConditions.end(), [](Condition condition) { return condition; });
}
static_assert(everyRowHasACondition(), "a possibility without a condition");

Answer& installedAnswer() {
    static Answer answer;
    return answer;
}

} // namespace

// Integer division: a single-precision product, evaluated in double, gives
// other parts (1100 would split into 1, 0, 100).
ResearchKey splitResearchKey(uint32_t key) {
    return {key / 1000, key % 1000 / 100, key % 100};
}

bool check(uint32_t possibility, int id) {
    if (const Answer& answer = installedAnswer())
        return answer(possibility, id);
    if (!VANTOR_CHECK_ENUM(notifications::Possibility, possibility, kCount))
        return false;
    return kConditions[possibility](static_cast<uint32_t>(id));
}

void setAnswer(Answer answer) {
    installedAnswer() = std::move(answer);
}

} // namespace notifications_logic::api::possibility_checker
