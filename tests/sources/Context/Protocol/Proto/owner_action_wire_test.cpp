// Wire form of the owner user actions: every example of the action schema as
// exact bytes (built through the generated accessors, serialised, parsed
// back), the category oneof rules, map entries, unknown fields and the
// UTF-8 check of strings.
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/replays.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"

#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace pb = google::protobuf;
using pb::util::MessageDifferencer;
using namespace proto_vantor;
using proto_test::fromHex;
using proto_test::toHex;

struct ByteExample {
    std::string name;
    std::function<std::unique_ptr<pb::Message>()> build;
    std::string hex;
};

template <class Message>
std::function<std::unique_ptr<pb::Message>()> builderOf(std::function<void(Message&)> fill) {
    return [fill] {
        auto message = std::make_unique<Message>();
        fill(*message);
        return std::unique_ptr<pb::Message>(std::move(message));
    };
}

void setResource(Resource* resource, ResourceType type, uint64_t amount) {
    resource->set_resource_type(type);
    resource->set_amount(amount);
}

void fillBuyBuilderAction(OwnerUserAction& action) {
    action.set_time_stamp(100);
    action.set_uid(7);
    action.mutable_war_base_actions()->mutable_buy_builder();
}

// clang-format off
const std::vector<ByteExample> kExamples = {
    // The envelope and the batch.
    {"EnvelopeWithBuyBuilder", builderOf<OwnerUserAction>(fillBuyBuilderAction), "08 64 10 07 22 02 72 00"},
    {"BatchOfOneEnvelope", builderOf<ApplyOwnerActionRequest>([](auto& m) { fillBuyBuilderAction(*m.add_actions()); }),
     "0A 08 08 64 10 07 22 02 72 00"},
    {"EnvelopeWithoutCategoryOrUid", builderOf<OwnerUserAction>([](auto& m) { m.set_time_stamp(100); }), "08 64"},
    {"EmptyEnvelope", builderOf<OwnerUserAction>([](auto&) {}), ""},
    {"ShopCategoryTakesTwoTagBytes", builderOf<OwnerUserAction>([](auto& m) { m.mutable_shop_actions(); }), "A2 01 00"},
    {"AllianceCategoryTakesTwoTagBytes", builderOf<OwnerUserAction>([](auto& m) { m.mutable_alliance_actions(); }),
     "E2 01 00"},
    {"MapEntryWritesZeroValue",
     builderOf<EventTreatment>([](auto& m) { (*m.mutable_points_by_unit_id())[3] = 0; }), "12 04 08 03 10 00"},
    {"UnnamedEnumNumberKept", builderOf<VisitPage>([](auto& m) { m.set_page(static_cast<PageType>(99)); }), "08 63"},

    // War base.
    {"BuyBuilderInCategory", builderOf<WarBaseActions>([](auto& m) { m.mutable_buy_builder(); }), "72 00"},
    {"StartBuildBaseInCategory", builderOf<WarBaseActions>([](auto& m) { m.mutable_start_build_base(); }), "7A 00"},
    {"CollectExtraBuilderOffer", builderOf<CollectExtraBuilderOffer>([](auto& m) { m.set_any_int(1); }), "08 01"},
    {"CollectExtraBuilderOfferInCategory",
     builderOf<WarBaseActions>([](auto& m) { m.mutable_collect_extra_builder_offer()->set_any_int(1); }), "6A 02 08 01"},
    {"AddBuildingSteelPlant", builderOf<AddBuilding>([](auto& m) {
         m.set_building_type(STEEL_PLANT);
         m.set_place(5);
     }), "08 02 10 05"},
    {"AddBuildingInCategory", builderOf<WarBaseActions>([](auto& m) {
         m.mutable_add_building()->set_building_type(STEEL_PLANT);
         m.mutable_add_building()->set_place(5);
     }), "0A 04 08 02 10 05"},
    {"AddBuildingOnPlaceZero", builderOf<AddBuilding>([](auto& m) { m.set_building_type(STEEL_PLANT); }), "08 02"},
    {"CollectAllResourcesOneMine", builderOf<CollectAllResources>([](auto& m) {
         setResource(&(*m.mutable_resources_by_building_ids())[7], MONEY, 120);
     }), "1A 08 08 07 12 04 08 02 10 78"},
    {"CollectAllResourcesBuildingZero", builderOf<CollectAllResources>([](auto& m) {
         setResource(&(*m.mutable_resources_by_building_ids())[0], MONEY, 120);
     }), "1A 08 08 00 12 04 08 02 10 78"},

    // Units, equipment and medals.
    {"UnitLock", builderOf<UnitLock>([](auto& m) { m.set_unit_id(5); }), "08 05"},
    {"UnitLockInCategory", builderOf<UnitsActions>([](auto& m) { m.mutable_unit_lock()->set_unit_id(5); }),
     "1A 02 08 05"},
    {"UnitLockInEnvelope",
     builderOf<OwnerUserAction>([](auto& m) { m.mutable_units_actions()->mutable_unit_lock()->set_unit_id(5); }),
     "32 04 1A 02 08 05"},
    {"UnitUnlockInCategory", builderOf<UnitsActions>([](auto& m) { m.mutable_unit_unlock()->set_unit_id(5); }),
     "32 02 08 05"},
    {"UnitUpgradeThreeLevels", builderOf<UnitUpgrade>([](auto& m) {
         m.set_unit_id(17);
         m.set_levels_count(3);
     }), "08 11 10 03"},
    {"UnitUpgradeOneLevel", builderOf<UnitUpgrade>([](auto& m) {
         m.set_unit_id(17);
         m.set_levels_count(1);
     }), "08 11 10 01"},
    {"UnitFuseDonorsPacked", builderOf<UnitFuse>([](auto& m) {
         m.set_target_unit_id(10);
         m.add_donor_unit_ids(11);
         m.add_donor_unit_ids(12);
     }), "08 0A 12 02 0B 0C"},
    {"UnitFuseInCategory", builderOf<UnitsActions>([](auto& m) {
         auto* fuse = m.mutable_unit_fuse();
         fuse->set_target_unit_id(10);
         fuse->add_donor_unit_ids(11);
         fuse->add_donor_unit_ids(12);
     }), "12 06 08 0A 12 02 0B 0C"},
    {"EquipmentTakeOffUsesFieldTwo", builderOf<EquipmentTakeOff>([](auto& m) {
         m.add_equipment_ids(300);
         m.add_equipment_ids(301);
     }), "12 04 AC 02 AD 02"},
    {"EquipmentTakeOffInCategory", builderOf<EquipmentActions>([](auto& m) {
         m.mutable_equipment_take_off()->add_equipment_ids(300);
         m.mutable_equipment_take_off()->add_equipment_ids(301);
     }), "1A 06 12 04 AC 02 AD 02"},
    {"EquipmentPutOnUnit", builderOf<EquipmentPutOnUnit>([](auto& m) {
         m.set_unit_id(2);
         m.add_equipment_ids(300);
     }), "08 02 12 02 AC 02"},
    {"MedalTakeOff", builderOf<MedalTakeOff>([](auto& m) { m.add_medal_ids(7); }), "0A 01 07"},
    {"MedalTakeOffInCategory", builderOf<MedalsActions>([](auto& m) { m.mutable_medal_take_off()->add_medal_ids(7); }),
     "12 03 0A 01 07"},
    {"BuyUnitSlotsWithoutPackCount", builderOf<BuyUnitSlots>([](auto& m) { m.set_gold_count(100); }), "08 64"},
    {"ChangeSummonFaction", builderOf<ChangeSummonFaction>([](auto& m) { m.set_faction(GERMANY); }), "08 04"},
    {"ChangeSummonFactionInCategory",
     builderOf<UnitsActions>([](auto& m) { m.mutable_change_summon_faction()->set_faction(GERMANY); }), "3A 02 08 04"},
    {"ApplyUnitSummonVolume", builderOf<ApplyUnitSummonVolume>([](auto& m) {
         m.set_resource_type(EPIC_SUMMON_VOLUME);
         m.set_unit_type(T_34);
     }), "08 18 10 01"},
    {"AddRareUnitForMissionWin", builderOf<AddRareUnitForMissionWin>([](auto& m) { m.set_unit_type(PANTHER); }),
     "08 03"},
    {"AddRareUnitForMissionWinInCategory",
     builderOf<UnitsActions>([](auto& m) { m.mutable_add_rare_unit_for_mission_win()->set_unit_type(PANTHER); }),
     "62 02 08 03"},
    {"CollectUnitsJournalRewardInCategory",
     builderOf<UnitsActions>([](auto& m) { m.mutable_collect_units_journal_reward()->set_unit_type(T_34); }),
     "4A 02 08 01"},
    {"UpgradeEquipmentWithDonorAndTokens", builderOf<UpgradeEquipmentAction>([](auto& m) {
         m.set_equipment_id(300);
         auto* donor = m.add_donor_equipments();
         donor->set_equipment_id(301);
         donor->set_count(1);
         setResource(m.add_upgrade_resources(), COMMON_UPGRADE_TOKEN, 5);
     }), "08 AC 02 12 05 08 AD 02 10 01 1A 04 08 09 10 05"},
    {"UpgradeMedalInCategory", builderOf<MedalsActions>([](auto& m) {
         auto* upgrade = m.mutable_upgrade_medal();
         upgrade->set_medal_id(9);
         auto* donor = upgrade->add_donor_medals();
         donor->set_medal_id(4);
         donor->set_count(2);
         setResource(upgrade->add_upgrade_resources(), MEDAL_TOKEN_COMMON, 3);
     }), "1A 0F 08 09 12 04 08 04 10 02 1A 05 08 9B 01 10 03"},
    {"ApplyEquipmentSetInCategory", builderOf<EquipmentActions>([](auto& m) {
         auto* set = m.mutable_apply_equipment_set();
         set->set_resource_type(COMMON_FACTION_EQUIPMENT_SET);
         set->set_equip_type(TANK_WEAPON);
         set->set_faction(GERMANY);
     }), "2A 07 08 B1 01 10 08 18 04"},
    {"SetEquipmentFactionInCategory", builderOf<EquipmentActions>([](auto& m) {
         auto* modify = m.mutable_set_equipment_faction();
         modify->set_equipment_id(300);
         modify->set_faction(USSR);
         modify->set_emblem_type(FACTION_EMBLEM_USSR);
     }), "32 08 08 AC 02 10 01 18 C7 01"},
    {"ApplyMedalSetInCategoryUsesFieldFive", builderOf<MedalsActions>([](auto& m) {
         m.mutable_apply_medal_set()->set_resource_type(COMMON_MEDAL_SET);
         m.mutable_apply_medal_set()->set_medal_type(ARTA_ORDEN_DEF_1);
     }), "2A 05 08 BC 01 10 01"},
    // Members no sender fills parse and serialise like the others.
    {"EquipmentChangeLockStatusInCategory", builderOf<EquipmentActions>([](auto& m) {
         m.mutable_equipment_change_lock_status()->set_equipment_id(1);
     }), "22 02 08 01"},
    {"ApplyEpicSummonVolumeInCategory",
     builderOf<UnitsActions>([](auto& m) { m.mutable_apply_epic_summon_volume()->set_unit_type(T_34); }), "52 02 08 01"},
    {"BuyUnitInMissionInCategory",
     builderOf<UnitsActions>([](auto& m) { m.mutable_buy_unit_in_mission()->set_unit_index(2); }), "6A 02 08 02"},
    {"DefaultActionIsEmpty", builderOf<UnitReset>([](auto&) {}), ""},
    {"DefaultActionInCategoryIsEmptyRecord", builderOf<UnitsActions>([](auto& m) { m.mutable_unit_reset(); }), "22 00"},

    // Battles, arenas and campaigns.
    {"EventClaimLevelReward", builderOf<EventClaimLevelReward>([](auto& m) { m.set_complete(true); }), "08 01"},
    {"EventClaimLevelRewardInEnvelope", builderOf<OwnerUserAction>([](auto& m) {
         m.mutable_event_actions()->mutable_event_claim_level_reward()->set_complete(true);
     }), "3A 04 0A 02 08 01"},
    {"EventStopMissionInEnvelope",
     builderOf<OwnerUserAction>([](auto& m) { m.mutable_event_actions()->mutable_event_stop_mission(); }), "3A 02 4A 00"},
    {"CancelArenaInEnvelope",
     builderOf<OwnerUserAction>([](auto& m) { m.mutable_single_arena_actions()->mutable_cancel_arena(); }),
     "5A 02 22 00"},
    {"CampaignCategoryTag", builderOf<OwnerUserAction>([](auto& m) { m.mutable_campaign_actions(); }), "82 01 00"},
    {"SecondCampaignCategoryTag", builderOf<OwnerUserAction>([](auto& m) { m.mutable_second_campaign_actions(); }),
     "8A 01 00"},
    {"SpiesCategoryTag", builderOf<OwnerUserAction>([](auto& m) { m.mutable_spies_actions(); }), "92 01 00"},
    {"FormationCategoryTag", builderOf<OwnerUserAction>([](auto& m) { m.mutable_formation_actions(); }), "9A 01 00"},
    {"RatingArenaCategoryTag", builderOf<OwnerUserAction>([](auto& m) { m.mutable_rating_arena_actions(); }),
     "B2 01 00"},
    {"ChampionsTournamentRewardInEnvelope", builderOf<OwnerUserAction>([](auto& m) {
         m.mutable_champions_tournament_actions()->mutable_collect_champions_tournament_event_reward();
     }), "AA 01 02 0A 00"},
    {"EmptyAttackStartInSingleArena",
     builderOf<SingleArenaActions>([](auto& m) { m.mutable_single_arena_attack_start(); }), "2A 00"},
    {"ReinforcementAtOriginKeepsPosition", builderOf<EventAddReinforcement>([](auto& m) {
         m.mutable_position();
         m.set_unit_id(12);
     }), "0A 00 10 0C"},
    {"TreatmentOfOneUnit", builderOf<EventTreatment>([](auto& m) {
         m.mutable_position()->set_x(2);
         (*m.mutable_points_by_unit_id())[7] = 3;
     }), "0A 02 08 02 12 04 08 07 10 03"},
    {"TreatmentWithZeroPoints", builderOf<EventTreatment>([](auto& m) {
         m.mutable_position()->set_x(2);
         (*m.mutable_points_by_unit_id())[7] = 0;
     }), "0A 02 08 02 12 04 08 07 10 00"},
    {"SingleArenaStateOfOneParticipant",
     builderOf<SaveSingleArenaState>([](auto& m) { (*m.mutable_arena_points_by_player_id())["ab"] = 5; }),
     "12 06 0A 02 61 62 10 05"},
    {"RentReinforcementsWithoutVideoId",
     builderOf<FactionCampaignRentReinforcements>([](auto& m) { m.set_faction(USSR); }), "10 01"},

    // Shop, passes, quests, activity event, mail and tutorial.
    {"OilPassRewardInEnvelope", builderOf<OwnerUserAction>([](auto& m) {
         auto* collect = m.mutable_battle_pass_action()->mutable_collect_reward_from_oil_battle_pass();
         collect->set_checkpoint_index(2);
         collect->set_is_premium(true);
     }), "42 06 1A 04 08 02 10 01"},
    {"BasePassRewardInEnvelope", builderOf<OwnerUserAction>([](auto& m) {
         auto* collect = m.mutable_battle_pass_action()->mutable_collect_reward_from_battle_pass();
         collect->set_checkpoint_index(2);
         collect->set_is_premium(true);
     }), "42 06 0A 04 08 02 10 01"},
    {"GoldPassPointsInEnvelope", builderOf<OwnerUserAction>([](auto& m) {
         m.mutable_battle_pass_action()->mutable_buy_gold_battle_pass_points()->set_points_count(5);
     }), "42 04 42 02 08 05"},
    {"StoryChapterReward",
     builderOf<CollectQuestAggregatorReward>([](auto& m) { m.set_aggregator_type(STORY_QUESTS); }), "08 06"},
    {"StoryChapterRewardInCategory", builderOf<QuestsActions>([](auto& m) {
         m.mutable_collect_quest_aggregator_reward()->set_aggregator_type(STORY_QUESTS);
     }), "12 02 08 06"},
    {"StoryChapterRewardInEnvelope", builderOf<OwnerUserAction>([](auto& m) {
         m.mutable_quests_actions()->mutable_collect_quest_aggregator_reward()->set_aggregator_type(STORY_QUESTS);
     }), "C2 01 04 12 02 08 06"},
    {"FirstCampaignOfferRewardIsEmptyRecord",
     builderOf<ShopActions>([](auto& m) { m.mutable_collect_progress_offer(); }), "1A 00"},
    {"ActivityEventRewardOfFirstGeneralPass",
     builderOf<CollectActivityEventReward>([](auto& m) { m.set_is_general(true); }), "10 01"},
    {"ActivityEventRewardOfFreeTrackIsEmpty", builderOf<CollectActivityEventReward>([](auto&) {}), ""},
    {"BuyShopSlot", builderOf<BuyShopSlot>([](auto& m) {
         m.set_index(4);
         m.set_shop_type(ARENA_SHOP);
         m.set_count(2);
     }), "08 04 10 04 18 02"},
    {"ReadMail", builderOf<ReadMail>([](auto& m) { m.set_mail_id(300); }), "08 AC 02"},
    {"CollectRewardFromTwoMails", builderOf<CollectRewardFromMails>([](auto& m) {
         m.add_mail_ids(1);
         m.add_mail_ids(2);
     }), "0A 02 01 02"},
    {"RemoveReadMailsIsEmpty", builderOf<RemoveReadMails>([](auto&) {}), ""},
    {"RemoveReadMailsInCategory", builderOf<MailActions>([](auto& m) { m.mutable_remove_read_mails(); }), "1A 00"},
    {"StartIdleQuestWithTwoUnits", builderOf<StartIdleQuest>([](auto& m) {
         m.set_quest_id(7);
         m.add_unit_ids(10);
         m.add_unit_ids(300);
     }), "08 07 12 03 0A AC 02"},
    {"StartIdleQuestWithoutUnits", builderOf<StartIdleQuest>([](auto& m) { m.set_quest_id(7); }), "08 07"},
    {"ActivityEventQuestProgress", builderOf<SetActivityEventQuestProgress>([](auto& m) {
         auto* quest = m.add_quests();
         quest->set_aggregator_type(activity_event::WEEKLY_QUESTS);
         quest->set_quest_id("q1");
         quest->set_counter(5);
     }), "0A 08 08 02 12 02 71 31 18 05"},
    {"PlayerSeeOffersAfterCampaignDefeat", builderOf<PlayerSeeOffers>([](auto& m) {
         m.add_offer_ids("a");
         m.add_offer_ids("b");
         m.set_is_popup(true);
         m.set_popup_id("p");
         m.set_popup_source(POPUP_CAMPAIGN);
     }), "0A 01 61 0A 01 62 10 01 22 01 70 28 01"},
    {"MiniTutorialWithUnnamedNumber", builderOf<CompleteMiniTutorial>([](auto& m) {
         m.set_mini_tutorial_type(static_cast<MiniTutorialType>(6));
     }), "08 06"},

    // Uncategorized actions.
    {"VisitEventsPageInCategory", builderOf<UncategorizedActions>([](auto& m) { m.mutable_visit_events_page(); }),
     "9A 01 00"},
    {"CollectAllActivityRewardsInCategory",
     builderOf<UncategorizedActions>([](auto& m) { m.mutable_collect_all_activity_rewards(); }), "AA 01 00"},
    {"VisitEventsPageInEnvelope", builderOf<OwnerUserAction>([](auto& m) {
         m.mutable_uncategorized_actions()->mutable_visit_events_page();
     }), "1A 03 9A 01 00"},
    {"FirstVipLevelRewardIsEmptyRecord",
     builderOf<UncategorizedActions>([](auto& m) { m.mutable_collect_vip_level_reward(); }), "42 00"},
    {"SecondsPingEnvelope", builderOf<OwnerUserAction>([](auto& m) {
         m.set_time_stamp(1000);
         m.mutable_uncategorized_actions()->mutable_send_ping()->set_ping_type(PING_SECONDS);
     }), "08 E8 07 1A 05 CA 01 02 08 01"},
    {"InviteFriendPageVisit", builderOf<UncategorizedActions>([](auto& m) {
         m.mutable_visit_page()->set_page(PAGE_INVITE_FRIEND);
     }), "B2 01 02 08 09"},
    {"SellFactionEmblemsInCategory", builderOf<UncategorizedActions>([](auto& m) {
         m.mutable_sell_faction_emblems()->set_emblem_type(FACTION_EMBLEM_USSR);
         m.mutable_sell_faction_emblems()->set_count(3);
     }), "8A 01 05 08 C7 01 10 03"},
    {"SettingsWithAllPushSwitchesOff",
     builderOf<SetSettingsAction>([](auto& m) { m.mutable_settings()->mutable_push_notifications(); }), "0A 02 22 00"},
};
// clang-format on

