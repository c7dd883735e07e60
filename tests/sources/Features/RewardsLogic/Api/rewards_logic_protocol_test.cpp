// The VIP safe wrappers and the safe kinds' conversion: each call against the
// owner action it records or the request it posts.
#include "sources/Features/RewardsLogic/Api/rewards_logic_protocol.h"
#include "tests/support/game/enum_conversion.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace protocol = rewards_logic::api::protocol;
using rewards_logic::api::SafeBox;

constexpr int kUncategorized = 3;

class VipSafeWrappers : public game_test::WrapperTest {};

TEST(SafeBoxConversion, AddsOneInsideTheFourKindsAndReportsZeroOutside) {
    game_test::expectEnumConversion([](int v) { return int(SafeBox::typeToProto(SafeBox::Type(v))); }, 4,
                                    "SafeBox::Type", "RewardsLogic/Api/SafeBox.cpp");
}

TEST_F(VipSafeWrappers, CollectingASafeRecordsItsKind) {
    const ActionCase cases[] = {
        {"daily", [] { protocol::action_collectVipSafe(SafeBox::Type::DailyQuests); }, kUncategorized, 5,
         "vip_safe_type: 1"},
        {"idle quests", [] { protocol::action_collectVipSafe(SafeBox::Type::IdleQuests); }, kUncategorized, 5,
         "vip_safe_type: 4"},
    };
    expectActions(cases);
}

TEST_F(VipSafeWrappers, BuyingASafeBlocksAndRestartsOnFailure) {
    const BlockingPostCase cases[] = {
        {"idle quests",
         [&] {
             return post<proto_vantor::StartBuyVipSafeRequest, proto_vantor::StartBuyVipSafeResponse>(
                 [](protocol::BuyCallback cb) {
                     return protocol::request_startBuyVipSafe(SafeBox::Type::IdleQuests, cb);
                 });
         },
         "/proto_gs_api/owner/start_buy_vip_safe", "vip_safe_type: 4"},
    };
    expectBlockingPosts(cases);
}

} // namespace
