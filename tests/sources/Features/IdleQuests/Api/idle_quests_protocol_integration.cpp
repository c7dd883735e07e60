// The idle-quest wrappers through real libcurl at the loopback fixture
// server: a batch as the server received it, read back by protoc.
#include "sources/Features/IdleQuests/Api/idle_quests_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace idle = idle_quests::api::protocol;

class IdleQuestLoopback : public game_test::WrapperLoopback {};

TEST_F(IdleQuestLoopback, UnlockStartAndCollectArriveInOrder) {
    idle::action_unlockIdleQuests();
    idle::action_startIdleQuest(12, {40, 41});
    idle::action_collectIdleQuest(12);
    const auto batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(batch.actions(i).uid(), uint32_t(kBaseUid + i));
    EXPECT_EQ(decoded("proto_vantor.IdleQuestsActions", "user_actions.proto",
                      batch.actions(1).idle_quests_actions().SerializeAsString()),
              "start_idle_quest {\n  quest_id: 12\n  unit_ids: 40\n  unit_ids: 41\n}\n");
    EXPECT_EQ(batch.actions(0).uncategorized_actions().unlock_feature().feature(), proto_vantor::IDLE_QUESTS);
    EXPECT_EQ(batch.actions(2).idle_quests_actions().collect_idle_quest().quest_id(), 12u);
}

} // namespace
