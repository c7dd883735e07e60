// The possibility checker in an entered context: a sweep of all 154
// possibilities at the defaults against a committed table, and per feature
// each condition made true and false by one value of the owner state, the
// profile or the save; the reports of unknown possibilities, forgotten ones,
// unknown units and commanders and out-of-range tops.
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"

#include "sources/CommonApi/Summon/SummonFree.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/IdleQuests/Api/IdleQuestsLogic.h"
#include "sources/Features/Mail/Api/MailLogic.h"
#include "sources/Features/PlayerInfo/Api/InviteFriendsLogic.h"
#include "sources/Features/Quests/Api/Logics/StoryQuestsLogic.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/ResourcesLogic/Api/ResourcesLogic.h"
#include "sources/Features/Supply/Api/Supply.h"
#include "sources/Features/Tops/Api/Tops.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/collection_logic.h"
#include "tests/support/game/commander_configs.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace possibility_checker_test {

namespace checker = notifications_logic::api::possibility_checker;
using test_support::checkReport;
using test_support::logs;
using Resource = gameAPI::resource::Type;

constexpr int64_t kNow = 1'767'744'000;
constexpr int kNone = -1;

bool check(uint32_t possibility, int id = kNone) {
    return checker::check(possibility, id);
}

class PossibilityChecker : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        supply::api::Supply::registerFeature();
        vip::api::Vip::registerFeature();
        alliances::api::Alliances::registerFeature();
        quests::api::QuestsLogic::registerFeature();
        mail::api::MailLogic::registerFeature();
        quests::api::StoryQuestsLogic::testing::resetTasksButtonMark();
        gameAPI::SummonFree::testing::resetSwitches();
        game_test::installConfigText(68, "<key>levels</key><array><dict><key>exp_required</key><integer>0"
                                         "</integer></dict></array>");
        ASSERT_NO_FATAL_FAILURE(beginSession());
        GSProtocol::testing::setServerTime(kNow);
    }
    void TearDown() override {
        ContextTest::TearDown();
        quests::api::StoryQuestsLogic::testing::resetTasksButtonMark();
        gameAPI::SummonFree::testing::resetSwitches();
        player_info::api::InviteFriendsLogic::registerFeature(false);
        idle_quests::api::IdleQuestsLogic::registerFeature(false);
        resources_logic::api::ResourcesLogic::registerFeature(false);
        tops::api::Tops::registerFeature(false);
        commanders_logic::api::CommandersLogic::registerFeature(false);
        units_logic::api::UnitsLogic::registerFeature(false);
        mail::api::MailLogic::registerFeature(false);
        quests::api::QuestsLogic::registerFeature(false);
        alliances::api::Alliances::registerFeature(false);
        vip::api::Vip::registerFeature(false);
        supply::api::Supply::registerFeature(false);
    }
    // The owner state `text` with the profile's own `profile` fields.
    void enter(const std::string& text = "", const std::string& profile = "") {
        proto_vantor::OwnerEnterResponse response;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "profile { player_info { account_id: \"me\" name: \"Me\" } " + profile + " } " + text, &response))
            << text;
        enterOwner(response);
        GSProtocol::testing::setServerTime(kNow);
    }
    static void own(Resource type, uint64_t amount) {
        PlayerProfile::get().setResourceAmount({type, amount});
    }
};

// What is active in an owner state with nothing in it: the rating arena's
// place was never seen, and the story quests' reminder is due.
const std::set<uint32_t> kActiveAtDefaults = {112, 145};

TEST_F(PossibilityChecker, AtTheDefaultsOnlyTheCommittedTableIsActiveAndOnlyTheForgottenOnesReport) {
    enter();
    const std::string forgotten = checkReport("!\"Forgotten possibility!\"");
    logs().expectLog(forgotten);
    std::set<uint32_t> active;
    for (uint32_t possibility = 0; possibility < 154; ++possibility)
        if (check(possibility, 0))
            active.insert(possibility);
    EXPECT_EQ(active, kActiveAtDefaults);
    EXPECT_EQ(logs().count(forgotten), 2u) << "101 and 102";

    const std::string invalid =
        checkReport("!\"Invalid \" \"notifications::Possibility\" \" enum value!!!\"");
    logs().expectLog(invalid);
    EXPECT_FALSE(check(154));
    EXPECT_FALSE(check(UINT32_MAX));
    EXPECT_EQ(logs().count(invalid), 2u);
}

