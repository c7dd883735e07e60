// The medal wrappers through real libcurl at the loopback fixture server: a
// batch of actions as the server received it, and a summon whose scripted
// answer reaches the callback.
#include "sources/Features/MedalLogic/Api/medal_logic_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace medals = medal_logic::api::protocol;
using gameAPI::Medal;
using ResourceType = gameAPI::resource::Type;

class MedalLoopback : public game_test::WrapperLoopback {};

TEST_F(MedalLoopback, ABatchOfMedalActionsArrivesInOrder) {
    medals::action_upgradeMedal(5, {{8, 1}}, {{ResourceType(0), 0}, {ResourceType(1), 12}});
    medals::action_collectMedalsJournalReward(Medal::Type(2));
    medals::action_applyMedalSet(ResourceType(3), Medal::Type(4));
    const auto batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(batch.actions(i).uid(), uint32_t(kBaseUid + i));
    const auto& upgrade = batch.actions(0).medals_actions().upgrade_medal();
    EXPECT_EQ(upgrade.donor_medals_size(), 1);
    ASSERT_EQ(upgrade.upgrade_resources_size(), 1);
    EXPECT_EQ(upgrade.upgrade_resources(0).amount(), 12u);
    EXPECT_EQ(batch.actions(1).journal_actions().collect_medals_journal_reward().medal_type(), 3);
    EXPECT_EQ(batch.actions(2).medals_actions().apply_medal_set().medal_type(), 5);
}

TEST_F(MedalLoopback, ASummonPostsItsExactBytesAndGetsTheScriptedMedals) {
    constexpr const char* kPath = "/proto_gs_api/summon/summon_medals";
    proto_vantor::summon::SummonMedalsResponse scripted;
    scripted.add_medals()->set_medal_type(proto_vantor::MedalType(3));
    scripted.add_medals()->set_medal_type(proto_vantor::MedalType(4));
    ASSERT_TRUE(scriptAnswer(kPath, scripted));

    std::string received;
    ASSERT_NE(
        medals::request_summonMedalsByFactionFolders(
            2,
            [&](const proto_vantor::summon::SummonMedalsResponse* r) { received = r->SerializeAsString(); }),
        0u);
    ASSERT_TRUE(pumpUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, scripted.SerializeAsString());

    const auto records = recordsOf(kPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["path"], kPath);
    EXPECT_EQ(decoded("proto_vantor.summon.SummonRequest", "summon.proto", messageOf(records[0])),
              "count: 2\npayment_type: FACTION_FOLDERS\n");
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());
}

} // namespace