// One test over the whole table (a process per example would cost more than
// the examples); a failure names its example.
TEST(ActionBytes, EveryExampleSerialisesToItsBytesAndParsesBackEqual) {
    for (const auto& example : kExamples) {
        SCOPED_TRACE(example.name);
        const auto built = example.build();
        const std::string expected = fromHex(example.hex);

        std::string bytes;
        ASSERT_TRUE(built->SerializeToString(&bytes));
        EXPECT_EQ(toHex(bytes), toHex(expected));

        std::unique_ptr<pb::Message> parsed(built->New());
        ASSERT_TRUE(parsed->ParseFromString(expected));
        EXPECT_TRUE(MessageDifferencer::Equals(*built, *parsed)) << parsed->DebugString();
    }
}

// Map entries come out in the map's own order, so examples with two entries
// are compared as messages, and their bytes as either order.
TEST(ActionMaps, TwoEntriesRoundTripAsMessages) {
    CollectAllResources collect;
    setResource(&(*collect.mutable_resources_by_building_ids())[7], MONEY, 120);
    setResource(&(*collect.mutable_resources_by_building_ids())[8], GOLD, 3);

    const std::string bytes = collect.SerializeAsString();
    const std::string first = fromHex("1A 08 08 07 12 04 08 02 10 78"),
                      second = fromHex("1A 08 08 08 12 04 08 01 10 03");
    EXPECT_TRUE(bytes == first + second || bytes == second + first) << toHex(bytes);

    CollectAllResources parsed;
    ASSERT_TRUE(parsed.ParseFromString(bytes));
    EXPECT_TRUE(MessageDifferencer::Equals(collect, parsed));
}

