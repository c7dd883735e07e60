// The leaderboards feature in an entered context over a small
// "top_milestone_rewards" config: load states and their event, the enter's
// reward hints, cached and expired answers, and the milestone rules.
#include "sources/Features/Tops/Api/Tops.h"

#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Tops/Api/tops_protocol.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/event_sink.h"
#include "tests/support/game/top_info_answer.h"
#include "tests/support/game/wrapper_harness.h"

#include <string>
#include <vector>

namespace {

using tops::api::Tops;
using TopType = Tops::TopType;
using TopState = Tops::TopState;
using Event = game_event::Id;

constexpr int64_t kNow = 1'700'000'000;
constexpr const char* kTopInfoPath = "/proto_gs_api/owner/top_info";
constexpr const char* kInvalidTopType = "!\"Invalid \" \"TopType\" \" enum value!!!\"";

using Milestone = game_test::MilestoneEntry;

proto_vantor::TopInfoResponse topOf(int kind, const std::vector<Milestone>& milestones, int members = 3) {
    return game_test::topInfoAnswer(kind, milestones, members);
}

class TopsFeature : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        Tops::registerFeature();
        // Boards no player meets: milestones open below level 0, a misspelt disabled board.
        game_test::installConfigPlist(Tops::kMilestonesConfig, "top_milestone_rewards");
        ASSERT_NO_FATAL_FAILURE(beginSession());
        GSProtocol::testing::setServerTime(kNow);
    }
    void TearDown() override {
        ContextTest::TearDown();
        Tops::registerFeature(false);
    }
    // The first enter of the session, later ones full enters again, as a
    // stale feature without partial updates asks.
    void enter(proto_vantor::OwnerEnterResponse response = {}) {
        if (response.profile().player_info().account_id().empty())
            response.mutable_profile()->mutable_player_info()->set_account_id("me");
        if (!mEntered) {
            ASSERT_NO_FATAL_FAILURE(enterOwner(response));
            mEntered = true;
        } else {
            feature()._markAsOutOfDate();
            std::vector<game_test::Outcome> outcomes;
            ASSERT_TRUE(gameAPI::context::request(gameAPI::context::Mode::Owner, recorder(outcomes)));
            const GSProtocol::RequestHandle request = started(game_test::kEnterPath);
            ASSERT_NE(request, GS_HANDLE_INVALID);
            answer(request, response);
            ASSERT_GE(frames.pumpUntil([&] { return !outcomes.empty(); }, 30), 0);
            ASSERT_EQ(outcomes[0].result, gameAPI::context::Result::OK);
            ASSERT_TRUE(gameAPI::context::switchToRequestedMode());
        }
        GSProtocol::testing::setServerTime(kNow);
    }
    static Tops& feature() { return *Tops::get(); }
    static game_test::FakeCampaign& campaign() { return *game_test::FakeCampaign::get(); }

    // Requests `type` past any cached answer and answers it with `response`.
    void load(TopType type, const proto_vantor::TopInfoResponse& response) {
        tops::api::protocol::resetTopInfoCache(type);
        feature().updateTop(type);
        const GSProtocol::RequestHandle request = started(kTopInfoPath);
        ASSERT_NE(request, GS_HANDLE_INVALID);
        answer(request, response);
        frame();
        ASSERT_EQ(feature().getTopState(type), TopState::Loaded);
    }
    size_t topInfoRequests() {
        size_t found = 0;
        for (GSProtocol::RequestHandle request : transport().running)
            found += pathOf(request) == kTopInfoPath ? 1 : 0;
        return found;
    }

    bool mEntered = false;
    game_test::EventSink mEvents{Event::TopStateChanged};
};