TEST_F(PossibilityChecker, NeverActiveOnesStayFalseWithEverythingOwned) {
    enter();
    for (int type : {6, 7, 11, 12, 23, 29, 51, 112, 151, 152})
        own(Resource(type), 1000);
    for (uint32_t possibility : {25u, 29u, 43u, 140u, 141u, 143u})
        EXPECT_FALSE(check(possibility)) << possibility;
}

TEST_F(PossibilityChecker, ResourceCountsAgainstTheirThresholds) {
    enter();
    game_test::installConfigText(66, "<key>dog_tags_count_for_summon</key><integer>40</integer>");
    const struct {
        uint32_t possibility;
        Resource type;
        uint64_t below, reached;
    } cases[] = {
        {3, Resource(6), 0, 1},       {4, Resource(6), 1, 2},       {5, Resource(7), 0, 1},
        {6, Resource(7), 1, 2},       {51, Resource(11), 39, 40},   {52, Resource(12), 39, 40},
        {123, Resource(151), 59, 60}, {124, Resource(152), 59, 60}, {53, Resource(213), 0, 1},
        {54, Resource(176), 0, 1},    {55, Resource(156), 0, 1},    {56, Resource(186), 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.possibility);
        own(c.type, c.below);
        EXPECT_FALSE(check(c.possibility));
        own(c.type, c.reached);
        EXPECT_TRUE(check(c.possibility));
        own(c.type, 0);
    }
    own(Resource(6), 1);
    EXPECT_TRUE(check(3));
    EXPECT_FALSE(check(4)) << "exactly one folder is not several";
}

TEST_F(PossibilityChecker, TheActivityRewardWaitsForEverySupplyItem) {
    // The first item is ready, the second still uncollected.
    enter("supply { supply_items { reward { reward_items { reward_item_type: RESOURCE resource_info { "
          "resource_type: GOLD amount: 10 } } } collect_at: " +
          std::to_string(kNow - 10) +
          " cooldown: 60 } supply_items { reward { reward_items { reward_item_type: RESOURCE "
          "resource_info { resource_type: GOLD amount: 10 } } } collect_at: " +
          std::to_string(kNow + 600) + " cooldown: 60 } }");
    EXPECT_TRUE(check(1));
    EXPECT_FALSE(check(2));
    GSProtocol::testing::setServerTime(kNow - 20);
    EXPECT_FALSE(check(1)) << "the first item's time is not reached";
}

TEST_F(PossibilityChecker, VipRewardsAreUncollectedWhileALevelUpToTheCurrentOneLacksItsReward) {
    const std::string reward = "rewards { reward_items { reward_item_type: RESOURCE resource_info { "
                               "resource_type: GOLD amount: 100 } } "
                               "is_collected: ";
    enter("", "vip_level { level: 3 " + reward + "true } " + reward + "true } " + reward + "false } }");
    EXPECT_TRUE(check(59, 1));
    EXPECT_TRUE(check(59, 2));
    EXPECT_FALSE(check(59, 3));
    EXPECT_TRUE(check(58));
}

TEST_F(PossibilityChecker, AtVipLevelZeroNoRewardIsUncollected) {
    enter("", "vip_level { level: 0 }");
    EXPECT_FALSE(check(58));
}

TEST_F(PossibilityChecker, AnUnreadMailLightsTheMailbox) {
    enter("mailbox { mails { mail_id: 1 mail_type: BATTLE_PASS_REWARD is_read: true } mails { mail_id: 2 "
          "mail_type: BATTLE_PASS_REWARD } }");
    EXPECT_TRUE(check(57));
    mail::api::MailLogic::get()->collectMail(2);
    EXPECT_FALSE(check(57));
    mail::api::MailLogic::get()->removeReadMails();
    EXPECT_FALSE(check(57)) << "an empty mailbox";
}

TEST_F(PossibilityChecker, TopsAnyRewardIsTheTopRewardOfAnyTopAndALaterTopIsReported) {
    enter();
    EXPECT_EQ(check(77), check(78, 19));
    const std::string invalid = checkReport("!\"Invalid \" \"TopType\" \" enum value!!!\"");
    logs().expectLog(invalid);
    EXPECT_FALSE(check(78, 20));
    EXPECT_EQ(logs().count(invalid), 1u);
}

