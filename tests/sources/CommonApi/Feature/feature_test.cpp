// The feature base: load and partial-update life cycle, seen updates in the
// player's save, unlock conditions against the neighbour features, VIP gates,
// named timers and saved data.
#include "TolmarEngine/native/core/Vary.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/idle_quests.pb.h"
#include "sources/Context/Protocol/Proto/second_campaign.pb.h"
#include "sources/Tools/game_queues.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"

namespace feature_test {

using gameAPI::Feature;
using Type = gameAPI::Feature::Type;
using test_support::checkReport;
using test_support::logs;
namespace context = gameAPI::context;

// A feature whose answers a test sets.
class Probe : public gameAPI::AttackingFeature {
public:
    explicit Probe(Type type) : mType(type) {}

    Type getType() const override { return mType; }
    int64_t getUpdateTimestamp() const override { return timestamp; }
    void fillBattleContext(battle::api::AttackContext&) override {}
    std::vector<int32_t> getSpecialIds() const override { return {}; }

    using Feature::_createTimer;
    using Feature::_createTimestampTimer;
    using Feature::_deleteTimer;
    using Feature::_removeTimer;

    bool loads = true;
    bool updates = false;
    int64_t timestamp = 0;

protected:
    bool _load(const proto_vantor::OwnerEnterResponse&) override { return loads; }
    bool _partialUpdate(const proto_vantor::PartialUpdateResponse&) override { return updates; }

private:
    Type mType;
};

class FeatureBase : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(beginSession());
    }
    // The neighbour features in their slots.
    void withNeighbours() { context::_createFeatures(); }
    // Moves the clock and the frame queues by `seconds`.
    void step(float seconds) {
        frames.advance(seconds);
        vary::update(seconds);
    }
    PlayerSave& save() { return *context::getPlayerSave(); }

    const proto_vantor::OwnerEnterResponse enter;
    const proto_vantor::PartialUpdateResponse update;
};

TEST_F(FeatureBase, AFailedLoadIsLoggedAndLeavesTheFeatureUnloaded) {
    Probe feature(Type::PeriodicEvent);
    feature.loads = false;
    logs().expectLog("Feature 'PeriodicEvent' failed to load!\n");
    EXPECT_FALSE(feature.load(enter));
    EXPECT_FALSE(feature.isLoaded());
    EXPECT_TRUE(logs().contains("Feature 'PeriodicEvent' failed to load!\n"));

    feature.loads = true;
    EXPECT_TRUE(feature.load(enter));
    EXPECT_TRUE(feature.isLoaded());
}

TEST_F(FeatureBase, APartialUpdateThatFindsNothingMarksOnlyAFreshFeature) {
    Probe fresh(Type::Quests);
    EXPECT_FALSE(fresh.partialUpdate(update));
    EXPECT_TRUE(fresh.isOutOfDate());
    EXPECT_TRUE(logs().contains("Feature 'Quests' was marked as out of date!\n"));

    Probe loaded(Type::Shop);
    ASSERT_TRUE(loaded.load(enter));
    EXPECT_FALSE(loaded.partialUpdate(update));
    EXPECT_FALSE(loaded.isOutOfDate());
    EXPECT_TRUE(loaded.isLoaded());

    fresh.updates = true;
    EXPECT_TRUE(fresh.partialUpdate(update));
    EXPECT_TRUE(fresh.isLoaded());
    EXPECT_FALSE(fresh.isOutOfDate());
}

TEST_F(FeatureBase, UpdatesWithoutATimestampAreAlwaysSeen) {
    Probe feature(Type::Campaign);
    ASSERT_TRUE(feature.load(enter));
    EXPECT_TRUE(feature.isUpdateSeen());
    const unsigned changes = save().getChangeCount();
    feature.saveUpdateTimestamp();
    EXPECT_EQ(save().getChangeCount(), changes) << "nothing is written";
    EXPECT_FALSE(save().getElement("_update_timestamp", "Campaign").isValid());
}

TEST_F(FeatureBase, ASavedTimestampStaysSeenUntilTheServerSendsANewOne) {
    {
        Probe feature(Type::Campaign);
        feature.timestamp = 1767830400;
        ASSERT_TRUE(feature.load(enter));
        EXPECT_FALSE(feature.isUpdateSeen());
        feature.saveUpdateTimestamp();
        EXPECT_TRUE(feature.isUpdateSeen());
    }
    EXPECT_EQ(save().getElement("Campaign._update_timestamp", "").getInt64(), 1767830400);
    EXPECT_GT(save().getChangeCount(), 0u);

    Probe same(Type::Campaign);
    same.timestamp = 1767830400;
    ASSERT_TRUE(same.load(enter));
    EXPECT_TRUE(same.isUpdateSeen());

    Probe newer(Type::Campaign);
    newer.timestamp = 1767830401;
    ASSERT_TRUE(newer.load(enter));
    EXPECT_FALSE(newer.isUpdateSeen());

    Feature::flushSavedData();
    EXPECT_EQ(save().getChangeCount(), 0u);
    EXPECT_EQ(save().getWriteCount(), 1u);
}

