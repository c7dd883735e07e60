// The possibility checker's rows by group: each group's file sets the
// conditions of its rows in the table, over the readers shared here.
#pragma once

#include "sources/CommonApi/Resources/resource.h"

#include <array>
#include <cstdint>
#include <memory>

namespace gameAPI {
class Feature;
class Unit;
} // namespace gameAPI

namespace notifications_logic::api::possibility_rows {

using Resource = gameAPI::resource::Type;
using UnitPtr = std::shared_ptr<gameAPI::Unit>;

// The possibilities' names, as the rows read them.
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

using Condition = bool (*)(uint32_t argument);
using Table = std::array<Condition, kCount>;

uint64_t owned(Resource type);
uint64_t owned(int type);
bool hasConfig(int index);
int configInt(int index, const char* key, int fallback);
// The feature's condition holds and the player has not looked at its
// current data.
bool isUnlockedAndNew(const gameAPI::Feature* feature);

void setWarBaseRows(Table& rows);
void setCampaignRows(Table& rows);
void setGearRows(Table& rows);
void setArenaRows(Table& rows);
void setQuestRows(Table& rows);
void setVideoAdRows(Table& rows);
void setEventRows(Table& rows);
void setSummonRows(Table& rows);
void setShopRows(Table& rows);

} // namespace notifications_logic::api::possibility_rows
