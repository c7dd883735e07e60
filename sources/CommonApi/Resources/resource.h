// The kinds of resources the player owns and spends (currencies, production,
// tokens, points, sets, emblems, summon volumes, badges), their names, groups
// and protocol numbers, and the gold price of time. Main thread (the price
// reads a remote config); plain values.
#pragma once

#include <google/protobuf/repeated_ptr_field.h>

#include <cstdint>
#include <utility>
#include <vector>

// (enumerator, name) of every kind in value order; the name is its config key.
#define VANTOR_RESOURCE_TYPES(X)                                                                             \
    X(Gold, "gold")                                                                                          \
    X(Money, "money")                                                                                        \
    X(Steel, "steel")                                                                                        \
    X(Oil, "oil")                                                                                            \
    X(UnitToken, "unit_token")                                                                               \
    X(UnitExp, "unit_exp")                                                                                   \
    X(Folders, "folders")                                                                                    \
    X(FactionFolders, "faction_folders")                                                                     \
    X(CommonUpgradeToken, "common_upgrade_token")                                                            \
    X(RareUpgradeToken, "rare_upgrade_token")                                                                \
    X(EventPoints, "event_points")                                                                           \
    X(RareDogTags, "rare_dog_tags")                                                                          \
    X(EpicDogTags, "epic_dog_tags")                                                                          \
    X(DogTagsBattlePassPoint, "dog_tags_battle_pass_point")                                                  \
    X(PlayerExp, "player_exp")                                                                               \
    X(Radio, "radio")                                                                                        \
    X(MoneyPerMinute, "money_per_minute")                                                                    \
    X(SteelPerMinute, "steel_per_minute")                                                                    \
    X(OilPerMinute, "oil_per_minute")                                                                        \
    X(UnitExpPerMinute, "unit_exp_per_minute")                                                               \
    X(PlayerExpPerMinute, "player_exp_per_minute")                                                           \
    X(VipPoints, "vip_points")                                                                               \
    X(OilBattlePassPoint, "oil_battle_pass_point")                                                           \
    X(EpicSummonVolume, "epic_summon_volume")                                                                \
    X(SingleArenaCurrency, "single_arena_currency")                                                          \
    X(CommonSingleArenaTicket, "common_single_arena_ticket")                                                 \
    X(GoldSingleArenaTicket, "gold_single_arena_ticket")                                                     \
    X(SingleArenaLeaguePoint, "single_arena_league_point")                                                   \
    X(SingleArenaPoint, "single_arena_point")                                                                \
    X(CrudeRandomEquipmentSet, "crude_random_equipment_set")                                                 \
    X(CommonRandomEquipmentSet, "common_random_equipment_set")                                               \
    X(RareRandomEquipmentSet, "rare_random_equipment_set")                                                   \
    X(RarePlusRandomEquipmentSet, "rare_plus_random_equipment_set")                                          \
    X(EpicRandomEquipmentSet, "epic_random_equipment_set")                                                   \
    X(EpicPlusRandomEquipmentSet, "epic_plus_random_equipment_set")                                          \
    X(LegendaryRandomEquipmentSet, "legendary_random_equipment_set")                                         \
    X(LegendaryPlusRandomEquipmentSet, "legendary_plus_random_equipment_set")                                \
    X(HeroicRandomEquipmentSet, "heroic_random_equipment_set")                                               \
    X(HeroicPlusRandomEquipmentSet, "heroic_plus_random_equipment_set")                                      \
    X(CommonEquipmentSet, "common_equipment_set")                                                            \
    X(RareEquipmentSet, "rare_equipment_set")                                                                \
    X(RarePlusEquipmentSet, "rare_plus_equipment_set")                                                       \
    X(EpicEquipmentSet, "epic_equipment_set")                                                                \
    X(EpicPlusEquipmentSet, "epic_plus_equipment_set")                                                       \
    X(LegendaryEquipmentSet, "legendary_equipment_set")                                                      \
    X(LegendaryPlusEquipmentSet, "legendary_plus_equipment_set")                                             \
    X(HeroicEquipmentSet, "heroic_equipment_set")                                                            \
    X(HeroicPlusEquipmentSet, "heroic_plus_equipment_set")                                                   \
    X(ActivityEventPoints, "activity_event_points")                                                          \
    X(FuelCan, "fuel_can")                                                                                   \
    X(Chevron, "chevron")                                                                                    \
    X(CommonRandomMedalSet, "common_random_medal_set")                                                       \
    X(RareRandomMedalSet, "rare_random_medal_set")                                                           \
    X(RarePlusRandomMedalSet, "rare_plus_random_medal_set")                                                  \
    X(EpicRandomMedalSet, "epic_random_medal_set")                                                           \
    X(EpicPlusRandomMedalSet, "epic_plus_random_medal_set")                                                  \
    X(LegendaryRandomMedalSet, "legendary_random_medal_set")                                                 \
    X(LegendaryPlusRandomMedalSet, "legendary_plus_random_medal_set")                                        \
    X(HeroicRandomMedalSet, "heroic_random_medal_set")                                                       \
    X(HeroicPlusRandomMedalSet, "heroic_plus_random_medal_set")                                              \
    X(RatingArenaCurrency, "rating_arena_currency")                                                          \
    X(RatingArenaLeaguePoint, "rating_arena_league_point")                                                   \
    X(RatingArenaAttackToken, "rating_arena_attack_token")                                                   \
    X(RatingArenaFirstPlaceBadge, "rating_arena_first_place_badge")                                          \
    X(BlueprintCommon, "blueprint_common")                                                                   \
    X(BlueprintRare, "blueprint_rare")                                                                       \
    X(BlueprintEpic, "blueprint_epic")                                                                       \
    X(RandomCommonFactionEmblem, "random_common_faction_emblem")                                             \
    X(RandomRareFactionEmblem, "random_rare_faction_emblem")                                                 \
    X(RandomRarePlusFactionEmblem, "random_rare_plus_faction_emblem")                                        \
    X(RandomEpicFactionEmblem, "random_epic_faction_emblem")                                                 \
    X(RandomEpicPlusFactionEmblem, "random_epic_plus_faction_emblem")                                        \
    X(RandomLegendaryFactionEmblem, "random_legendary_faction_emblem")                                       \
    X(RandomLegendaryPlusFactionEmblem, "random_legendary_plus_faction_emblem")                              \
    X(RandomHeroicFactionEmblem, "random_heroic_faction_emblem")                                             \
    X(RandomHeroicPlusFactionEmblem, "random_heroic_plus_faction_emblem")                                    \
    X(UssrCommonFactionEmblem, "ussr_common_faction_emblem")                                                 \
    X(UssrRareFactionEmblem, "ussr_rare_faction_emblem")                                                     \
    X(UssrRarePlusFactionEmblem, "ussr_rare_plus_faction_emblem")                                            \
    X(UssrEpicFactionEmblem, "ussr_epic_faction_emblem")                                                     \
    X(UssrEpicPlusFactionEmblem, "ussr_epic_plus_faction_emblem")                                            \
    X(UssrLegendaryFactionEmblem, "ussr_legendary_faction_emblem")                                           \
    X(UssrLegendaryPlusFactionEmblem, "ussr_legendary_plus_faction_emblem")                                  \
    X(UssrHeroicFactionEmblem, "ussr_heroic_faction_emblem")                                                 \
    X(UssrHeroicPlusFactionEmblem, "ussr_heroic_plus_faction_emblem")                                        \
    X(AmericaCommonFactionEmblem, "america_common_faction_emblem")                                           \
    X(AmericaRareFactionEmblem, "america_rare_faction_emblem")                                               \
    X(AmericaRarePlusFactionEmblem, "america_rare_plus_faction_emblem")                                      \
    X(AmericaEpicFactionEmblem, "america_epic_faction_emblem")                                               \
    X(AmericaEpicPlusFactionEmblem, "america_epic_plus_faction_emblem")                                      \
    X(AmericaLegendaryFactionEmblem, "america_legendary_faction_emblem")                                     \
    X(AmericaLegendaryPlusFactionEmblem, "america_legendary_plus_faction_emblem")                            \
    X(AmericaHeroicFactionEmblem, "america_heroic_faction_emblem")                                           \
    X(AmericaHeroicPlusFactionEmblem, "america_heroic_plus_faction_emblem")                                  \
    X(GermanyCommonFactionEmblem, "germany_common_faction_emblem")                                           \
    X(GermanyRareFactionEmblem, "germany_rare_faction_emblem")                                               \
    X(GermanyRarePlusFactionEmblem, "germany_rare_plus_faction_emblem")                                      \
    X(GermanyEpicFactionEmblem, "germany_epic_faction_emblem")                                               \
    X(GermanyEpicPlusFactionEmblem, "germany_epic_plus_faction_emblem")                                      \
    X(GermanyLegendaryFactionEmblem, "germany_legendary_faction_emblem")                                     \
    X(GermanyLegendaryPlusFactionEmblem, "germany_legendary_plus_faction_emblem")                            \
    X(GermanyHeroicFactionEmblem, "germany_heroic_faction_emblem")                                           \
    X(GermanyHeroicPlusFactionEmblem, "germany_heroic_plus_faction_emblem")                                  \
    X(UnitedKingdomCommonFactionEmblem, "united_kingdom_common_faction_emblem")                              \
    X(UnitedKingdomRareFactionEmblem, "united_kingdom_rare_faction_emblem")                                  \
    X(UnitedKingdomRarePlusFactionEmblem, "united_kingdom_rare_plus_faction_emblem")                         \
    X(UnitedKingdomEpicFactionEmblem, "united_kingdom_epic_faction_emblem")                                  \
    X(UnitedKingdomEpicPlusFactionEmblem, "united_kingdom_epic_plus_faction_emblem")                         \
    X(UnitedKingdomLegendaryFactionEmblem, "united_kingdom_legendary_faction_emblem")                        \
    X(UnitedKingdomLegendaryPlusFactionEmblem, "united_kingdom_legendary_plus_faction_emblem")               \
    X(UnitedKingdomHeroicFactionEmblem, "united_kingdom_heroic_faction_emblem")                              \
    X(UnitedKingdomHeroicPlusFactionEmblem, "united_kingdom_heroic_plus_faction_emblem")                     \
    X(CommonFactionEmblemSet, "common_faction_emblem_set")                                                   \
    X(RareFactionEmblemSet, "rare_faction_emblem_set")                                                       \
    X(RarePlusFactionEmblemSet, "rare_plus_faction_emblem_set")                                              \
    X(EpicFactionEmblemSet, "epic_faction_emblem_set")                                                       \
    X(EpicPlusFactionEmblemSet, "epic_plus_faction_emblem_set")                                              \
    X(LegendaryFactionEmblemSet, "legendary_faction_emblem_set")                                             \
    X(LegendaryPlusFactionEmblemSet, "legendary_plus_faction_emblem_set")                                    \
    X(HeroicFactionEmblemSet, "heroic_faction_emblem_set")                                                   \
    X(HeroicPlusFactionEmblemSet, "heroic_plus_faction_emblem_set")                                          \
    X(CommonRandomFactionEmblemSet, "common_random_faction_emblem_set")                                      \
    X(RareRandomFactionEmblemSet, "rare_random_faction_emblem_set")                                          \
    X(RarePlusRandomFactionEmblemSet, "rare_plus_random_faction_emblem_set")                                 \
    X(EpicRandomFactionEmblemSet, "epic_random_faction_emblem_set")                                          \
    X(EpicPlusRandomFactionEmblemSet, "epic_plus_random_faction_emblem_set")                                 \
    X(LegendaryRandomFactionEmblemSet, "legendary_random_faction_emblem_set")                                \
    X(LegendaryPlusRandomFactionEmblemSet, "legendary_plus_random_faction_emblem_set")                       \
    X(HeroicRandomFactionEmblemSet, "heroic_random_faction_emblem_set")                                      \
    X(HeroicPlusRandomFactionEmblemSet, "heroic_plus_random_faction_emblem_set")                             \
    X(TournamentPoint, "tournament_point")                                                                   \
    X(BlueprintCommonUssr, "blueprint_common_ussr")                                                          \
    X(BlueprintCommonAmerica, "blueprint_common_america")                                                    \
    X(BlueprintCommonGermany, "blueprint_common_germany")                                                    \
    X(BlueprintCommonUnitedKingdom, "blueprint_common_united_kingdom")                                       \
    X(BlueprintRareUssr, "blueprint_rare_ussr")                                                              \
    X(BlueprintRareAmerica, "blueprint_rare_america")                                                        \
    X(BlueprintRareGermany, "blueprint_rare_germany")                                                        \
    X(BlueprintRareUnitedKingdom, "blueprint_rare_united_kingdom")                                           \
    X(BlueprintEpicUssr, "blueprint_epic_ussr")                                                              \
    X(BlueprintEpicAmerica, "blueprint_epic_america")                                                        \
    X(BlueprintEpicGermany, "blueprint_epic_germany")                                                        \
    X(BlueprintEpicUnitedKingdom, "blueprint_epic_united_kingdom")                                           \
    X(MedalFactionFolders, "medal_faction_folders")                                                          \
    X(EquipmentFactionFolders, "equipment_faction_folders")                                                  \
    X(AmplifierFactionFolders, "amplifier_faction_folders")                                                  \
    X(EventMultiplierCommon, "event_multiplier_common")                                                      \
    X(EventMultiplierRare, "event_multiplier_rare")                                                          \
    X(EventMultiplierEpic, "event_multiplier_epic")                                                          \
    X(CommanderExp, "commander_exp")                                                                         \
    X(CommanderExpPerMinute, "commander_exp_per_minute")                                                     \
    X(CommanderRareDogTags, "commander_rare_dog_tags")                                                       \
    X(CommanderEpicDogTags, "commander_epic_dog_tags")                                                       \
    X(CommanderFactionFolders, "commander_faction_folders")                                                  \
    X(MedalTokenCommon, "medal_token_common")                                                                \
    X(MedalTokenRare, "medal_token_rare")                                                                    \
    X(AscendedRandomMedalSet, "ascended_random_medal_set")                                                   \
    X(AscendedPlusRandomMedalSet, "ascended_plus_random_medal_set")                                          \
    X(AscendedRandomEquipmentSet, "ascended_random_equipment_set")                                           \
    X(AscendedPlusRandomEquipmentSet, "ascended_plus_random_equipment_set")                                  \
    X(AscendedEquipmentSet, "ascended_equipment_set")                                                        \
    X(AscendedPlusEquipmentSet, "ascended_plus_equipment_set")                                               \
    X(RandomAscendedFactionEmblem, "random_ascended_faction_emblem")                                         \
    X(RandomAscendedPlusFactionEmblem, "random_ascended_plus_faction_emblem")                                \
    X(UssrAscendedFactionEmblem, "ussr_ascended_faction_emblem")                                             \
    X(UssrAscendedPlusFactionEmblem, "ussr_ascended_plus_faction_emblem")                                    \
    X(UsaAscendedFactionEmblem, "usa_ascended_faction_emblem")                                               \
    X(UsaAscendedPlusFactionEmblem, "usa_ascended_plus_faction_emblem")                                      \
    X(GermanyAscendedFactionEmblem, "germany_ascended_faction_emblem")                                       \
    X(GermanyAscendedPlusFactionEmblem, "germany_ascended_plus_faction_emblem")                              \
    X(UkAscendedFactionEmblem, "uk_ascended_faction_emblem")                                                 \
    X(UkAscendedPlusFactionEmblem, "uk_ascended_plus_faction_emblem")                                        \
    X(AscendedFactionEmblemSet, "ascended_faction_emblem_set")                                               \
    X(AscendedPlusFactionEmblemSet, "ascended_plus_faction_emblem_set")                                      \
    X(AscendedRandomFactionEmblemSet, "ascended_random_faction_emblem_set")                                  \
    X(AscendedPlusRandomFactionEmblemSet, "ascended_plus_random_faction_emblem_set")                         \
    X(CommonFactionEquipmentSet, "common_faction_equipment_set")                                             \
    X(RareFactionEquipmentSet, "rare_faction_equipment_set")                                                 \
    X(RarePlusFactionEquipmentSet, "rare_plus_faction_equipment_set")                                        \
    X(EpicFactionEquipmentSet, "epic_faction_equipment_set")                                                 \
    X(EpicPlusFactionEquipmentSet, "epic_plus_faction_equipment_set")                                        \
    X(LegendaryFactionEquipmentSet, "legendary_faction_equipment_set")                                       \
    X(LegendaryPlusFactionEquipmentSet, "legendary_plus_faction_equipment_set")                              \
    X(HeroicFactionEquipmentSet, "heroic_faction_equipment_set")                                             \
    X(HeroicPlusFactionEquipmentSet, "heroic_plus_faction_equipment_set")                                    \
    X(AscendedFactionEquipmentSet, "ascended_faction_equipment_set")                                         \
    X(AscendedPlusFactionEquipmentSet, "ascended_plus_faction_equipment_set")                                \
    X(CommonMedalSet, "common_medal_set")                                                                    \
    X(RareMedalSet, "rare_medal_set")                                                                        \
    X(RarePlusMedalSet, "rare_plus_medal_set")                                                               \
    X(EpicMedalSet, "epic_medal_set")                                                                        \
    X(EpicPlusMedalSet, "epic_plus_medal_set")                                                               \
    X(LegendaryMedalSet, "legendary_medal_set")                                                              \
    X(LegendaryPlusMedalSet, "legendary_plus_medal_set")                                                     \
    X(HeroicMedalSet, "heroic_medal_set")                                                                    \
    X(HeroicPlusMedalSet, "heroic_plus_medal_set")                                                           \
    X(AscendedMedalSet, "ascended_medal_set")                                                                \
    X(AscendedPlusMedalSet, "ascended_plus_medal_set")                                                       \
    X(FactionEmblemUssr, "faction_emblem_ussr")                                                              \
    X(FactionEmblemAmerica, "faction_emblem_america")                                                        \
    X(FactionEmblemGermany, "faction_emblem_germany")                                                        \
    X(FactionEmblemUnitedKingdom, "faction_emblem_united_kingdom")                                           \
    X(EpicPlusSummonVolume, "epic_plus_summon_volume")                                                       \
    X(LegendarySummonVolume, "legendary_summon_volume")                                                      \
    X(LegendaryPlusSummonVolume, "legendary_plus_summon_volume")                                             \
    X(HeroicSummonVolume, "heroic_summon_volume")                                                            \
    X(HeroicPlusSummonVolume, "heroic_plus_summon_volume")                                                   \
    X(AscendedSummonVolume, "ascended_summon_volume")                                                        \
    X(EpicCommanderSummonVolume, "epic_commander_summon_volume")                                             \
    X(EpicPlusCommanderSummonVolume, "epic_plus_commander_summon_volume")                                    \
    X(LegendaryCommanderSummonVolume, "legendary_commander_summon_volume")                                   \
    X(LegendaryPlusCommanderSummonVolume, "legendary_plus_commander_summon_volume")                          \
    X(HeroicCommanderSummonVolume, "heroic_commander_summon_volume")                                         \
    X(HeroicPlusCommanderSummonVolume, "heroic_plus_commander_summon_volume")                                \
    X(AscendedCommanderSummonVolume, "ascended_commander_summon_volume")                                     \
    X(ActivityEventSummonPoints, "activity_event_summon_points")                                             \
    X(BadgeAscendedPlus5Units, "badge_ascended_plus_5_units")                                                \
    X(BadgeAscendedPlus5Commanders, "badge_ascended_plus_5_commanders")                                      \
    X(BadgeLoginDaysInRow, "badge_login_days_in_row")                                                        \
    X(BadgeCampaignDiff1, "badge_campaign_diff_1")                                                           \
    X(BadgeCampaignDiff2, "badge_campaign_diff_2")                                                           \
    X(BadgeCampaignDiff3, "badge_campaign_diff_3")                                                           \
    X(BadgeCampaignDiff4, "badge_campaign_diff_4")                                                           \
    X(BadgeCampaignDiff5, "badge_campaign_diff_5")                                                           \
    X(GoldBattlePassPoint, "gold_battle_pass_point")                                                         \
    X(AvatarFrameCampaignDiff1, "avatar_frame_campaign_diff_1")                                              \
    X(RareSummonVolume, "rare_summon_volume")

