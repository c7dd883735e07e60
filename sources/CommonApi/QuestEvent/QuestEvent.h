// The game's bus of quest events: features tell what the player did (a type,
// a value and an extra number), the quest logics that registered hear it in
// registration order. Also the quest-event kinds with their names, the
// helpers that send the events of summons and received items, the icon of a
// kind and where a quest of a kind leads. Main thread only; listeners stay
// their owners' and unregister before they go.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Units/Unit.h"

#include <cstdint>
#include <string>

// (enumerator, name) of every kind in value order; the name is the key of the
// quest configs, icons and texts.
#define VANTOR_QUEST_EVENT_TYPES(X)                                                                          \
    X(CompleteAnyDailyQuest, "complete_any_daily_quest")                                                     \
    X(UpgradeEquipment, "upgrade_equipment")                                                                 \
    X(BeginIdleQuest, "begin_idle_quest")                                                                    \
    X(CollectResources, "collect_resources")                                                                 \
    X(LevelUpUnit, "level_up_unit")                                                                          \
    X(BeginSecondCampaignBattle, "begin_second_campaign_battle")                                             \
    X(SummonUnit, "summon_unit")                                                                             \
    X(BeginCampaignBattle, "begin_campaign_battle")                                                          \
    X(CompleteAnyWeeklyQuest, "complete_any_weekly_quest")                                                   \
    X(WinFirstBossInEvent, "win_first_boss_in_event")                                                        \
    X(BuyEquipInMainShop, "buy_equip_in_main_shop")                                                          \
    X(BuyItemInEventShop, "buy_item_in_event_shop")                                                          \
    X(WinThirdBossInEvent, "win_third_boss_in_event")                                                        \
    X(UpgradeUnitTier, "upgrade_unit_tier")                                                                  \
    X(CompleteStage, "complete_stage")                                                                       \
    X(CompleteMission, "complete_mission")                                                                   \
    X(CompleteMissionInSecondCampaign, "complete_mission_in_second_campaign")                                \
    X(SummonRareUnit, "summon_rare_unit")                                                                    \
    X(SummonEpicUnit, "summon_epic_unit")                                                                    \
    X(SummonLegendaryUnit, "summon_legendary_unit")                                                          \
    X(MaxUnitLevel, "max_unit_level")                                                                        \
    X(LootedMoney, "looted_money")                                                                           \
    X(UpgradeBuilding, "upgrade_building")                                                                   \
    X(LootedUnitExp, "looted_unit_exp")                                                                      \
    X(LootedSteel, "looted_steel")                                                                           \
    X(LootedOil, "looted_oil")                                                                               \
    X(CompleteAnyQuest, "complete_any_quest")                                                                \
    X(UpgradeEquipmentForGrade, "upgrade_equipment_for_grade")                                               \
    X(WinEventBattle, "win_event_battle")                                                                    \
    X(CollectFastRewards, "collect_fast_rewards")                                                            \
    X(FireUnit, "fire_unit")                                                                                 \
    X(BuyItemInAnyShop, "buy_item_in_any_shop")                                                              \
    X(DailyLogin, "daily_login")                                                                             \
    X(AccountLevelUp, "account_level_up")                                                                    \
    X(UpgradeHeadquarters, "upgrade_headquarters")                                                           \
    X(UpgradeHeadquartersToLevel, "upgrade_headquarters_to_level")                                           \
    X(UpgradeSteelWarehouseToLevel, "upgrade_steel_warehouse_to_level")                                      \
    X(UpgradeAirportToLevel, "upgrade_airport_to_level")                                                     \
    X(UpgradeShootingRangeToLevel, "upgrade_shooting_range_to_level")                                        \
    X(UpgradeShopToLevel, "upgrade_shop_to_level")                                                           \
    X(UpgradeOilPumpToLevel, "upgrade_oil_pump_to_level")                                                    \
    X(LevelUpRareUnitTo60, "level_up_rare_unit_to_60")                                                       \
    X(LevelUpEpicUnitTo60, "level_up_epic_unit_to_60")                                                       \
    X(LevelUpLegendaryUnitTo60, "level_up_legendary_unit_to_60")                                             \
    X(LevelUpRareUnitTo100, "level_up_rare_unit_to_100")                                                     \
    X(LevelUpEpicUnitTo100, "level_up_epic_unit_to_100")                                                     \
    X(LevelUpLegendaryUnitTo100, "level_up_legendary_unit_to_100")                                           \
    X(StartGeneratingEquipment, "start_generating_equipment")                                                \
    X(WinBattlesUseOnlyUssr, "win_battles_use_only_ussr")                                                    \
    X(WinBattlesUseOnlyAmerica, "win_battles_use_only_america")                                              \
    X(WinBattlesUseOnlyUnitedKingdom, "win_battles_use_only_united_kingdom")                                 \
    X(WinBattlesUseOnlyGermany, "win_battles_use_only_germany")                                              \
    X(SpendMoney, "spend_money")                                                                             \
    X(SpendUnitExp, "spend_unit_exp")                                                                        \
    X(LootedPlayerExp, "looted_player_exp")                                                                  \
    X(SpendOil, "spend_oil")                                                                                 \
    X(SpendSteel, "spend_steel")                                                                             \
    X(SpendGold, "spend_gold")                                                                               \
    X(WinInEventWithoutLoss, "win_in_event_without_loss")                                                    \
    X(KillInfantry, "kill_infantry")                                                                         \
    X(KillArtillery, "kill_artillery")                                                                       \
    X(KillTank, "kill_tank")                                                                                 \
    X(KillUssr, "kill_ussr")                                                                                 \
    X(KillAmerica, "kill_america")                                                                           \
    X(KillUnitedKingdom, "kill_united_kingdom")                                                              \
    X(KillGermany, "kill_germany")                                                                           \
    X(WinSpies, "win_spies")                                                                                 \
    X(CollectActivityReward, "collect_activity_reward")                                                      \
    X(CollectFreeInPremium, "collect_free_in_premium")                                                       \
    X(UseRareDogTags, "use_rare_dog_tags")                                                                   \
    X(BeginSingleArena, "begin_single_arena")                                                                \
    X(TakePlaceInSingleArena, "take_place_in_single_arena")                                                  \
    X(SummonUnitUssr, "summon_unit_ussr")                                                                    \
    X(SummonUnitAmerica, "summon_unit_america")                                                              \
    X(SummonUnitUnitedKingdom, "summon_unit_united_kingdom")                                                 \
    X(SummonUnitGermany, "summon_unit_germany")                                                              \
    X(GetEquipment, "get_equipment")                                                                         \
    X(WinMissionsInFactionCampaign, "win_missions_in_faction_campaign")                                      \
    X(CompleteMissionInFactionCampaignUssr, "complete_mission_in_faction_campaign_ussr")                     \
    X(CompleteMissionInFactionCampaignGermany, "complete_mission_in_faction_campaign_germany")               \
    X(CompleteMissionInFactionCampaignAmerica, "complete_mission_in_faction_campaign_america")               \
    X(CompleteMissionInFactionCampaignUnitedKingdom, "complete_mission_in_faction_campaign_united_kingdom")  \
    X(WinRatingArenaBattle, "win_rating_arena_battle")                                                       \
    X(WinSingleArenaBattle, "win_single_arena_battle")                                                       \
    X(SummonCommander, "summon_commander")                                                                   \
    X(SummonUssrCommander, "summon_ussr_commander")                                                          \
    X(SummonGermanyCommander, "summon_germany_commander")                                                    \
    X(SummonAmericaCommander, "summon_america_commander")                                                    \
    X(SummonUnitedKingdomCommander, "summon_united_kingdom_commander")                                       \
    X(Have1CommanderWithLevel, "have_1_commander_with_level")                                                \
    X(Have2CommandersWithLevel, "have_2_commanders_with_level")                                              \
    X(Have3CommandersWithLevel, "have_3_commanders_with_level")                                              \
    X(Have4CommandersWithLevel, "have_4_commanders_with_level")                                              \
    X(UpgradeCommanderTier, "upgrade_commander_tier")                                                        \
    X(Have1UnitWithLevel, "have_1_unit_with_level")                                                          \
    X(Have2UnitsWithLevel, "have_2_units_with_level")                                                        \
    X(Have3UnitsWithLevel, "have_3_units_with_level")                                                        \
    X(Have4UnitsWithLevel, "have_4_units_with_level")                                                        \
    X(Have5UnitsWithLevel, "have_5_units_with_level")                                                        \
    X(Have6UnitsWithLevel, "have_6_units_with_level")                                                        \
    X(Have7UnitsWithLevel, "have_7_units_with_level")                                                        \
    X(UseEquipment, "use_equipment")                                                                         \
    X(ModifyEquipment, "modify_equipment")                                                                   \
    X(UseMedal, "use_medal")                                                                                 \
    X(UpgradeMedal, "upgrade_medal")                                                                         \
    X(HaveRareMedal, "have_rare_medal")                                                                      \
    X(HaveRarePlusMedal, "have_rare_plus_medal")                                                             \
    X(HaveEpicMedal, "have_epic_medal")                                                                      \
    X(HaveEpicPlusMedal, "have_epic_plus_medal")                                                             \
    X(HaveLegendaryMedal, "have_legendary_medal")                                                            \
    X(HaveLegendaryPlusMedal, "have_legendary_plus_medal")                                                   \
    X(HaveHeroicMedal, "have_heroic_medal")                                                                  \
    X(HaveHeroicPlusMedal, "have_heroic_plus_medal")                                                         \
    X(UnlockWarBaseBuildPlace, "unlock_war_base_build_place")                                                \
    X(BuildSteelWarehouse, "build_steel_warehouse")                                                          \
    X(BuildAirport, "build_airport")                                                                         \
    X(BuildShootingRange, "build_shooting_range")                                                            \
    X(BuildOilPump, "build_oil_pump")                                                                        \
    X(BuildArsenal, "build_arsenal")                                                                         \
    X(BuildResearchCenter, "build_research_center")                                                          \
    X(BuildMilitaryAcademy, "build_military_academy")                                                        \
    X(UpgradeArsenalToLevel, "upgrade_arsenal_to_level")                                                     \
    X(UpgradeResearchCenterToLevel, "upgrade_research_center_to_level")                                      \
    X(UpgradeMilitaryAcademyToLevel, "upgrade_military_academy_to_level")                                    \
    X(UpgradeScoutingHqToLevel, "upgrade_scouting_hq_to_level")                                              \
    X(BeginFactionCampaignBattle, "begin_faction_campaign_battle")                                           \
    X(BeginRatingArenaBattle, "begin_rating_arena_battle")                                                   \
    X(UpgradeResearchesToLevel1, "upgrade_researches_to_level_1")                                            \
    X(UpgradeResearchesToLevel2, "upgrade_researches_to_level_2")                                            \
    X(UpgradeResearchesToLevel3, "upgrade_researches_to_level_3")                                            \
    X(UpgradeResearchesToLevel4, "upgrade_researches_to_level_4")                                            \
    X(UpgradeResearchesToLevel5, "upgrade_researches_to_level_5")                                            \
    X(UpgradeResearchesToLevel6, "upgrade_researches_to_level_6")                                            \
    X(UpgradeResearchesToLevel7, "upgrade_researches_to_level_7")                                            \
    X(UpgradeResearchesToLevel8, "upgrade_researches_to_level_8")                                            \
    X(UpgradeResearchesToLevel9, "upgrade_researches_to_level_9")                                            \
    X(UpgradeResearchesToLevel10, "upgrade_researches_to_level_10")                                          \
    X(CollectTopRatingRewards, "collect_top_rating_rewards")                                                 \
    X(ReachRatingArenaLeaguePoints, "reach_rating_arena_league_points")                                      \
    X(ViewAdVideo, "view_ad_video")                                                                          \
    X(CompleteAnyAdQuest, "complete_any_ad_quest")                                                           \
    X(BuildSteelPlant, "build_steel_plant")                                                                  \
    X(UpgradeSteelPlantToLevel, "upgrade_steel_plant_to_level")                                              \
    X(CompleteMissionStory, "complete_mission_story")                                                        \
    X(CompleteMissionInFactionCampaign, "complete_mission_in_faction_campaign")                              \
    X(UpgradeCommanderLevel, "upgrade_commander_level")                                                      \
    X(SummonRareCommander, "summon_rare_commander")                                                          \
    X(SummonEpicCommander, "summon_epic_commander")                                                          \
    X(UpgradeMedalTier, "upgrade_medal_tier")                                                                \
    X(GetMedal, "get_medal")                                                                                 \
    X(GetBlueprint, "get_blueprint")                                                                         \
    X(GetEmblem, "get_emblem")

