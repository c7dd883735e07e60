// The idle quests loaded from an owner state on the virtual clock: starting
// one or several quests, the timer, collecting with points into levels, the
// cycle's end, auto-fill over a fixed inventory and its gates, and the VIP
// safe that keeps the VIP rewards until it is opened.
#include "sources/Features/IdleQuests/Api/IdleQuestsLogic.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/RewardsLogic/Api/SafeBox.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using idle_quests::api::IdleQuestsLogic;
using Start = IdleQuestsLogic::QuestStart;
using Uids = std::vector<uint32_t>;

constexpr int64_t kNow = 1000000;
constexpr unsigned kConfig = 43;
constexpr int kFrance = 2;

// 12 units of 4 factions, tiers 0 to 9; 1 and 2, 9 and 11 are one kind each.
constexpr const char* kUnits =
    "units { base_uid: 100 unit_slots: 20 "
    "units { unit_id: 1 unit_info { unit_type: T_34 unit_tier: COMMON_UNIT level: 1 } } "
    "units { unit_id: 2 unit_info { unit_type: T_34 unit_tier: EPIC_UNIT level: 1 } } "
    "units { unit_id: 3 unit_info { unit_type: KV_1 unit_tier: LEGENDARY_UNIT level: 1 } } "
    "units { unit_id: 4 unit_info { unit_type: PANTHER unit_tier: RARE_UNIT level: 1 } } "
    "units { unit_id: 5 unit_info { unit_type: TIGER unit_tier: HEROIC_UNIT level: 1 } } "
    "units { unit_id: 6 unit_info { unit_type: PANZER_IV unit_tier: ASCENDED_UNIT level: 1 } } "
    "units { unit_id: 7 unit_info { unit_type: CROMWELL_III unit_tier: RARE_PLUS_UNIT level: 1 } } "
    "units { unit_id: 8 unit_info { unit_type: CENTURION unit_tier: EPIC_PLUS_UNIT level: 1 } } "
    "units { unit_id: 9 unit_info { unit_type: M4_SHERMAN unit_tier: LEGENDARY_PLUS_UNIT level: 1 } } "
    "units { unit_id: 10 unit_info { unit_type: M3_LEE unit_tier: HEROIC_PLUS_UNIT level: 1 } } "
    "units { unit_id: 11 unit_info { unit_type: M4_SHERMAN unit_tier: EPIC_UNIT level: 1 } } "
    "units { unit_id: 12 unit_info { unit_type: SNIPERS unit_tier: COMMON_UNIT level: 1 } } }";

constexpr const char* kGold = "reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD "
                              "amount: %d } }";

std::string gold(int amount) {
    char text[200];
    std::snprintf(text, sizeof(text), kGold, amount);
    return text;
}

std::string levelsConfig(const std::string& points) {
    return "<key>points_for_level</key><array>" + points +
           "</array>"
           "<key>demo_requirement_for_autofill</key><dict><key>stage</key><string>france</string>"
           "<key>mission</key><integer>3</integer></dict>"
           "<key>campaign_requirement_for_autofill</key><dict><key>stage</key><string>france</string>"
           "<key>mission</key><integer>6</integer></dict>";
}
constexpr const char* kFourLevels =
    "<integer>0</integer><integer>10</integer><integer>20</integer><integer>30</integer>";

class IdleQuestsLogicTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        IdleQuestsLogic::registerFeature();
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(kConfig, levelsConfig(kFourLevels)));
        ASSERT_NO_FATAL_FAILURE(beginSession());
        mListener.regEvent(IdleQuestsLogic::kChangedEvent, [this](void* param) {
            mEvents.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(param)));
        });
    }
    void TearDown() override {
        mLogic.reset();
        ContextTest::TearDown();
        IdleQuestsLogic::registerFeature(false);
    }

    // The text of one quest: uid, whether active, finish time (0 not
    // started), the extra fields (requirements default to one unit of any
    // tier).
    static std::string quest(uint32_t uid, bool active, int64_t finish, const std::string& extra = "") {
        return "idle_quests { quest_id: " + std::to_string(uid) +
               " is_active: " + (active ? "true" : "false") + " finish_timestamp: " + std::to_string(finish) +
               " duration: 600 points: 7 reward { " + gold(10) + " } vip_reward { " + gold(3) + " } " +
               (extra.empty() ? "units_with_tier: 1 total_units_count: 1 tier_for_units: COMMON_UNIT"
                              : extra) +
               " } ";
    }

    // A fresh feature loaded with the idle quests of `quests` (texts of
    // quest()), the cycle ending at `updateAt`, level and points, and the
    // idle quests' safe (bought, holding 1 gold); the player's units come
    // from the session's enter.
    void enter(const std::string& quests, int64_t updateAt = kNow + 86400, const std::string& more = "",
               bool withSafe = true) {
        if (!mEntered) {
            proto_vantor::OwnerEnterResponse first;
            ASSERT_TRUE(google::protobuf::TextFormat::MergeFromString(kUnits, first.mutable_profile()));
            addSafe(first);
            ASSERT_NO_FATAL_FAILURE(enterOwner(first));
            mEntered = true;
        }
        GSProtocol::testing::setServerTime(kNow);
        proto_vantor::OwnerEnterResponse response;
        ASSERT_TRUE(google::protobuf::TextFormat::MergeFromString(
            quests + "update_at: " + std::to_string(updateAt) + " " + more, response.mutable_idle_quests()));
        if (withSafe)
            addSafe(response);
        mLogic.reset();
        mLogic = std::make_unique<IdleQuestsLogic>();
        mLoaded = mLogic->load(response);
        game_test::takePendingBatch();
        mEvents.clear();
    }
    static void addSafe(proto_vantor::OwnerEnterResponse& response) {
        proto_vantor::rewards::VipSafe* safe = response.add_vip_safes();
        safe->set_vip_safe_type(proto_vantor::rewards::IDLE_QUESTS_VIP_SAFE);
        safe->set_is_open(true);
        ASSERT_TRUE(google::protobuf::TextFormat::MergeFromString(gold(1), safe->mutable_reward()));
    }
    IdleQuestsLogic& feature() { return *mLogic; }
    void advance(int64_t seconds) {
        GSProtocol::testing::setServerTime(GSProtocol::getServerTimeCurrent() + seconds);
        for (int i = 0; i < 130; ++i)
            frame();
    }
    Uids shownUids() {
        Uids uids;
        for (const idle_quests::api::IdleQuest* quest : feature().getQuests())
            uids.push_back(static_cast<uint32_t>(quest->getUID()));
        return uids;
    }
    static uint64_t goldIn(const gameAPI::Reward& reward) {
        return reward.getResources().getAmount(gameAPI::resource::Type::Gold);
    }

    event::SmartListener mListener;
    std::vector<uint32_t> mEvents;
    std::unique_ptr<IdleQuestsLogic> mLogic;
    bool mEntered = false;
    bool mLoaded = false;
};

const char* const kStartRefused = "!\"Fail to \" \"canStartQuest(uid, units)\"\" !!!\"";
const char* const kCollectRefused = "!\"Fail to \" \"canCollectReward(uid)\"\" !!!\"";

TEST_F(IdleQuestsLogicTest, StartingSeveralIsAllOrNothing) {
    ASSERT_NO_FATAL_FAILURE(enter(quest(1, true, 0) + quest(2, true, 0)));
    // Two units for a one-unit quest.
    EXPECT_FALSE(feature().startQuests({Start{1, {3}}, Start{2, {4, 5}}}));
    EXPECT_FALSE(feature().getQuest(1)->isStarted());
    EXPECT_TRUE(mEvents.empty());
    EXPECT_TRUE(game_test::takeActionTexts().empty());

    EXPECT_TRUE(feature().startQuests({}));
    EXPECT_EQ(mEvents, Uids{0}) << "an empty list still rebuilds the timer and tells";

    mEvents.clear();
    ASSERT_TRUE(feature().startQuests({Start{1, {3}}, Start{2, {4}}}));
    EXPECT_EQ(mEvents, Uids{0});
    EXPECT_EQ(feature().getQuest(2)->getFinishTime(), kNow + 600);
    EXPECT_EQ(game_test::takeActionTexts(),
              (std::vector<std::string>{"15.1 quest_id: 1 unit_ids: 3", "15.1 quest_id: 2 unit_ids: 4"}));
    // A started quest takes no second start.
    test_support::logs().expectLog(kStartRefused);
    EXPECT_FALSE(feature().startQuest(Start{1, {5}}));
}