namespace proto_vantor {
enum ResourceType : int;
class Resource;
} // namespace proto_vantor

namespace gameAPI::resource {

// 227 kinds counted from 0; Num (227) is invalid. The protocol's
// ResourceType is one higher, 0 being "not set".
enum class Type : int {
#define VANTOR_RESOURCE_ENUMERATOR(enumerator, name) enumerator,
    VANTOR_RESOURCE_TYPES(VANTOR_RESOURCE_ENUMERATOR)
#undef VANTOR_RESOURCE_ENUMERATOR
        Num,
};
static_assert(static_cast<int>(Type::Num) == 227);

// The name; empty after a report for an invalid type.
const char* typeToString(Type type);
// The first kind of that name; Num after a report for an unknown, empty or
// null text.
Type typeFromString(const char* text);
// Protocol value - 1 for 1..227; Num after a report otherwise.
Type typeFromProto(int protoValue);
// The protocol number of `type`; 0 after a report for a value outside the kinds.
proto_vantor::ResourceType typeToProto(Type type);

// (kind, amount) entries, as an upgrade pays them.
using Amounts = std::vector<std::pair<Type, uint64_t>>;
// Appends one protocol resource per entry whose amount is not 0, in order:
// the server takes a listed kind as paid.
void addPaidToProto(const Amounts& amounts,
                    google::protobuf::RepeatedPtrField<proto_vantor::Resource>* resources);

// Groups of kinds.
bool isPerMinuteResource(Type type);
bool isUnitSummonVolume(Type type);
bool isCommanderSummonVolume(Type type);
bool isSummonVolume(Type type);
bool isRandomEquipmentSet(Type type);
bool isEquipmentSet(Type type);
bool isFactionEquipmentSet(Type type);
bool isRandomMedalSet(Type type);
bool isMedalSet(Type type);
bool isFixedSet(Type type);
bool isMedalToken(Type type);
bool isFactionBlueprint(Type type);
bool isFactionEmblem(Type type);
bool isFactionEmblemSet(Type type);
bool isRandomFactionEmblemSet(Type type);
bool isFolder(Type type);
bool isEventMultiplier(Type type);
bool isBadge(Type type);
bool isAvatarFrame(Type type);

// The base kind a per-minute kind produces; Num after a report for any other.
Type getPerMinuteBase(Type typePerMinute);

// The gold that `seconds` of waiting cost, from the segments of
// "gold_per_minute" in the "game" config; 0 for no time or negative time.
uint32_t getGoldForTime(int32_t seconds);

} // namespace gameAPI::resource
