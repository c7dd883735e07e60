// One idle quest over an entered owner with the VIP feature: the load's range
// and enum checks with their reports, the party test against the units
// inventory, the seconds left, and collecting with the VIP part paid or
// kept for the safe.
#include "sources/Features/IdleQuests/Api/IdleQuest.h"

#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "sources/Context/Protocol/Proto/idle_quests.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"

#include <google/protobuf/text_format.h>

#include <memory>
#include <string>
#include <vector>

namespace idle_quest_test {
namespace {

using idle_quests::api::IdleQuest;
using Uids = std::vector<uint32_t>;

constexpr int64_t kNow = 1'700'000'000;
constexpr unsigned kVipConfig = 68;

// 1 and 2 Soviet, 3 German (rare), 4 American, 5 British (epic).
constexpr const char* kUnits =
    "units { base_uid: 100 unit_slots: 20 "
    "units { unit_id: 1 unit_info { unit_type: T_34 unit_tier: COMMON_UNIT level: 1 } } "
    "units { unit_id: 2 unit_info { unit_type: KV_1 unit_tier: COMMON_UNIT level: 1 } } "
    "units { unit_id: 3 unit_info { unit_type: MAUS unit_tier: RARE_UNIT level: 1 } } "
    "units { unit_id: 4 unit_info { unit_type: M7_PRIEST unit_tier: COMMON_UNIT level: 1 } } "
    "units { unit_id: 5 unit_info { unit_type: CENTURION unit_tier: EPIC_UNIT level: 1 } } }";

constexpr const char* kGold10 =
    "reward { reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: 10 } } } "
    "vip_reward { reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: 3 } "
    "} } ";

class IdleQuestTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        vip::api::Vip::registerFeature();
        // The VIP part of an idle quest is half its reward from level 2 on.
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
            kVipConfig,
            "<key>levels</key><array><dict><key>exp_required</key><integer>0</integer></dict>"
            "<dict><key>exp_required</key><integer>100</integer></dict>"
            "<dict><key>exp_required</key><integer>300</integer></dict></array>"
            "<key>abilities</key><dict><key>idle_quest_vip_reward</key><array><integer>0</integer>"
            "<integer>0</integer><integer>50</integer></array></dict>"));
        ASSERT_NO_FATAL_FAILURE(beginSession());
        proto_vantor::OwnerEnterResponse response;
        ASSERT_TRUE(google::protobuf::TextFormat::MergeFromString(kUnits, response.mutable_profile()));
        ASSERT_NO_FATAL_FAILURE(enterOwner(response));
        GSProtocol::testing::setServerTime(kNow);
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) {
            mPaidGold += reward.getResources().getAmount(gameAPI::resource::Type::Gold);
        });
    }
    void TearDown() override {
        gameAPI::Reward::setCollector(nullptr);
        ContextTest::TearDown();
        vip::api::Vip::registerFeature(false);
    }

    // The message of a quest of one common unit with `fields` merged over it.
    static proto_vantor::IdleQuest message(const std::string& fields) {
        proto_vantor::IdleQuest quest;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(
            std::string("quest_id: 1 is_active: true duration: 600 units_with_tier: 1 total_units_count: 1 "
                        "tier_for_units: COMMON_UNIT ") +
                kGold10,
            &quest));
        EXPECT_TRUE(google::protobuf::TextFormat::MergeFromString(fields, &quest));
        return quest;
    }
    static std::unique_ptr<IdleQuest> loaded(const std::string& fields) {
        auto quest = std::make_unique<IdleQuest>();
        EXPECT_TRUE(quest->load(message(fields)));
        return quest;
    }
    // The gold of the rewards paid to the player.
    uint64_t mPaidGold = 0;
};

constexpr const char* kInvalidFaction = "!\"Invalid \" \"Unit::Faction\" \" enum value!!!\"";