TEST_F(PossibilityChecker, ATopsRewardHintLightsItsTopAndAnyTop) {
    using TopType = tops::api::Tops::TopType;
    tops::api::Tops::registerFeature();
    game_test::installBundleConfig(tops::api::Tops::kMilestonesConfig, "top_milestone_rewards");
    enter("tops_with_reward: " +
          std::to_string(int(tops::api::Tops::typeToProto(TopType::GermanyCommandersPower))));
    EXPECT_TRUE(check(77));
    EXPECT_TRUE(check(78, 19));
    EXPECT_TRUE(check(78, int(TopType::GermanyCommandersPower)));
    EXPECT_FALSE(check(78, int(TopType::CampaignProgress)));
}

TEST_F(PossibilityChecker, TheSecondCountryStartsAtItsFirstMissionOnly) {
    enter();
    game_test::FakeCampaign& campaign = *game_test::FakeCampaign::get();
    const struct {
        uint32_t country, mission;
        bool started;
    } cases[] = {{2, 0, true}, {2, 1, false}, {1, 0, false}, {3, 0, false}};
    for (const auto& c : cases) {
        campaign.setProgress(c.country, c.mission);
        EXPECT_EQ(check(8), c.started) << c.country << " " << c.mission;
    }
}

TEST_F(PossibilityChecker, TheRatingArenaPlaceCountsAsChangedUntilItWasSeen) {
    enter();
    gameAPI::FeatureSavedData arena{gameAPI::Feature::Type::RatingArena};
    EXPECT_TRUE(check(112)) << "never seen";
    arena.set(int64_t(5), "rating_arena_place");
    EXPECT_FALSE(check(112)) << "no arena, so no place to differ";
}

TEST_F(PossibilityChecker, TheAlliancePlaceCountsAsChangedUntilItWasSeen) {
    enter("player_alliance_info { account_id: \"me\" member_type: 3 alliance { internal_alliance_id: \"a1\" "
          "rating_place: 0 } }");
    gameAPI::FeatureSavedData arena{gameAPI::Feature::Type::RatingArena};
    EXPECT_TRUE(check(111)) << "never seen, even at place 0";
    arena.set(int64_t(4), "alliances_war_place");
    EXPECT_FALSE(check(111)) << "place 0 is no place";
    alliances::api::Alliances::get()->getOwnAlliance()->refresh([] {
        proto_vantor::alliance::Alliance message;
        message.set_rating_place(4);
        return message;
    }());
    EXPECT_FALSE(check(111)) << "the place seen";
    arena.set(int64_t(7), "alliances_war_place");
    EXPECT_TRUE(check(111));

    alliances::api::Alliances::get()->leaveAlliance();
    arena.set(int64_t(-1), "alliances_war_place");
    EXPECT_FALSE(check(111)) << "without an alliance";
}

TEST_F(PossibilityChecker, ResearchKeysSplitByIntegerDivision) {
    for (uint32_t category = 0; category <= 6; ++category)
        for (uint32_t group = 0; group <= 3; ++group)
            for (uint32_t item = 0; item <= 28; ++item) {
                const checker::ResearchKey expected{category, group, item};
                ASSERT_EQ(checker::splitResearchKey(category * 1000 + group * 100 + item), expected);
            }
    EXPECT_EQ(checker::splitResearchKey(1100), (checker::ResearchKey{1, 1, 0}));
    enter();
    EXPECT_EQ(check(114, 6328), check(113));
}