TEST_F(IdleQuestsLogicTest, CollectingAllSkipsWhatCannotBeCollected) {
    ASSERT_NO_FATAL_FAILURE(
        enter(quest(1, true, kNow - 5) + quest(2, true, kNow + 100) + quest(3, false, 0)));
    EXPECT_FALSE(feature().collectRewards({}));
    EXPECT_TRUE(mEvents.empty());

    EXPECT_TRUE(feature().collectRewards({2, 99}));
    EXPECT_EQ(mEvents, Uids{0}) << "nothing collectable still tells once";
    EXPECT_TRUE(game_test::takeActionTexts().empty());

    mEvents.clear();
    EXPECT_EQ(feature().getCompletedQuests(), Uids{1});
    EXPECT_TRUE(feature().collectRewards({2, 1}));
    EXPECT_EQ(mEvents, Uids{0});
    EXPECT_EQ(game_test::takeActionTexts(), std::vector<std::string>{"15.2 quest_id: 1"});
    EXPECT_TRUE(feature().getQuest(3)->isActive()) << "the waiting quest opens";
    EXPECT_FALSE(feature().hasRewardsToCollect());

    test_support::logs().expectLog(kCollectRefused);
    EXPECT_FALSE(feature().collectReward(1));
}

TEST_F(IdleQuestsLogicTest, PointsRaiseAtMostOneLevelAndFillTheTopLevel) {
    struct Case {
        const char* name;
        uint32_t level, points, questPoints;
        uint32_t expectedLevel, expectedPoints;
    } const cases[] = {
        {"below the next need", 0, 2, 7, 0, 9},
        {"one level, surplus kept past the next need", 0, 20, 35, 1, 45},
        {"top level: a full bar", 3, 5, 7, 3, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string points = "points: " + std::to_string(c.questPoints);
        ASSERT_NO_FATAL_FAILURE(enter(
            quest(1, true, kNow - 1,
                  "tier_for_units: COMMON_UNIT units_with_tier: 1 total_units_count: 1 " + points),
            kNow + 86400, "level: " + std::to_string(c.level) + " points: " + std::to_string(c.points)));
        ASSERT_TRUE(feature().collectReward(1));
        EXPECT_EQ(feature().getLevel(), c.expectedLevel);
        EXPECT_EQ(feature().getPoints(), c.expectedPoints);
        EXPECT_EQ(mEvents, Uids{1});
    }
}

TEST_F(IdleQuestsLogicTest, OneEntryLevelTableHasNoLevelsAbove) {
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(kConfig, levelsConfig("<integer>40</integer>")));
    ASSERT_NO_FATAL_FAILURE(enter(quest(1, true, kNow - 1), kNow + 86400, "level: 0 points: 3"));
    test_support::logs().expectLog("!\"Fail to \" \"elem.getNumElems() > 1\"\" !!!\"");
    EXPECT_EQ(feature().getMaxLevel(), 0u);
    ASSERT_TRUE(feature().collectReward(1));
    EXPECT_EQ(feature().getLevel(), 0u);
    EXPECT_EQ(feature().getPoints(), 40u);
}

TEST_F(IdleQuestsLogicTest, AfterTheCycleOpenQuestsVanishWhileStartedOnesStay) {
    ASSERT_NO_FATAL_FAILURE(
        enter(quest(1, true, 0) + quest(2, true, kNow + 50) + quest(3, true, 0), kNow + 100));
    EXPECT_EQ(shownUids(), (Uids{1, 2, 3}));
    GSProtocol::testing::setServerTime(kNow + 200);
    EXPECT_EQ(shownUids(), Uids{2});
    EXPECT_FALSE(feature().canStartQuest(1, {3}));
    EXPECT_TRUE(feature().canCollectReward(2));
    EXPECT_TRUE(feature().collectReward(2));
}