TEST(ActionMaps, LaterEntryOfOneKeyWinsAndStrayEntryFieldsAreSkipped) {
    EventTreatment treatment;
    // Key 7 twice (3, then 5); the second entry also carries an unknown field 3.
    ASSERT_TRUE(treatment.ParseFromString(fromHex("12 04 08 07 10 03 12 06 08 07 10 05 18 01")));
    ASSERT_EQ(treatment.points_by_unit_id().size(), 1u);
    EXPECT_EQ(treatment.points_by_unit_id().at(7), 5u);
    EXPECT_EQ(toHex(treatment.SerializeAsString()), "12 04 08 07 10 05");

    // An entry without a value reads the value's default.
    ASSERT_TRUE(treatment.ParseFromString(fromHex("12 02 08 09")));
    EXPECT_EQ(treatment.points_by_unit_id().at(9), 0u);
}

TEST(ActionRepeated, UnpackedNumbersParseLikePacked) {
    UnitFuse fuse;
    ASSERT_TRUE(fuse.ParseFromString(fromHex("08 0A 10 0B 10 0C")));
    ASSERT_EQ(fuse.donor_unit_ids_size(), 2);
    EXPECT_EQ(fuse.donor_unit_ids(0), 11u);
    EXPECT_EQ(fuse.donor_unit_ids(1), 12u);

    // The two forms may be mixed; values append in order.
    ASSERT_TRUE(fuse.ParseFromString(fromHex("12 01 0B 10 0C 12 01 0D")));
    EXPECT_EQ(fuse.donor_unit_ids_size(), 3);
    EXPECT_EQ(toHex(fuse.SerializeAsString()), "12 03 0B 0C 0D");
}