TEST_F(FeatureBase, UnlockingAnUnlockedFeatureOnlyReports) {
    Probe feature(Type::Spies);
    const std::string report = checkReport("!\"Fail to \" \"mIsLocked\"\" !!!\"");
    logs().expectLog(report);
    feature.unlock();
    EXPECT_FALSE(feature.isLocked());
    EXPECT_EQ(logs().count(report), 1u);

    feature.lock({0, 5, 0});
    EXPECT_TRUE(feature.isLocked());
    feature.unlock();
    EXPECT_FALSE(feature.isLocked());
    EXPECT_EQ(logs().count(report), 1u);
}

// The unlock infos of the typical owner state: the second campaign opens at
// headquarters level 5, the idle quests at France (stage 3), mission 2.
TEST_F(FeatureBase, UnlockConditionsOfTheTypicalOwnerState) {
    withNeighbours();
    const auto typical = game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("enter_typical.textproto");
    auto* warBase = game_test::FakeWarBase::get();
    auto* campaign = game_test::FakeCampaign::get();
    ASSERT_NE(warBase, nullptr);
    ASSERT_NE(campaign, nullptr);

    Probe byHQ(Type::CampaignSecond);
    byHQ._loadUnlockCondition(typical.second_campaign().unlock_info());
    EXPECT_EQ(byHQ.getUnlockCondition(), (Feature::UnlockCondition{0, 5, 0}));
    EXPECT_TRUE(byHQ.isLocked());
    warBase->setHQLevel(4);
    EXPECT_FALSE(byHQ.isUnlockConditionMet());
    warBase->setHQLevel(5);
    EXPECT_TRUE(byHQ.isUnlockConditionMet());
    EXPECT_FALSE(byHQ.isUnlocked()) << "the lock holds until the server or unlock lifts it";

    Probe byMission(Type::IdleQuests);
    byMission._loadUnlockCondition(typical.idle_quests().unlock_info());
    EXPECT_EQ(byMission.getUnlockCondition(), (Feature::UnlockCondition{1, 2, 2}));
    const struct {
        uint32_t country;
        uint32_t mission;
        bool met;
    } progress[] = {{1, 9, false}, {2, 1, false}, {2, 2, true}, {2, 5, true}, {3, 0, true}};
    for (const auto& p : progress) {
        campaign->setProgress(p.country, p.mission);
        EXPECT_EQ(byMission.isUnlockConditionMet(), p.met) << p.country << "/" << p.mission;
    }
}

TEST_F(FeatureBase, UnlockInfosAtTheirEdges) {
    withNeighbours();
    Probe feature(Type::SingleArena);
    proto_vantor::UnlockInfo none;
    feature.lock({0, 3, 0});
    feature._loadUnlockCondition(none);
    EXPECT_FALSE(feature.isLocked()) << "no condition unlocks even when is_unlocked is false";
    EXPECT_EQ(feature.getUnlockCondition(), Feature::UnlockCondition{});
    EXPECT_TRUE(feature.isUnlocked());

    proto_vantor::UnlockInfo pastTheLast;
    pastTheLast.mutable_condition()->set_stage(proto_vantor::campaign::CampaignStageType(49));
    const std::string country = checkReport("!\"Invalid \" \"Country\" \" enum value!!!\"");
    logs().expectLog(country);
    feature._loadUnlockCondition(pastTheLast);
    EXPECT_EQ(feature.getUnlockCondition().value, 48u);
    EXPECT_EQ(logs().count(country), 1u);
    EXPECT_TRUE(logs().contains("value '48'"));
    const std::string reached = checkReport("!\"Invalid \" \"gameAPI::Country\" \" enum value!!!\"");
    logs().expectLog(reached);
    EXPECT_FALSE(feature.isUnlockConditionMet());
}

TEST_F(FeatureBase, ConditionsWithoutTheirNeighbourAreNotMet) {
    Probe feature(Type::Spies);
    feature.lock({0, 5, 0});
    const std::string noWarBase =
        checkReport("!\"Fail to \" \"war_base::api::WarBase::get() != nullptr\"\" !!!\"");
    logs().expectLog(noWarBase);
    EXPECT_FALSE(feature.isUnlockConditionMet());
    EXPECT_EQ(logs().count(noWarBase), 1u);

    feature.lock({1, 2, 0});
    const std::string noCampaign =
        checkReport("!\"Fail to \" \"campaign::api::CampaignFacts::get() != nullptr\"\" !!!\"");
    logs().expectLog(noCampaign);
    EXPECT_FALSE(feature.isUnlockConditionMet());
    EXPECT_EQ(logs().count(noCampaign), 1u);
}