TEST_F(TopsFeature, KindsWaitForTheEnterAndItsRewardHintsDropTheirCache) {
    EXPECT_EQ(Tops::get(), nullptr) << "no feature before the first enter";
    test_support::logs().expectLog(kInvalidTopType);
    proto_vantor::OwnerEnterResponse state;
    for (int entry : {19, 0, 20})
        state.add_tops_with_reward(static_cast<proto_vantor::TopType>(entry));
    ASSERT_NO_FATAL_FAILURE(enter(state));
    EXPECT_EQ(test_support::logs().count("value '-1'"), 1u);
    EXPECT_EQ(test_support::logs().count("value '19'"), 3u) << "0 and 20 report twice each";
    EXPECT_TRUE(feature().hasReward(TopType::GermanyCommandersPower));
    EXPECT_TRUE(feature().hasReward(TopType::Num));
    EXPECT_FALSE(feature().hasReward(TopType::CampaignProgress));
    for (int kind = 0; kind < 19; ++kind)
        EXPECT_EQ(feature().getTopState(TopType(kind)), TopState::NotLoaded) << kind;
    EXPECT_TRUE(mEvents.engine.empty()) << "the enter changes states silently";
    EXPECT_EQ(feature().getTopState(TopType::Num), TopState::NotInited);
}

TEST_F(TopsFeature, AKindIsRequestedOnlyWhenNotLoadedOrFailedAndEachChangeIsAnnouncedOnce) {
    ASSERT_NO_FATAL_FAILURE(enter());
    feature().updateTop(TopType::InfantryPower);
    EXPECT_EQ(feature().getTopState(TopType::InfantryPower), TopState::Loading);
    feature().updateTop(TopType::InfantryPower);
    const GSProtocol::RequestHandle first = started(kTopInfoPath);
    ASSERT_NE(first, GS_HANDLE_INVALID);
    EXPECT_EQ(topInfoRequests(), 1u);

    transport().finish(first, NetworkAPI::RESULT_OK, 500, "");
    ASSERT_GE(frames.pumpUntil(
                  [] { return feature().getTopState(TopType::InfantryPower) == TopState::Failed; }, 120),
              0);
    feature().updateTop(TopType::InfantryPower);
    const GSProtocol::RequestHandle second = started(kTopInfoPath);
    ASSERT_NE(second, GS_HANDLE_INVALID);
    answer(second, topOf(8, {{100, true, false}}));
    frame();
    EXPECT_EQ(feature().getTopState(TopType::InfantryPower), TopState::Loaded);
    EXPECT_EQ(feature().getTopData(TopType::InfantryPower).top.members.size(), 3u);
    EXPECT_EQ(feature().getTopData(TopType::InfantryPower).top.members[2].place, 3u);
    feature().updateTop(TopType::InfantryPower);
    EXPECT_EQ(topInfoRequests(), 0u);

    const int kind = static_cast<int>(TopType::InfantryPower);
    EXPECT_EQ(mEvents.takeEngine(),
              (std::vector<game_test::EventSink::Record>{{194, kind}, {194, kind}, {194, kind}, {194, kind}}))
        << "Loading, Failed, Loading, Loaded";
}

TEST_F(TopsFeature, ACachedAnswerCallsBackWithinTheRequestAndExpiresSilentlyAfterTheHour) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(load(TopType::WarBasePower, topOf(7, {})));
    // A new enter of the same account keeps the cache: the answer is there
    // before updateTop returns.
    ASSERT_NO_FATAL_FAILURE(enter());
    mEvents.takeEngine();
    feature().updateTop(TopType::WarBasePower);
    EXPECT_EQ(feature().getTopState(TopType::WarBasePower), TopState::Loaded);
    EXPECT_EQ(topInfoRequests(), 0u);
    EXPECT_EQ(mEvents.takeEngine().size(), 2u);

    GSProtocol::testing::setServerTime(kNow + 3601);
    EXPECT_EQ(feature().getTopState(TopType::WarBasePower), TopState::NotLoaded);
    EXPECT_TRUE(mEvents.engine.empty());
    EXPECT_EQ(feature().getTopData(TopType::WarBasePower).top.ownPlace, 150u) << "the data stays";
}

TEST_F(TopsFeature, AnotherAccountsEnterDropsTheCachedAnswers) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(load(TopType::WarBasePower, topOf(7, {})));
    proto_vantor::OwnerEnterResponse other;
    other.mutable_profile()->mutable_player_info()->set_account_id("someone else");
    ASSERT_NO_FATAL_FAILURE(enter(other));
    EXPECT_TRUE(tops::api::protocol::isTopInfoOutdated(TopType::WarBasePower));
}

