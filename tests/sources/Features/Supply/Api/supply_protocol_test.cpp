// The supply wrapper: every collection is an action of its own with the fixed
// value the server expects.
#include "sources/Features/Supply/Api/supply_protocol.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

class SupplyWrappers : public game_test::WrapperTest {};

TEST_F(SupplyWrappers, TwoCollectionsAreTwoActionsWithTheirOwnUids) {
    supply::api::protocol::action_collectSupplyReward();
    supply::api::protocol::action_collectSupplyReward();
    const proto_vantor::ApplyOwnerActionRequest batch = takeBatch();
    ASSERT_EQ(batch.actions_size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(batch.actions(i).uid(), uint32_t(kBaseUid + i));
        const game_test::RecordedAction action = game_test::describe(batch.actions(i));
        EXPECT_EQ(action.category, 3);
        EXPECT_EQ(action.member, 6);
        EXPECT_EQ(action.fields, "any_int: 777");
    }
}

} // namespace
