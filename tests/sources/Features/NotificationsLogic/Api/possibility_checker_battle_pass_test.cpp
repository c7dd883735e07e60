// The possibility checker over the four battle passes as the server sends
// them: a reward to collect and the pass's news count only while it runs.
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/sources/Features/Quests/Api/battle_pass_script.h"
#include "tests/support/game/context_fixture.h"

namespace possibility_checker_battle_pass_test {

using FeatureType = gameAPI::Feature::Type;

constexpr int64_t kNow = 1000000;
constexpr uint32_t kDay = 86400;

bool check(uint32_t possibility) {
    return notifications_logic::api::possibility_checker::check(possibility, -1);
}

// Points reach the pass as the player gains them: its own kind, or VIP
// points for the VIP pass.
void gainPoints(const battle_pass::api::BattlePass& pass, uint64_t count) {
    using Resource = gameAPI::resource::Type;
    const Resource kind =
        pass.getPointsResourceType() == Resource::Num ? Resource::VipPoints : pass.getPointsResourceType();
    PlayerProfile::get().addResourceWithLimit({kind, count});
}

class PossibilityCheckerBattlePass : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        battle_pass_test::registerPasses();
        ASSERT_NO_FATAL_FAILURE(battle_pass_test::installConfig());
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        GSProtocol::testing::setServerTime(kNow);
    }
    void TearDown() override {
        ContextTest::TearDown();
        battle_pass_test::registerPasses(false);
    }
};

TEST_F(PossibilityCheckerBattlePass, EachPassLightsItsRewardAndNewsOnlyWhileActive) {
    struct Case {
        FeatureType type;
        uint32_t rewardRow;
    };
    for (const Case& c : {Case{FeatureType::BattlePass, 32}, Case{FeatureType::OilBattlePass, 34},
                          Case{FeatureType::VipBattlePass, 36}, Case{FeatureType::GoldBattlePass, 38}}) {
        SCOPED_TRACE(c.rewardRow);
        const uint32_t newRow = c.rewardRow + 1;
        // Its season over, a reached checkpoint and unseen news count for nothing.
        ASSERT_NO_FATAL_FAILURE(battle_pass_test::load(c.type, battle_pass_test::running(0, {10, 20})));
        battle_pass::api::BattlePass* pass = battle_pass_test::pass(c.type);
        gainPoints(*pass, 10);
        ASSERT_FALSE(pass->isActive());
        ASSERT_TRUE(pass->hasRewardsToCollect());
        EXPECT_FALSE(check(c.rewardRow));
        EXPECT_FALSE(check(newRow));

        ASSERT_NO_FATAL_FAILURE(battle_pass_test::load(c.type, battle_pass_test::running(kDay, {10, 20})));
        ASSERT_TRUE(pass->isActive());
        gainPoints(*pass, 9);
        EXPECT_FALSE(check(c.rewardRow)) << "no checkpoint reached";
        EXPECT_TRUE(check(newRow));
        pass->saveUpdateTimestamp();
        EXPECT_FALSE(check(newRow));

        gainPoints(*pass, 1);
        EXPECT_TRUE(check(c.rewardRow));
        ASSERT_TRUE(pass->collectReward(0, false));
        EXPECT_FALSE(check(c.rewardRow)) << "the premium reward is not bought";
    }
}

} // namespace possibility_checker_battle_pass_test