TEST_F(TopsFeature, UnusableAnswersLeaveTheKindNotLoadedWithItsData) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(load(TopType::TanksPower, topOf(9, {})));
    Tops::TopInfo info = feature().getTopData(TopType::TanksPower).top;
    test_support::logs().expectLog("!\"Fail to \" \"response != nullptr && response->has_top()\"\" !!!\"");
    test_support::logs().expectLog(kInvalidTopType);
    EXPECT_FALSE(Tops::_fillTopInfo(info, nullptr));
    const proto_vantor::TopInfoResponse invalidKind = topOf(19, {});
    EXPECT_FALSE(Tops::_fillTopInfo(info, &invalidKind));
    proto_vantor::TopInfoResponse empty;
    EXPECT_FALSE(Tops::_fillTopInfo(info, &empty));
    EXPECT_EQ(info.members.size(), 3u);
    // The answer's kind is not compared with the one asked.
    const proto_vantor::TopInfoResponse otherKind = topOf(2, {}, 1);
    EXPECT_TRUE(Tops::_fillTopInfo(info, &otherKind));
    EXPECT_EQ(info.members.size(), 1u);
}

TEST_F(TopsFeature, CollectingRequiresAReachedUnlockedUncollectedMilestone) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // "campaign_progress" 5 needs stage 5 (index 4), mission 3.
    const struct {
        const char* name;
        uint32_t stageIndex;
        int32_t mission;
        Milestone milestone;
        bool collectable;
    } cases[] = {
        {"stage reached", 5, 0, {5, true, false}, true},
        {"stage before, mission reached", 4, 3, {5, true, false}, true},
        {"stage before, mission short", 4, 2, {5, true, false}, false},
        {"earlier stage", 3, 9, {5, true, false}, false},
        {"nobody reached it", 5, 0, {5, false, false}, false},
        {"collected", 5, 0, {5, true, true}, false},
        {"no config entry", 40, 0, {6, true, false}, false},
        {"stage 0 never unlocks", 40, 0, {7, true, false}, false},
    };
    test_support::logs().expectLog("!\"Invalid \" \"gameAPI::Country\" \" enum value!!!\"");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int kind = c.milestone.value == 7 ? 7 : 0;
        ASSERT_NO_FATAL_FAILURE(enter());
        campaign().setCurrentStageIndex(c.stageIndex);
        campaign().moveToMission(static_cast<uint32_t>(c.mission));
        ASSERT_NO_FATAL_FAILURE(load(TopType(kind), topOf(kind, {c.milestone})));
        EXPECT_EQ(feature().canCollectMilestoneReward(TopType(kind), 0), c.collectable);
        EXPECT_EQ(feature().hasReward(TopType(kind)), c.collectable);
    }

    test_support::logs().expectLog("\" less than \" \"0\"");
    test_support::logs().expectLog("\" greater than \"");
    EXPECT_FALSE(feature().canCollectMilestoneReward(TopType::WarBasePower, 1));
    EXPECT_TRUE(test_support::logs().contains("(int)data.top.milestones.size()-1"));
    EXPECT_FALSE(feature().canCollectMilestoneReward(TopType::WarBasePower, UINT32_MAX));
    EXPECT_FALSE(feature().canCollectMilestoneReward(TopType::InfantryPower, 0)) << "not loaded";
}

TEST_F(TopsFeature, CollectingCreditsRecordsTellsTheQuestsAndDropsTheCache) {
    ASSERT_NO_FATAL_FAILURE(enter());
    campaign().setCurrentStageIndex(6);
    ASSERT_NO_FATAL_FAILURE(
        load(TopType::CampaignProgress, topOf(0, {{10, true, true}, {20, true, false}, {5, false, false}})));
    game_test::takePendingBatch();
    EXPECT_TRUE(feature().hasReward(TopType::CampaignProgress));
    EXPECT_EQ(feature().getFirstUncollectedMilestoneIndex(TopType::CampaignProgress), 1u);
    EXPECT_EQ(feature().getFirstUnreachedMilestoneIndex(TopType::CampaignProgress), 2u);
    mEvents.takeQuests();
    EXPECT_TRUE(feature().collectMilestoneReward(TopType::CampaignProgress, 1));
    EXPECT_EQ(game_test::takeActionTexts(),
              (std::vector<std::string>{"3.9 top_type: 1 milestone_value: 20"}));
    EXPECT_EQ(mEvents.takeQuests(),
              (std::vector<game_test::EventSink::Record>{
                  {static_cast<int>(gameAPI::QuestEvent::Type::CollectTopRatingRewards), 1}}));
    EXPECT_TRUE(tops::api::protocol::isTopInfoOutdated(TopType::CampaignProgress));
    EXPECT_FALSE(feature().hasReward(TopType::CampaignProgress));
    EXPECT_FALSE(feature().getMilestoneReward().isCollected()) << "the shared reward pays the next one too";

    test_support::logs().expectLog("!\"Fail to \" \"canCollectMilestoneReward(type, index)\"\" !!!\"");
    EXPECT_FALSE(feature().collectMilestoneReward(TopType::CampaignProgress, 1));
    EXPECT_TRUE(game_test::takeActionTexts().empty());
}