namespace gameAPI {

class QuestEvent {
public:
    // 152 kinds from 0; Num (152) is invalid. The protocol's QuestType is one
    // higher, 0 being "not set".
    enum class Type : uint32_t {
#define VANTOR_QUEST_EVENT_ENUMERATOR(enumerator, name) enumerator,
        VANTOR_QUEST_EVENT_TYPES(VANTOR_QUEST_EVENT_ENUMERATOR)
#undef VANTOR_QUEST_EVENT_ENUMERATOR
            Num,
    };

    class Listener {
    public:
        virtual void onQuestEvent(Type type, uint32_t value, int32_t extra) = 0;

    protected:
        ~Listener() = default;
    };

    // Where a quest leads in the quests UI: a target kind (76 is nowhere),
    // its argument and an extra number.
    struct Target {
        uint32_t target = 76;
        uint32_t argument = 0;
        uint32_t extra = 0;

        bool operator==(const Target&) const = default;
    };
    static constexpr uint32_t kNoTarget = 76;

    // A null or already registered listener is reported and not added.
    static void addListener(Listener* listener);
    // Keeps the order of the others; a null listener is reported.
    static void removeListener(Listener* listener);
    // Every listener registered when the call starts, in order; one removed
    // by an earlier listener during the call is not called.
    static void notify(Type type, uint32_t value, int32_t extra);

    static void notifyUnitsSummoned(Unit::Name name, uint32_t rarity, uint32_t count);
    static void notifyUnitSummonCount(uint32_t count);
    static void notifyCommandersSummoned(Commander::Name name, uint32_t rarity, uint32_t count);
    static void notifyCommanderSummonCount(uint32_t count);
    static void notifyEquipmentReceived(uint32_t count);
    static void notifyMedalReceived(uint32_t count);
    // A faction blueprint sends 150, a faction emblem 151, each with value 1.
    static void notifyResourceReceived(const ResourceInfo& info);
    static void notifyResourcesReceived(const Resources& resources);

    // The name; empty after a report for an invalid type.
    static const char* typeToString(Type type);
    // Num after a report for an unknown or null text.
    static Type typeFromString(const char* text);
    // Protocol value - 1 when below 152; Num after a report otherwise.
    static Type typeFromProto(int protoValue);

    // The first icon of the "quests" config's "icons" whose list names the
    // type; "quest" when none does.
    static std::string getIconName(Type type);
    // With `process`, the targets of the quests in progress.
    static Target getQuestTarget(Type type, bool process);
};

} // namespace gameAPI
