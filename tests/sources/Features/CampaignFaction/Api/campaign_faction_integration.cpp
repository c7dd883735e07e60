// The faction campaign through real libcurl against the loopback fixture
// server: a battle's start and finish as protoc decodes the posted batch, and
// the fresh data a partial update brings once the feature is out of date.
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"

#include <gtest/gtest.h>

#include <string>

namespace campaign_faction_integration {
namespace {

using campaign_faction::api::CampaignFaction;

constexpr const char* kApplyPath = "/proto_gs_api/owner/apply_actions";

class FactionCampaignLoopback : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        CampaignFaction::registerFeature();
        CampaignFaction::setCurrentFaction(0);
        ASSERT_TRUE(server.scenario("faction_campaign.textproto"));
        ASSERT_NO_FATAL_FAILURE(startContext());
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installBundleConfig(34, "modes_faction_campaign");
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NE(CampaignFaction::get(), nullptr);
    }
    void TearDown() override {
        gameAPI::context::stop();
        CampaignFaction::registerFeature(false);
        ContextLoopback::TearDown();
    }
};

TEST_F(FactionCampaignLoopback, TheBattlesStartAndFinishNameTheFactionOneHigher) {
    CampaignFaction* feature = CampaignFaction::get();
    CampaignFaction::setCurrentFaction(3);
    feature->setAttackMission(4);
    feature->saveFormation({{1, 4101}, {2, 4105}}, {{1, 9}});
    battle::api::FinishInfo finish;
    finish.result = gameAPI::BattleResult::Lose;
    finish.ownerUnitStates = {{4101, 40}};
    feature->onBattleFinished(finish);
    gameAPI::protocol::flushUserActions();
    ASSERT_TRUE(pumpUntil([&] { return !recordsOf(kApplyPath).empty(); }));
    const auto text = proto_test::Protoc::decode("proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                                                 messageOf(recordsOf(kApplyPath).back()));
    ASSERT_TRUE(text.has_value());
    for (const char* expected :
         {"faction_campaign_attack_start {", "key: 2\n          value: 4105", "mission: 4\n",
          "faction: GERMANY", "faction_campaign_attack_finish {", "result: LOSE", "unit_id: 4101"})
        EXPECT_NE(text->find(expected), std::string::npos) << expected << "\n" << *text;
}

TEST_F(FactionCampaignLoopback, AnOutOfDateFeatureTakesTheServersFreshFactions) {
    ASSERT_TRUE(server.partialUpdate("pu_faction_campaign.textproto"));
    EXPECT_EQ(CampaignFaction::get()->getMissionsLogic(0)->getLevel(), 10u);
    CampaignFaction::get()->_markAsOutOfDate();
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    const CampaignFaction* feature = CampaignFaction::get();
    ASSERT_NE(feature, nullptr);
    EXPECT_FALSE(feature->isOutOfDate());
    const campaign_faction::api::CampaignFactionMissions* ussr = feature->getMissionsLogic(0);
    EXPECT_EQ(ussr->getLevel(), 11u);
    ASSERT_EQ(ussr->getMissions().size(), 2u);
    EXPECT_EQ(ussr->getMissions()[1].number, 12u);
    EXPECT_EQ(ussr->getEndTimestamp(), 1700086400);
}

} // namespace
} // namespace campaign_faction_integration