TEST_F(FeatureBase, BattleControlsOpenAtTheirVipLevel) {
    withNeighbours();
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem abilities = plist::Elem(root).addDict("abilities");
    plist::Elem speedUp = abilities.addArray("battle_speed_up");
    for (int value : {0, 0, 0, 1, 1})
        speedUp.addInt(nullptr, value);
    ASSERT_TRUE(config::set(68, root, nullptr));

    Probe feature(Type::Campaign);
    vip::api::VipFacts::get()->setLevel(2);
    uint32_t needed = 0;
    EXPECT_FALSE(feature.canSpeedUpBattle(&needed));
    EXPECT_EQ(needed, 3u);
    EXPECT_FALSE(feature.canSpeedUpBattle());
    vip::api::VipFacts::get()->setLevel(3);
    needed = 0;
    EXPECT_TRUE(feature.canSpeedUpBattle(&needed));
    EXPECT_EQ(needed, 0u);
    // Without levels of its own, auto-cast opens one past them: at level 1.
    vip::api::VipFacts::get()->setLevel(0);
    EXPECT_FALSE(feature.canAutocast(&needed));
    EXPECT_EQ(needed, 1u);
    EXPECT_TRUE(feature.canRestartBattle());
    // Level 0 is worth nothing; past the last level the last entry holds.
    EXPECT_EQ(vip::api::VipFacts::get()->getAbilityValue(vip::api::VipFacts::LevelAbility::BattleSpeedUp), 0);
    vip::api::VipFacts::get()->setLevel(9);
    EXPECT_EQ(vip::api::VipFacts::get()->getAbilityValue(vip::api::VipFacts::LevelAbility::BattleSpeedUp), 1);
}

TEST_F(FeatureBase, NamedTimersLiveAndDieWithTheirFeature) {
    int first = 0;
    int second = 0;
    int deleted = 0;
    auto feature = std::make_unique<Probe>(Type::PeriodicEvent);
    ASSERT_TRUE(feature->_createTimer(
        "NextDay", [&] { ++first; }, false, 0.1f));
    ASSERT_TRUE(feature->_createTimer(
        "NextDay", [&] { ++second; }, false, 0.1f));
    EXPECT_EQ(vary::getNumObjects(game_test::kFeatureTimersQueue), 2u) << "the first leaves at its next step";
    for (int i = 0; i < 4; ++i)
        step(0.05f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    EXPECT_TRUE(feature->_removeTimer("NoSuchTag"));
    const std::string empty = checkReport("!tag.empty()");
    logs().expectLog(empty);
    EXPECT_FALSE(feature->_removeTimer(""));
    EXPECT_FALSE(feature->_createTimer(
        "", [] {}, false, 1.0f));
    EXPECT_EQ(logs().count(empty), 2u);

    ASSERT_TRUE(feature->_createTimer(
        "Tick", [&] { ++deleted; }, true, 0.05f));
    vary::setQueuePaused(game_test::kFeatureTimersQueue, true);
    for (int i = 0; i < 4; ++i)
        step(0.05f);
    EXPECT_EQ(deleted, 0) << "a paused queue fires nothing";
    vary::setQueuePaused(game_test::kFeatureTimersQueue, false);
    feature.reset();
    for (int i = 0; i < 4; ++i)
        step(0.05f);
    EXPECT_EQ(deleted, 0) << "a deleted feature's timers never fire";
}

TEST_F(FeatureBase, TimersCarryTheFeatureAndTagInTheirName) {
    Probe feature(Type::PeriodicEvent);
    ASSERT_TRUE(feature._createTimer(
        "NextDay", [] {}, true, 1.0f));
    ASSERT_TRUE(feature._createTimer(
        "Other", [] {}, true, 1.0f));
    // Deleting by the full name leaves the other tag's timer running.
    EXPECT_TRUE(feature._deleteTimer("NextDay"));
    step(0.05f);
    EXPECT_EQ(vary::getNumObjects(game_test::kFeatureTimersQueue), 1u);
    EXPECT_TRUE(feature._deleteTimer("Other"));
    step(0.05f);
    EXPECT_EQ(vary::getNumObjects(game_test::kFeatureTimersQueue), 0u);
}

TEST_F(FeatureBase, ARefusedTimerAnswersFalse) {
    Probe feature(Type::Shop);
    vary::removeQueue(game_test::kFeatureTimersQueue);
    const std::string full = checkReport("!\"Timer Queue is full.\"");
    logs().expectLog(full);
    EXPECT_FALSE(feature._createTimer(
        "Offer", [] {}, false, 1.0f));
    EXPECT_EQ(logs().count(full), 1u);
    ASSERT_TRUE(game_queues::create(game_test::kFeatureTimersQueue));
}

TEST_F(FeatureBase, SavedDataLivesUnderTheFeaturesNode) {
    Probe feature(Type::Quests);
    feature.setSavedData(true, "name", "grp");
    feature.setSavedData(int64_t{42}, "count");
    EXPECT_TRUE(save().getElement("Quests._data.grp.name", "").getBool());
    EXPECT_EQ(save().getElement("_data.count", "Quests").getInt64(), 42);
    EXPECT_TRUE(feature.getSavedData("name", "grp").getBool());
    EXPECT_EQ(feature.getSavedData("grp", "").getType(), unsigned(plist::tDict)) << "groups are dictionaries";

    feature.clearSavedData("name", "grp");
    EXPECT_FALSE(feature.getSavedData("name", "grp").isValid());
    EXPECT_EQ(feature.getSavedData("count").getInt64(), 42);
}

} // namespace feature_test