TEST_F(IdleQuestsLogicTest, TimerGoesToTheCycleEndWhileACompletedQuestWaits) {
    struct Case {
        const char* name;
        std::string quests;
        Uids atRunningEnd;
    } const cases[] = {
        {"only the running quest: its end", quest(2, true, kNow + 100), Uids{2}},
        {"a completed quest waits: the cycle's end", quest(1, true, kNow - 10) + quest(2, true, kNow + 100),
         Uids{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(enter(c.quests, kNow + 1000));
        advance(150);
        EXPECT_EQ(mEvents, c.atRunningEnd);
        EXPECT_FALSE(feature().isOutOfDate());
        mEvents.clear();
        advance(900);
        EXPECT_EQ(mEvents, (Uids{0, 0})) << "the cycle's end, then the out-of-date notice";
        EXPECT_TRUE(feature().isOutOfDate());
    }
}

TEST_F(IdleQuestsLogicTest, AutoFillChoosesTheLowestFittingUnits) {
    struct Case {
        const char* name;
        std::string requirements;
        Uids excluded;
        Uids expected;
    } const cases[] = {
        {"tier-bound units first, lowest tier first",
         "tier_for_units: EPIC_UNIT units_with_tier: 2 total_units_count: 2",
         {},
         {2, 11}},
        {"never two of one kind",
         "tier_for_units: EPIC_UNIT units_with_tier: 1 total_units_count: 3",
         {},
         {2, 12, 4}},
        {"best free unit below the tier",
         "tier_for_units: ASCENDED_UNIT units_with_tier: 1 total_units_count: 1",
         {6},
         {}},
        {"a tier-bound unit fills its faction's slot",
         "factions_required: GERMANY tier_for_units: HEROIC_UNIT units_with_tier: 1 total_units_count: 2",
         {},
         {5, 1}},
        {"faction slots in the second pass",
         "factions_required: UNITED_KINGDOM factions_required: AMERICA tier_for_units: LEGENDARY_UNIT "
         "units_with_tier: 1 total_units_count: 3",
         {},
         {3, 7, 11}},
        {"a faction short of units",
         "factions_required: UNITED_KINGDOM factions_required: UNITED_KINGDOM factions_required: "
         "UNITED_KINGDOM "
         "tier_for_units: COMMON_UNIT units_with_tier: 1 total_units_count: 3",
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(enter(quest(1, true, 0, c.requirements)));
        const Uids units = feature().autoFill(1, c.excluded);
        EXPECT_EQ(units, c.expected);
        if (!units.empty()) {
            EXPECT_TRUE(feature().canStartQuest(1, units));
        }
    }
}

TEST_F(IdleQuestsLogicTest, UnitsAwayOnARunningQuestAreNotFree) {
    const std::string epic = "tier_for_units: EPIC_UNIT units_with_tier: 1 total_units_count: 1";
    ASSERT_NO_FATAL_FAILURE(enter(quest(1, true, 0, epic) + quest(2, true, 0, epic)));
    const Uids first = feature().autoFill(1, {});
    ASSERT_EQ(first, Uids{2});
    // Start-all passes the units chosen so far; one kind may go on two quests.
    EXPECT_EQ(feature().autoFill(2, first), Uids{11});
    ASSERT_TRUE(feature().startQuest(Start{1, first}));
    EXPECT_EQ(feature().autoFill(2, {}), Uids{11});
    EXPECT_EQ(feature().getFreeUnits().size(), 11u);
    EXPECT_TRUE(feature().autoFill(1, {}).empty()) << "started";
}

TEST_F(IdleQuestsLogicTest, AutoFillIsOpenBeforeTheDemoMissionFromTheCampaignMissionOrWithVip) {
    ASSERT_NO_FATAL_FAILURE(enter(quest(1, true, 0)));
    game_test::FakeCampaign* campaign = game_test::FakeCampaign::get();
    vip::api::VipFacts* vip = vip::api::VipFacts::get();
    ASSERT_NE(campaign, nullptr);
    ASSERT_NE(vip, nullptr);
    const uint32_t vipLevel =
        vip::api::VipFacts::getAbilityStartLevel(vip::api::VipFacts::LevelAbility::IdleQuestsAutofill, 1);
    struct Case {
        const char* name;
        uint32_t missionIndex, vipLevel;
        bool available;
    } const cases[] = {
        {"before the demo mission", 1, 0, true},
        {"between demo and campaign", 3, 0, false},
        {"between, with the VIP level", 3, vipLevel, true},
        {"the campaign mission reached", 5, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        campaign->setProgress(kFrance, c.missionIndex);
        vip->setLevel(c.vipLevel);
        EXPECT_EQ(feature().isAutoFillAvailable(), c.available);
    }
}

TEST_F(IdleQuestsLogicTest, LoadWithoutTheIdleQuestsSafeFails) {
    test_support::logs().expectLog("!\"Fail to \" \"safeBoxInfo != nullptr\"\" !!!\"");
    test_support::logs().expectLog("Feature 'IdleQuests' failed to load!");
    ASSERT_NO_FATAL_FAILURE(enter(quest(1, true, 0), kNow + 86400, "", false));
    EXPECT_FALSE(mLoaded);
    EXPECT_FALSE(feature().isLoaded());
}

TEST_F(IdleQuestsLogicTest, ClosedSafeKeepsTheVipRewardsUntilOpened) {
    ASSERT_NO_FATAL_FAILURE(enter(quest(1, true, kNow - 1) + quest(2, true, kNow - 1)));
    rewards_logic::api::SafeBox* safe = feature().getSafeBox();
    ASSERT_NE(safe, nullptr);
    ASSERT_FALSE(safe->isOpened());
    ASSERT_TRUE(feature().collectReward(1));
    EXPECT_EQ(goldIn(safe->getReward()), 4u);
    EXPECT_TRUE(feature().getQuest(1)->getReward().isCollected());
    game_test::takeActionTexts();

    ASSERT_TRUE(feature().openSafeBox(true));
    EXPECT_TRUE(safe->isOpened());
    // The safe type travels as IDLE_QUESTS_VIP_SAFE = 4.
    EXPECT_EQ(game_test::takeActionTexts(), std::vector<std::string>{"3.5 vip_safe_type: 4"});
    ASSERT_TRUE(feature().collectReward(2));
    EXPECT_EQ(goldIn(safe->getReward()), 4u) << "paid directly once opened";

    test_support::logs().expectLog("!\"Fail to \" \"mSafeBox && mSafeBox->canOpen()\"\" !!!\"");
    EXPECT_FALSE(feature().openSafeBox(true));
}


TEST_F(IdleQuestsLogicTest, QuestsOutOfRangeAreLeftOutOfTheLoad) {
    struct Case {
        const char* name;
        std::string quest;
        const char* report;
    } const cases[] = {
        {"uid 0", "quest_id: 0 duration: 600 units_with_tier: 1 total_units_count: 1",
         "!\"mUID\" \" less than \" \"UID_MIN\""},
        {"uid past the signed range",
         "quest_id: 2147483648 duration: 600 units_with_tier: 1 total_units_count: 1",
         "!\"mUID\" \" greater than \" \"UID_MAX\""},
        {"no duration", "quest_id: 5 units_with_tier: 1 total_units_count: 1", "mDuration"},
        {"duration too long", "quest_id: 5 duration: 100001 units_with_tier: 1 total_units_count: 1",
         "mDuration"},
        {"eleven tier-bound units", "quest_id: 5 duration: 600 units_with_tier: 11 total_units_count: 11",
         "mNumRequiredUnitsWithTier"},
        {"fewer units than tier-bound ones",
         "quest_id: 5 duration: 600 units_with_tier: 3 total_units_count: 2", "mNumRequiredUnitsTotal"},
        {"fewer units than factions",
         "quest_id: 5 duration: 600 units_with_tier: 1 total_units_count: 1 factions_required: USSR "
         "factions_required: GERMANY",
         "mRequiredFactions.size()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::logs().expectLog(c.report);
        ASSERT_NO_FATAL_FAILURE(
            enter(quest(1, true, 0) + "idle_quests { tier_for_units: COMMON_UNIT " + c.quest + " } "));
        EXPECT_TRUE(mLoaded);
        EXPECT_EQ(shownUids(), Uids{1});
        EXPECT_TRUE(test_support::logs().contains(c.report));
        test_support::logs().clear();
    }
}

TEST_F(IdleQuestsLogicTest, AutoFillRequirementsFallBackToTheirDefaults) {
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
        kConfig, "<key>demo_requirement_for_autofill</key><dict><key>mission</key><integer>0</integer></dict>"
                 "<key>campaign_requirement_for_autofill</key><dict><key>stage</key><string>france</string>"
                 "<key>mission</key><integer>4</integer></dict>"));
    ASSERT_NO_FATAL_FAILURE(enter(quest(1, true, 0)));
    test_support::logs().expectLog("elem.getElem(\"stage\").isValid()");
    test_support::logs().expectLog("missionIndex > 0");
    gameAPI::Country stage = gameAPI::Country::Num;
    uint32_t missionIndex = 99;
    feature().getDemoRequirementForAutofill(stage, missionIndex);
    EXPECT_EQ(stage, gameAPI::Country::France);
    EXPECT_EQ(missionIndex, 0u);
    EXPECT_TRUE(test_support::logs().contains("missionIndex > 0"));
    EXPECT_TRUE(test_support::logs().contains("elem.getElem(\"stage\").isValid()"));
    feature().getCampaignRequirementForAutofill(stage, missionIndex);
    EXPECT_EQ(stage, gameAPI::Country::France);
    EXPECT_EQ(missionIndex, 3u) << "zero-based";
}

} // namespace