TEST_F(PossibilityChecker, UnknownUnitsAndCommandersAreReported) {
    game_test::installUnitConfigs();
    units_logic::api::UnitsLogic::registerFeature();
    commanders_logic::api::CommandersLogic::registerFeature();
    enter("summon { current_faction: USSR }");
    const struct {
        uint32_t possibility;
        const char* report;
    } cases[] = {{24, "!\"Invalid unit for check!\""}, {120, "!\"Invalid commander for check!\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.possibility);
        logs().expectLog(checkReport(c.report));
        EXPECT_FALSE(check(c.possibility, 777));
        EXPECT_EQ(logs().count(checkReport(c.report)), 1u);
    }
}

TEST_F(PossibilityChecker, TheStoryReminderReadsTheSavedTimeOnlyOnce) {
    enter();
    gameAPI::FeatureSavedData quests{gameAPI::Feature::Type::Quests};
    quests.set(kNow - 60, "last_reminder_timestamp", "story_quests");
    EXPECT_FALSE(check(145)) << "shown a minute ago, the cooldown runs";
    quests.set(int64_t(0), "last_reminder_timestamp", "story_quests");
    EXPECT_FALSE(check(145)) << "the saved time is not read again";
    // New story quests, or a new run of the game, make it due at once.
    quests::api::StoryQuestsLogic::testing::resetTasksButtonMark();
    EXPECT_TRUE(check(145));
}

TEST_F(PossibilityChecker, CommanderSummonsAreAffordableOnceTwiceAndFree) {
    game_test::installUnitConfigs();
    game_test::installConfigText(17,
                                 std::string("<key>free_summons_on</key><true/><key>daily_free_summons</key>"
                                             "<integer>1</integer><key>summon_prices</key><dict><key>") +
                                     gameAPI::resource::typeToString(Resource::EventPoints) +
                                     "</key><dict><key>1</key><integer>5</integer><key>10</key><integer>45"
                                     "</integer></dict></dict>");
    commanders_logic::api::CommandersLogic::registerFeature();
    enter("summon { current_faction: USSR } commanders_summon { free_summons { count: 0 } }");
    // A single summon costs 5 points, or one faction folder.
    const struct {
        uint32_t possibility;
        Resource type;
        uint64_t below, reached;
    } cases[] = {
        {115, Resource::EventPoints, 4, 5},
        {116, Resource::EventPoints, 9, 10},
        {117, Resource::CommanderFactionFolders, 0, 1},
        {118, Resource::CommanderFactionFolders, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.possibility);
        own(c.type, c.below);
        EXPECT_FALSE(check(c.possibility));
        own(c.type, c.reached);
        EXPECT_TRUE(check(c.possibility));
    }
    EXPECT_TRUE(check(119));
    commanders_logic::api::getCommanderSummonLogic()->getSummonFree().use(1);
    EXPECT_FALSE(check(119)) << "today's free summon used";
    for (uint32_t possibility = 125; possibility <= 139; ++possibility)
        EXPECT_FALSE(check(possibility)) << possibility << " asks another summon logic, absent here";
}

TEST_F(PossibilityChecker, AnOpenedJournalEntryWaitsForItsReward) {
    using gameAPI::Unit;
    game_test::installUnitConfigs();
    units_logic::api::UnitsLogic::registerFeature();
    // One entry opened, one opened and collected, the third never opened.
    enter("summon { current_faction: USSR } units_journal { units { unit_type: T_34 is_opened: true } units "
          "{ unit_type: ARMORED_TROOPS "
          "is_opened: true is_reward_collected: true } }");
    const int opened = int(Unit::nameFromProto(1)), collected = int(Unit::nameFromProto(2)),
              unopened = int(Unit::nameFromProto(3));
    EXPECT_TRUE(check(60));
    EXPECT_TRUE(check(61, opened));
    EXPECT_FALSE(check(61, collected));
    EXPECT_FALSE(check(61, unopened));
    proto_vantor::UnitsJournal onlyCollected;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "units { unit_type: ARMORED_TROOPS is_opened: true is_reward_collected: true }", &onlyCollected));
    units_logic::api::getUnitsJournal()->load(onlyCollected);
    EXPECT_FALSE(check(60));
    EXPECT_FALSE(check(61, opened));
    for (uint32_t possibility = 62; possibility <= 67; ++possibility)
        EXPECT_FALSE(check(possibility, 0)) << possibility << " asks another journal, absent here";
}

TEST_F(PossibilityChecker, TheResourcesLogicFlagIsItsNewBadges) {
    resources_logic::api::ResourcesLogic::registerFeature();
    enter();
    resources_logic::api::ResourcesLogic& logic = *resources_logic::api::ResourcesLogic::get();
    EXPECT_FALSE(check(150));
    own(Resource::BadgeLoginDaysInRow, 7);
    logic.refreshBadges();
    EXPECT_TRUE(check(150));
    logic.clearNewBadges();
    EXPECT_FALSE(check(150));
}