TEST_F(IdleQuestTest, LoadChecksRangesInvariantsAndFactions) {
    struct Case {
        const char* name;
        std::string fields;
        std::vector<int> factions;        // protocol values added after the text
        std::vector<std::string> reports; // none: the load succeeds
    } const cases[] = {
        {"the longest duration", "duration: 100000", {}, {}},
        {"a duration too long", "duration: 100001", {}, {"!\"mDuration\" \" greater than \" \"100000\""}},
        {"no duration", "duration: 0", {}, {"!\"mDuration\" \" less than \" \"1\""}},
        {"fewer units than tier-bound ones",
         "units_with_tier: 3 total_units_count: 2",
         {},
         {"!\"Fail to \" \"mNumRequiredUnitsTotal >= mNumRequiredUnitsWithTier\"\" !!!\""}},
        {"fewer units than factions",
         "total_units_count: 2",
         {1, 2, 4},
         {"!\"Fail to \" \"mNumRequiredUnitsTotal >= (uint)mRequiredFactions.size()\"\" !!!\""}},
        {"a faction not set", "", {0}, {"!\"Invalid \" \"Faction\" \" enum value!!!\"", kInvalidFaction}},
        {"a faction past the last",
         "",
         {7},
         {"!\"Invalid \" \"Faction\" \" enum value!!!\"", kInvalidFaction}},
        {"a unit uid 0", "unit_ids: 0", {}, {"!\"unitUID\" \" less than \" \"UID_MIN\""}},
        {"a unit uid past the signed range",
         "unit_ids: 2147483648",
         {},
         {"!\"unitUID\" \" greater than \" \"UID_MAX\""}},
        {"a tier not set",
         "tier_for_units: UNIT_TIER_NOT_SET",
         {},
         {"!\"Invalid \" \"Tier\" \" enum value!!!\"", "!\"Invalid \" \"Unit::Tier\" \" enum value!!!\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& report : c.reports)
            test_support::logs().expectLog(report);
        proto_vantor::IdleQuest quest = message(c.fields);
        for (int faction : c.factions)
            quest.add_factions_required(static_cast<proto_vantor::Faction>(faction));
        IdleQuest loadedQuest;
        EXPECT_EQ(loadedQuest.load(quest), c.reports.empty());
        for (const std::string& report : c.reports)
            EXPECT_TRUE(test_support::logs().contains(report)) << report;
        test_support::logs().clear();
    }
}

TEST_F(IdleQuestTest, APartyMeetsTheSizeTheTierCountAndEveryFactionSlot) {
    struct Case {
        const char* name;
        const char* requirements;
        Uids party;
        bool valid;
    } const cases[] = {
        {"two Soviet slots, two Soviet units",
         "factions_required: USSR factions_required: USSR total_units_count: 2",
         {1, 2},
         true},
        {"two Soviet slots, a German unit in one",
         "factions_required: USSR factions_required: USSR total_units_count: 2",
         {1, 3},
         false},
        {"one German slot, the others fill free places",
         "factions_required: GERMANY total_units_count: 3",
         {1, 3, 4},
         true},
        {"too few units", "total_units_count: 3", {1, 2}, false},
        {"too few of the tier",
         "units_with_tier: 2 total_units_count: 3 tier_for_units: RARE_UNIT",
         {1, 3, 4},
         false},
        {"enough of the tier",
         "units_with_tier: 2 total_units_count: 3 tier_for_units: RARE_UNIT",
         {1, 3, 5},
         true},
        {"a unit the inventory lacks, the others enough",
         "factions_required: USSR total_units_count: 2",
         {1, 99},
         true},
        {"a unit the inventory lacks in a faction slot",
         "factions_required: USSR factions_required: GERMANY total_units_count: 2",
         {1, 99},
         false},
        {"a unit the inventory lacks short of the tier count",
         "units_with_tier: 2 total_units_count: 2",
         {1, 99},
         false},
        // Callers keep parties free of repeats; the test does not.
        {"one uid twice",
         "factions_required: USSR factions_required: USSR total_units_count: 2",
         {1, 1},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loaded(c.requirements)->validateUnits(c.party), c.valid);
    }
}

TEST_F(IdleQuestTest, AValidPartyStartsTheQuestOnceAndItsSecondsRunUntilTheFinish) {
    EXPECT_EQ(loaded("")->getSecondsLeft(), 0u) << "not started";

    const std::unique_ptr<IdleQuest> running = loaded("");
    test_support::logs().expectLog("!\"Fail to \" \"validateUnits(units)\"\" !!!\"");
    EXPECT_FALSE(running->start({1, 2}));
    EXPECT_FALSE(running->isStarted());
    ASSERT_TRUE(running->start({1}));
    EXPECT_EQ(running->getUnitUids(), Uids{1});
    test_support::logs().expectLog("!\"Fail to \" \"!mIsStarted\"\" !!!\"");
    EXPECT_FALSE(running->start({2}));
    EXPECT_EQ(running->getUnitUids(), Uids{1});
    EXPECT_EQ(running->getSecondsLeft(), 600u);
    EXPECT_FALSE(running->isCompleted());
    GSProtocol::testing::setServerTime(kNow + 600);
    EXPECT_TRUE(running->isCompleted());
    EXPECT_EQ(running->getSecondsLeft(), 0u);
    GSProtocol::testing::setServerTime(kNow + 700);
    EXPECT_EQ(running->getSecondsLeft(), 0u) << "past the finish";
}

TEST_F(IdleQuestTest, CollectingPaysTheVipPartOnlyToThePlayerAndOnlyOnce) {
    const std::string done = "finish_timestamp: " + std::to_string(kNow - 5);
    // At VIP level 0, below the ability's first level, the part is that
    // level's half of ten gold, not the server's three.
    const std::unique_ptr<IdleQuest> quest = loaded(done);
    ASSERT_EQ(quest->getVipReward(true).getResources().getAmount(gameAPI::resource::Type::Gold), 5u);

    ASSERT_TRUE(quest->collect(false));
    EXPECT_EQ(mPaidGold, 10u) << "the VIP part is left for the safe";
    EXPECT_TRUE(quest->getReward().isCollected());
    EXPECT_TRUE(quest->getVipReward(true).isCollected());
    test_support::logs().expectLog(
        "!\"Fail to \" \"!mReward.isCollected() && !mVipReward.isCollected()\"\" !!!\"");
    EXPECT_FALSE(quest->collect(true));
    EXPECT_EQ(mPaidGold, 10u);

    const std::unique_ptr<IdleQuest> paid = loaded(done);
    ASSERT_TRUE(paid->collect(true));
    EXPECT_EQ(mPaidGold, 25u);

    const std::unique_ptr<IdleQuest> later = loaded("finish_timestamp: " + std::to_string(kNow + 5));
    test_support::logs().expectLog("!\"Fail to \" \"isCompleted()\"\" !!!\"");
    EXPECT_FALSE(later->collect(true));
    EXPECT_FALSE(later->getReward().isCollected());
}

} // namespace
} // namespace idle_quest_test