// The two requests of the summon by offer share one wire form.
TEST(OwnerRequests, SummonByPointsBodyParsesAsSummonRequest) {
    SummonUnitsByPointsRequest byPoints;
    byPoints.set_count(10);
    SummonUnitsRequest request;
    ASSERT_TRUE(request.ParseFromString(byPoints.SerializeAsString()));
    EXPECT_EQ(request.count(), 10u);
    EXPECT_TRUE(request.GetReflection()->GetUnknownFields(request).empty());
}

// ---- The category oneof ---------------------------------------------------

TEST(ActionCategory, SwitchingCategoryReplacesTheOldOne) {
    OwnerUserAction action;
    action.mutable_war_base_actions()->mutable_add_building()->set_place(5);
    ASSERT_EQ(action.action_category_case(), OwnerUserAction::kWarBaseActions);

    auto* units = action.mutable_units_actions();
    EXPECT_EQ(action.action_category_case(), OwnerUserAction::kUnitsActions);
    EXPECT_FALSE(action.has_war_base_actions());
    EXPECT_EQ(action.war_base_actions().add_building().place(), 0u) << "an unset member reads as the default";
    EXPECT_EQ(units->action_case(), UnitsActions::ACTION_NOT_SET);
    EXPECT_EQ(toHex(action.SerializeAsString()), "32 00");

    // Asking again for the set member returns it unchanged.
    units->mutable_unit_lock()->set_unit_id(5);
    EXPECT_EQ(action.mutable_units_actions(), units);
    EXPECT_EQ(action.units_actions().unit_lock().unit_id(), 5u);

    action.clear_action_category();
    EXPECT_EQ(action.action_category_case(), OwnerUserAction::ACTION_CATEGORY_NOT_SET);
    EXPECT_EQ(action.ByteSizeLong(), 0u);
}

