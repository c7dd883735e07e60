// The VIP safe wrappers through real libcurl at the loopback fixture server:
// the collect action and the purchase start with its empty answer.
#include "sources/Features/RewardsLogic/Api/rewards_logic_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace protocol = rewards_logic::api::protocol;
using rewards_logic::api::SafeBox;

class VipSafeLoopback : public game_test::WrapperLoopback {};

TEST_F(VipSafeLoopback, TheCollectArrivesAndThePurchaseStartIsAnswered) {
    protocol::action_collectVipSafe(SafeBox::Type::WeeklyQuests);
    const auto batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(batch.actions(0).uncategorized_actions().collect_vip_safe().vip_safe_type(),
              proto_vantor::rewards::WEEKLY_QUESTS_VIP_SAFE);

    constexpr const char* kPath = "/proto_gs_api/owner/start_buy_vip_safe";
    ASSERT_TRUE(scriptAnswer(kPath, proto_vantor::StartBuyVipSafeResponse()));
    bool answered = false;
    ASSERT_NE(protocol::request_startBuyVipSafe(SafeBox::Type::CampaignQuests,
                                                [&](const proto_vantor::StartBuyVipSafeResponse* response) {
                                                    answered = response != nullptr;
                                                }),
              0u);
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    const auto records = recordsOf(kPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(decoded("proto_vantor.StartBuyVipSafeRequest", "owner.proto", messageOf(records[0])),
              "vip_safe_type: CAMPAIGN_QUESTS_VIP_SAFE\n");
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());
}

} // namespace
