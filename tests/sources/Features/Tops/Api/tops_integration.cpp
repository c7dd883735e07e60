// The leaderboards feature through real libcurl at the loopback fixture
// server: the "tops" owner's reward hints, a failed answer, the owner's own
// leaderboard answer, and a collected milestone as the server receives it.
#include "sources/Features/Tops/Api/Tops.h"

#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"

namespace {

using tops::api::Tops;
using TopType = Tops::TopType;
using TopState = Tops::TopState;

constexpr const char* kTopInfoPath = "/proto_gs_api/owner/top_info";

class TopsLoopback : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        Tops::registerFeature();
        ASSERT_TRUE(server.scenario("tops.textproto"));
        ASSERT_NO_FATAL_FAILURE(startContext());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        game_test::installBundleConfig(Tops::kMilestonesConfig, "top_milestone_rewards");
    }
    void TearDown() override {
        ContextLoopback::TearDown();
        Tops::registerFeature(false);
    }
    static Tops& feature() { return *Tops::get(); }
    bool settled(TopType type) {
        return pumpUntil([type] {
            const TopState state = feature().getTopState(type);
            return state != TopState::Loading;
        });
    }
};

TEST_F(TopsLoopback, ServerErrorsFailTheKindAndACollectedMilestoneReachesTheServer) {
    EXPECT_TRUE(feature().hasReward(TopType::CampaignProgress));
    EXPECT_TRUE(feature().hasReward(TopType::GermanyCommandersPower));
    EXPECT_FALSE(feature().hasReward(TopType::TotalUnitsPower));

    ASSERT_TRUE(server.script({{"path", kTopInfoPath}, {"action", "status"}, {"status", 500}}));
    feature().updateTop(TopType::InfantryPower);
    ASSERT_TRUE(settled(TopType::InfantryPower));
    EXPECT_EQ(feature().getTopState(TopType::InfantryPower), TopState::Failed);

    // The owner's own answer: milestone 20 opens at the first mission, 5
    // nobody reached.
    feature().updateTop(TopType::CampaignProgress);
    ASSERT_TRUE(settled(TopType::CampaignProgress));
    ASSERT_EQ(feature().getTopState(TopType::CampaignProgress), TopState::Loaded);
    const Tops::TopInfo& top = feature().getTopData(TopType::CampaignProgress).top;
    EXPECT_EQ(top.members.size(), 100u);
    EXPECT_EQ(top.members.back().place, 100u);
    EXPECT_EQ(top.ownPlace, 150u);
    ASSERT_EQ(top.milestones.size(), 3u);
    EXPECT_EQ(top.milestones[1].members.size(), 2u);
    EXPECT_TRUE(feature().hasReward(TopType::CampaignProgress));

    ASSERT_TRUE(feature().collectMilestoneReward(TopType::CampaignProgress, 1));
    const std::string sent = sentActions();
    EXPECT_NE(sent.find("collect_tops_milestone_reward {\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("top_type: CAMPAIGN_PROGRESS\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("milestone_value: 20\n"), std::string::npos) << sent;
    EXPECT_FALSE(feature().hasReward(TopType::CampaignProgress));

    const auto asked = recordsOf(kTopInfoPath);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(proto_test::Protoc::decode("proto_vantor.TopInfoRequest", "owner.proto", messageOf(asked[1])),
              "top_type: CAMPAIGN_PROGRESS\n");
}

} // namespace