TEST_F(PossibilityChecker, TheInventoriesSuggestWhatTheirLevelUpChecksAllow) {
    game_test::installUnitConfigs();
    game_test::installCommanderConfigs();
    game_test::CollectionLogic levelUps;
    enter("",
          "units { units { unit_id: 1 unit_info { unit_type: T_34 unit_tier: COMMON_UNIT level: 4 } } } "
          "commanders { commanders { commander_id: 301 info { type: G_ZHUKOV tier: COMMON_COMMANDER level: 5 "
          "} } }");
    EXPECT_TRUE(check(152));
    EXPECT_TRUE(check(153));
    levelUps.unitDefaultAnswer = game_test::CollectionLogic::UnitResult::NotEnoughResources;
    levelUps.defaultAnswer = commanders_logic::api::LevelUpNoResources;
    PlayerProfile::getUnitsInventory().resetCaches();
    PlayerProfile::getCommandersInventory()->resetCaches();
    EXPECT_FALSE(check(152));
    EXPECT_FALSE(check(153));
}

TEST_F(PossibilityChecker, InvitedFriendsAreNewUntilSeenAndWaitForTheirRewards) {
    using player_info::api::InviteFriendsLogic;
    InviteFriendsLogic::registerFeature();
    game_test::installConfigPlist(InviteFriendsLogic::kConfig, "invited_players");
    // The account's creation time is what seeing the invites saves.
    proto_vantor::OwnerEnterResponse response;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "profile { player_info { account_id: \"me\" create_timestamp: 1764201600 } } invited_players { "
        "invited_players { profile { account_id: \"friend-1\" } is_reward_collected: true } invited_players "
        "{ "
        "profile { account_id: \"friend-2\" } } }",
        &response));
    ASSERT_NO_FATAL_FAILURE(enterOwner(response));
    InviteFriendsLogic& invites = *InviteFriendsLogic::get();
    EXPECT_TRUE(check(148));
    invites.saveUpdateTimestamp();
    EXPECT_FALSE(check(148));
    EXPECT_TRUE(check(149));
    invites.collectReward(1);
    EXPECT_FALSE(check(149));
}

TEST_F(PossibilityChecker, AnIdleQuestPastItsFinishWaitsAndTheQuestsAreNewUntilSeen) {
    idle_quests::api::IdleQuestsLogic::registerFeature();
    game_test::installConfigText(43,
                                 "<key>points_for_level</key><array><integer>0</integer><integer>10</integer>"
                                 "</array>");
    // The quests load beside their VIP safe.
    enter("idle_quests { idle_quests { quest_id: 1 is_active: true finish_timestamp: " +
          std::to_string(kNow + 100) +
          " duration: 600 points: 7 reward { reward_items { reward_item_type: RESOURCE resource_info { "
          "resource_type: GOLD amount: 10 } } } units_with_tier: 1 total_units_count: 1 tier_for_units: "
          "COMMON_UNIT } update_at: " +
          std::to_string(kNow + 86400) + " } vip_safes { vip_safe_type: IDLE_QUESTS_VIP_SAFE }");
    EXPECT_FALSE(check(14)) << "still running";
    GSProtocol::testing::setServerTime(kNow + 100);
    EXPECT_TRUE(check(14));
    EXPECT_TRUE(check(15));
    idle_quests::api::IdleQuestsLogic::get()->saveUpdateTimestamp();
    EXPECT_FALSE(check(15));
}

// A new list whose window shows no quest (the one it holds waits its turn)
// has nothing to point at, until the quest comes up.
TEST_F(PossibilityChecker, ANewIdleQuestsListWithNoQuestToShowIsNoNews) {
    idle_quests::api::IdleQuestsLogic::registerFeature();
    enter("idle_quests { idle_quests { quest_id: 1 duration: 600 units_with_tier: 1 total_units_count: 1 "
          "tier_for_units: COMMON_UNIT } update_at: " +
          std::to_string(kNow + 86400) + " } vip_safes { vip_safe_type: IDLE_QUESTS_VIP_SAFE }");
    idle_quests::api::IdleQuestsLogic& quests = *idle_quests::api::IdleQuestsLogic::get();
    ASSERT_TRUE(quests.getQuests().empty());
    EXPECT_FALSE(check(15));
    quests.getQuest(1)->activate();
    ASSERT_EQ(quests.getQuests().size(), 1u);
    EXPECT_TRUE(check(15));
}

} // namespace possibility_checker_test