TEST(ActionCategory, SwitchingActionInsideCategoryReplacesTheOldOne) {
    UncategorizedActions actions;
    actions.mutable_start_video()->set_video_type(AD_SET_VIDEO);
    actions.mutable_watch_video();
    EXPECT_EQ(actions.action_case(), UncategorizedActions::kWatchVideo);
    EXPECT_FALSE(actions.has_start_video());
    EXPECT_EQ(toHex(actions.SerializeAsString()), "1A 00");
}

TEST(ActionCategory, ParsingKeepsTheLastOfTwoCategories) {
    OwnerUserAction action;
    // war_base_actions{buy_builder}, then units_actions{unit_reset}.
    ASSERT_TRUE(action.ParseFromString(fromHex("08 64 22 02 72 00 32 02 22 00")));
    EXPECT_EQ(action.action_category_case(), OwnerUserAction::kUnitsActions);
    EXPECT_FALSE(action.has_war_base_actions());
    EXPECT_TRUE(action.units_actions().has_unit_reset());
    EXPECT_EQ(toHex(action.SerializeAsString()), "08 64 32 02 22 00");
}

TEST(ActionCategory, ParsingMergesTwoRecordsOfOneCategory) {
    OwnerUserAction action;
    // Two records of units_actions, each holding half of one unit_upgrade.
    ASSERT_TRUE(action.ParseFromString(fromHex("32 04 0A 02 08 11 32 04 0A 02 10 03")));
    ASSERT_TRUE(action.units_actions().has_unit_upgrade());
    EXPECT_EQ(action.units_actions().unit_upgrade().unit_id(), 17u);
    EXPECT_EQ(action.units_actions().unit_upgrade().levels_count(), 3u);
    EXPECT_EQ(toHex(action.SerializeAsString()), "32 06 0A 04 08 11 10 03");
}