TEST_F(TopsFeature, TheFirstUncollectedIndexNeedsAReward) {
    ASSERT_NO_FATAL_FAILURE(enter());
    campaign().setCurrentStageIndex(6);
    ASSERT_NO_FATAL_FAILURE(
        load(TopType::CampaignProgress, topOf(0, {{10, true, true}, {5, true, true}, {20, true, false}})));
    EXPECT_EQ(feature().getFirstUncollectedMilestoneIndex(TopType::CampaignProgress), 2u);
    ASSERT_NO_FATAL_FAILURE(enter());
    campaign().setCurrentStageIndex(6);
    ASSERT_NO_FATAL_FAILURE(load(TopType::CampaignProgress, topOf(0, {{10, true, true}, {20, true, true}})));
    EXPECT_EQ(feature().getFirstUncollectedMilestoneIndex(TopType::CampaignProgress), 0u);
    EXPECT_EQ(feature().getFirstUnreachedMilestoneIndex(TopType::CampaignProgress), 0u);
}

TEST_F(TopsFeature, WithoutARewardAmountNothingIsCollectable) {
    game_test::installConfigPlist(Tops::kMilestonesConfig, "top_milestone_rewards_no_reward");
    ASSERT_NO_FATAL_FAILURE(enter());
    campaign().setCurrentStageIndex(6);
    test_support::logs().expectLog("!\"Fail to \" \"rewardItem.isValid()\"");
    ASSERT_NO_FATAL_FAILURE(
        load(TopType::CampaignProgress, topOf(0, {{10, true, false}, {20, false, false}})));
    EXPECT_TRUE(feature().getMilestoneReward().isEmpty());
    EXPECT_FALSE(feature().canCollectMilestoneReward(TopType::CampaignProgress, 0));
    EXPECT_EQ(feature().getFirstUncollectedMilestoneIndex(TopType::CampaignProgress), 0u);
    EXPECT_EQ(feature().getFirstUnreachedMilestoneIndex(TopType::CampaignProgress), 0u);
}

TEST_F(TopsFeature, ConfigReadersCountLevelsAndCompareWholeNames) {
    unsigned int tops = 0;
    unsigned int milestones = 0;
    Tops::getUnlockedTopsCount(0, tops, milestones);
    EXPECT_EQ(milestones, 4u) << "campaign_progress 5 and 20, infantry_power 100, war_base_power 7 at -1";
    EXPECT_EQ(tops, 3u);
    Tops::getUnlockedTopsCount(3, tops, milestones);
    EXPECT_EQ(milestones, 6u);
    EXPECT_EQ(tops, 3u);

    EXPECT_FALSE(Tops::isTopEnabled(TopType::AllFriendsPower));
    EXPECT_TRUE(Tops::isTopEnabled(TopType::TanksPower)) << "\"tanks\" is not \"tanks_power\"";
    EXPECT_TRUE(Tops::isTopEnabled(TopType::CampaignProgress));

    unsigned int stage = 0;
    unsigned int mission = 0;
    EXPECT_TRUE(Tops::getMilestoneRequirement(TopType::CampaignProgress, 5, stage, mission));
    EXPECT_EQ(stage, 4u);
    EXPECT_EQ(mission, 3u);
    EXPECT_FALSE(Tops::getMilestoneRequirement(TopType::CampaignProgress, 6, stage, mission));
}

} // namespace
