// The possibility checker over the campaigns and the periodic event: the
// second campaign not yet begun, the faction campaign's news and an operation
// to collect, the main campaign's next difficulty, and the periodic event's
// news, running mission and open previous mission.
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"

#include "sources/Context/Protocol/Proto/second_campaign.pb.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Features/CampaignFaction/Api/Logics/CampaignFactionMilitaryOperations.h"
#include "sources/Features/CampaignSecond/Api/CampaignSecond.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "tests/sources/Features/Campaign/Api/campaign_fixture.h"
#include "tests/sources/Features/CampaignFaction/Api/campaign_faction_fixture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace possibility_checker_campaigns_test {

using campaign_second::api::CampaignSecond;
using periodic_event::api::PeriodicEvent;

bool check(uint32_t possibility) {
    return notifications_logic::api::possibility_checker::check(possibility, -1);
}

// One owner per case: a session enters once.
struct CampaignSecondCase {
    std::vector<uint32_t> next;
    bool gated, available;
};

class PossibilityCheckerCampaignSecond : public game_test::ContextTest,
                                         public ::testing::WithParamInterface<CampaignSecondCase> {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        CampaignSecond::registerFeature();
        ASSERT_NO_FATAL_FAILURE(beginSession());
    }
    void TearDown() override {
        gameAPI::context::stop();
        CampaignSecond::registerFeature(false);
        ContextTest::TearDown();
    }
    // The next missions of the numbers given, each against one panzer, the
    // campaign open from France's first mission when `gated`.
    static proto_vantor::OwnerEnterResponse owner(const CampaignSecondCase& c) {
        proto_vantor::OwnerEnterResponse owner;
        for (uint32_t number : c.next) {
            proto_vantor::second_campaign::Mission* mission =
                owner.mutable_second_campaign()->add_next_missions();
            mission->set_mission_number(number);
            auto* unit =
                mission->mutable_units()->add_equipped_units()->mutable_equipped_unit()->mutable_unit();
            unit->set_unit_id(70 + number);
            unit->mutable_unit_info()->set_unit_type(proto_vantor::PANZER_IV);
            unit->mutable_unit_info()->set_unit_tier(proto_vantor::RARE_UNIT);
            unit->mutable_unit_info()->set_level(5);
        }
        if (c.gated) {
            auto* condition = owner.mutable_second_campaign()->mutable_unlock_info()->mutable_condition();
            condition->set_stage(proto_vantor::campaign::FRANCE);
            condition->set_mission(1);
        }
        return owner;
    }
};

TEST_P(PossibilityCheckerCampaignSecond, ItIsAvailableWhileNothingOfItIsPassed) {
    ASSERT_NO_FATAL_FAILURE(enterOwner(owner(GetParam())));
    game_test::FakeCampaign::get()->setProgress(0, 0);
    EXPECT_EQ(check(10), GetParam().available);
}

INSTANTIATE_TEST_SUITE_P(NextMissions, PossibilityCheckerCampaignSecond,
                         ::testing::Values(CampaignSecondCase{{1, 2}, false, true},
                                           CampaignSecondCase{{2, 3}, false, false},
                                           CampaignSecondCase{{}, false, false},
                                           CampaignSecondCase{{1, 2}, true, false}));

class PossibilityCheckerFactionCampaign : public campaign_faction_test::CampaignFactionTest {};

TEST_F(PossibilityCheckerFactionCampaign, ACompletedOperationIsAvailableUntilCollected) {
    // At level 9 the USSR's Kurskaya (missions 3, 5 and 8) is behind.
    ASSERT_NO_FATAL_FAILURE(enter(campaign_faction_test::ussrAt(9, 1, 30)));
    EXPECT_TRUE(check(142));
    using Operations = campaign_faction::api::CampaignFactionMilitaryOperations;
    ASSERT_TRUE(Operations::get()->collect(Operations::Type::Kurskaya, gameAPI::Unit::Faction::Ussr));
    EXPECT_FALSE(check(142));
}

TEST_F(PossibilityCheckerFactionCampaign, ItIsNewUntilSeen) {
    ASSERT_NO_FATAL_FAILURE(enter(campaign_faction_test::ussrAt(9, 1, 30)));
    EXPECT_TRUE(check(106));
    campaign_faction::api::CampaignFaction::get()->saveUpdateTimestamp();
    EXPECT_FALSE(check(106));
}

class PossibilityCheckerCampaign : public campaign_test::CampaignTest {};

TEST_F(PossibilityCheckerCampaign, TheNextDifficultyWaitsPastTheLevelsLastStage) {
    campaign_test::installLevels(campaign_test::kTwoLevels);
    ASSERT_NO_FATAL_FAILURE(enter(campaign_test::ownerAt(9, 60)));
    EXPECT_TRUE(check(151));
    campaign_test::installLevels(campaign_test::kOneLevel);
    EXPECT_FALSE(check(151)) << "no higher level";
}

class PossibilityCheckerPeriodicEvent : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        GSProtocol::testing::setServerTime(kNow);
        PeriodicEvent::testing::create();
    }
    void TearDown() override {
        PeriodicEvent::testing::remove();
        ContextTest::TearDown();
    }
    static constexpr int64_t kNow = 1700000000;
};

TEST_F(PossibilityCheckerPeriodicEvent, ARunningMissionOrAnOpenPreviousOneWantsAttention) {
    const struct {
        const char* name;
        uint32_t current, lastAvailable;
        std::vector<uint32_t> closed;
        bool running, attention;
    } cases[] = {
        {"mission 2 runs", 2, 3, {}, true, true},
        {"mission 2 open", 0, 3, {}, false, true},
        {"mission 2 played today", 0, 3, {2}, false, false},
        {"only mission 1 unlocked", 0, 1, {}, false, false},
    };
    PeriodicEvent::testing::setFinishTimestamp(kNow + 3600);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PeriodicEvent::testing::setMissions(c.current, c.lastAvailable, c.closed);
        EXPECT_EQ(check(12), c.running);
        EXPECT_EQ(check(13), c.attention);
    }
    PeriodicEvent::testing::setMissions(2, 3, {});
    PeriodicEvent::testing::setMissionFinished(true);
    EXPECT_FALSE(check(12)) << "its mission finished";
    EXPECT_FALSE(check(13));
}

TEST_F(PossibilityCheckerPeriodicEvent, ItIsNewUntilSeen) {
    PeriodicEvent::testing::setFinishTimestamp(kNow + 3600);
    EXPECT_TRUE(check(11));
    PeriodicEvent::get()->saveUpdateTimestamp();
    EXPECT_FALSE(check(11));
}

} // namespace possibility_checker_campaigns_test