TEST(ActionCategory, MergeOfEmptyEnvelopeChangesNothing) {
    OwnerUserAction target;
    fillBuyBuilderAction(target);
    const OwnerUserAction before = target;
    target.MergeFrom(OwnerUserAction());
    EXPECT_TRUE(MessageDifferencer::Equals(target, before));
}

TEST(ActionCategory, MergeFollowsTheCategoryOfTheSource) {
    OwnerUserAction target;
    target.set_time_stamp(100);
    target.mutable_units_actions()->mutable_unit_upgrade()->set_unit_id(17);

    // Same category: merged member by member; a zero number keeps the target's.
    OwnerUserAction sameCategory;
    sameCategory.set_uid(8);
    sameCategory.mutable_units_actions()->mutable_unit_upgrade()->set_levels_count(3);
    target.MergeFrom(sameCategory);
    EXPECT_EQ(target.time_stamp(), 100u);
    EXPECT_EQ(target.uid(), 8u);
    EXPECT_EQ(target.units_actions().unit_upgrade().unit_id(), 17u);
    EXPECT_EQ(target.units_actions().unit_upgrade().levels_count(), 3u);

    // Another category: the target's is replaced by a copy of the source's.
    OwnerUserAction otherCategory;
    otherCategory.mutable_mail_actions()->mutable_read_mail()->set_mail_id(300);
    target.MergeFrom(otherCategory);
    EXPECT_EQ(target.action_category_case(), OwnerUserAction::kMailActions);
    EXPECT_EQ(target.mail_actions().read_mail().mail_id(), 300u);
    EXPECT_EQ(toHex(target.SerializeAsString()), "08 64 10 08 52 05 0A 03 08 AC 02");
}

