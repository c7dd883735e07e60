// The activity reward's wrappers: each call against the owner action it
// records.
#include "sources/Features/ActivityReward/Api/activity_reward_protocol.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace activity = activity_reward::api::protocol;

constexpr int kUncategorized = 3;

class ActivityRewardWrappers : public game_test::WrapperTest {};

TEST_F(ActivityRewardWrappers, EachActionRecordsItsCaseAndFields) {
    const ActionCase cases[] = {
        {"bonus reward", [] { activity::action_collectReward(true, 3); }, kUncategorized, 13,
         "collect_bonus_reward: true reward_number: 3"},
        {"first plain reward", [] { activity::action_collectReward(false, 0); }, kUncategorized, 13, ""},
        {"all rewards", [] { activity::action_collectAllRewards(); }, kUncategorized, 21, ""},
    };
    expectActions(cases);
}

} // namespace
