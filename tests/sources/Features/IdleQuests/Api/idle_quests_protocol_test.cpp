// The idle-quest wrappers: each call against the owner action it records.
#include "sources/Features/IdleQuests/Api/idle_quests_protocol.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace idle = idle_quests::api::protocol;

constexpr int kUncategorized = 3, kIdleQuests = 15;

class IdleQuestWrappers : public game_test::WrapperTest {};

TEST_F(IdleQuestWrappers, EachActionRecordsItsCaseAndFields) {
    const ActionCase cases[] = {
        {"unlock", [] { idle::action_unlockIdleQuests(); }, kUncategorized, 20, "feature: 6"},
        {"start",
         [] {
             idle::action_startIdleQuest(9, {5, 3, 8, 3});
         },
         kIdleQuests, 1, "quest_id: 9 unit_ids: 5 unit_ids: 3 unit_ids: 8 unit_ids: 3"},
        {"start without units", [] { idle::action_startIdleQuest(9, {}); }, kIdleQuests, 1, "quest_id: 9"},
        {"collect", [] { idle::action_collectIdleQuest(4); }, kIdleQuests, 2, "quest_id: 4"},
    };
    expectActions(cases);
}

} // namespace