TEST(ActionCategory, UnknownFieldIsKeptAndWrittenLast) {
    OwnerUserAction action;
    // Unknown field 29 (varint 5) before the category.
    ASSERT_TRUE(action.ParseFromString(fromHex("08 64 E8 01 05 22 02 72 00")));
    EXPECT_EQ(action.GetReflection()->GetUnknownFields(action).field_count(), 1);
    EXPECT_EQ(toHex(action.SerializeAsString()), "08 64 22 02 72 00 E8 01 05");

    // A merge appends unknown fields; a clear drops them with the category.
    OwnerUserAction target;
    target.MergeFrom(action);
    target.MergeFrom(action);
    EXPECT_EQ(target.GetReflection()->GetUnknownFields(target).field_count(), 2);
    target.Clear();
    EXPECT_EQ(target.ByteSizeLong(), 0u);
    EXPECT_EQ(target.action_category_case(), OwnerUserAction::ACTION_CATEGORY_NOT_SET);
}

TEST(ActionCategory, KnownNumberWithWrongWireTypeIsKeptAsUnknown) {
    OwnerUserAction action;
    // Field 4 (war_base_actions) as a varint.
    ASSERT_TRUE(action.ParseFromString(fromHex("20 01")));
    EXPECT_EQ(action.action_category_case(), OwnerUserAction::ACTION_CATEGORY_NOT_SET);
    EXPECT_EQ(toHex(action.SerializeAsString()), "20 01");
}

TEST(ActionCategory, MalformedInputFailsTheParse) {
    const std::vector<std::string> malformed = {
        "32 05 1A 02 08",                      // category longer than the input
        "08 FF FF FF FF FF FF FF FF FF FF 01", // varint longer than ten bytes
        "00",                                  // tag 0
        "0C",                                  // end-group tag
    };
    for (const auto& hex : malformed) {
        OwnerUserAction action;
        EXPECT_FALSE(action.ParseFromString(fromHex(hex))) << hex;
    }
}

// ---- Strings must be UTF-8 ----------------------------------------------------

// Collects the protobuf runtime's own log lines for the duration of a test.
class RuntimeLog {
public:
    RuntimeLog() {
        previous_ = pb::SetLogHandler(&RuntimeLog::handle);
        lines().clear();
    }
    ~RuntimeLog() { pb::SetLogHandler(previous_); }
    static std::vector<std::string>& lines() {
        static std::vector<std::string> captured;
        return captured;
    }
    bool mentions(const std::string& text) const {
        for (const auto& line : lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    static void handle(pb::LogLevel, const char*, int, const std::string& message) {
        lines().push_back(message);
    }
    pb::LogHandler* previous_;
};

TEST(ActionStrings, InvalidUtf8FailsTheWholeParseAndIsWrittenUnchanged) {
    const std::string invalid = "\xC3\x28";
    struct Case {
        std::function<void(OwnerUserAction&)> fill;
        std::string fieldName;
    };
    const std::vector<Case> cases = {
        {[&](auto& m) {
             (*m.mutable_single_arena_actions()
                   ->mutable_save_single_arena_state()
                   ->mutable_arena_points_by_player_id())[invalid] = 5;
         },
         "proto_vantor.SaveSingleArenaState.ArenaPointsByPlayerIdEntry.key"},
        {[&](auto& m) {
             m.mutable_activity_event_actions()->mutable_collect_activity_event_quest_points()->set_quest_id(
                 invalid);
         },
         "proto_vantor.CollectActivityEventQuestPoints.quest_id"},
        {[&](auto& m) {
             m.mutable_uncategorized_actions()->mutable_receive_ngrow_push()->set_push_id(invalid);
         },
         "proto_vantor.ReceiveNgrowPush.push_id"},
    };
    for (const auto& c : cases) {
        RuntimeLog log;
        OwnerUserAction action;
        action.set_time_stamp(100);
        c.fill(action);
        std::string bytes;
        EXPECT_TRUE(action.SerializeToString(&bytes)) << c.fieldName;
        EXPECT_NE(bytes.find(invalid), std::string::npos) << "the bytes are written unchanged";
        EXPECT_TRUE(log.mentions(c.fieldName)) << "serialising names " << c.fieldName;

        log.lines().clear();
        OwnerUserAction parsed;
        EXPECT_FALSE(parsed.ParseFromString(bytes)) << c.fieldName;
        EXPECT_TRUE(log.mentions(c.fieldName)) << "parsing names " << c.fieldName;
    }
}

TEST(ActionStrings, SameBytesInBytesFieldParse) {
    proto_vantor::replays::GetReplayBodyResponse body;
    ASSERT_TRUE(body.ParseFromString(fromHex("0A 02 C3 28")));
    EXPECT_EQ(body.replay_body(), "\xC3\x28");
}

} // namespace
