// The quest lists through real libcurl at the loopback fixture server: a
// daily list past its renewal asks for and takes its new quests, and a paid
// story chapter asks for the next one, each body as protoc reads it.
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "tests/support/game/quests_fixture.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

using quests::api::QuestsLogic;
using Type = gameAPI::QuestEvent::Type;

class QuestListsLoopback : public game_test::WrapperLoopback {};

TEST_F(QuestListsLoopback, APassedDailyRenewalFetchesAndLoadsTheNewQuests) {
    proto_vantor::GetQuestsResponse renewal;
    *renewal.mutable_quests()->mutable_daily_quests() =
        game_test::restartingQuests({{Type::SummonUnit, 2, 77}}, api_tools::getServerTime() + 86400);
    ASSERT_TRUE(scriptAnswer("/proto_gs_api/owner/get_quests", renewal));
    QuestsLogic quests;
    quests.getDailyQuests().load(game_test::restartingQuests({{Type::KillTank, 1, 5}}, 1), {});
    ASSERT_TRUE(pumpUntil([&] { return quests.getDailyQuests().findQuest(77) != nullptr; }));
    EXPECT_FALSE(quests.getDailyQuests().isRequestPending());
    const auto records = recordsOf("/proto_gs_api/owner/get_quests");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(decoded("proto_vantor.GetQuestsRequest", "owner.proto", messageOf(records[0])),
              "aggregator_types: DAILY_QUESTS\n");
}

TEST_F(QuestListsLoopback, APaidChapterAsksForTheQuestsPartOfTheOwnerState) {
    proto_vantor::PartialUpdateResponse next;
    next.mutable_quests()->mutable_story_quests()->set_chapter_number(2);
    ASSERT_TRUE(scriptAnswer("/proto_gs_api/owner/partial_update", next));
    QuestsLogic quests;
    game_test::loadStoryQuests(quests, {}, 1);
    ASSERT_TRUE(quests.getStoryQuests().collectChapterReward());
    ASSERT_TRUE(pumpUntil([&] { return quests.getStoryQuests().getChapterNumber() == 2; }));
    const auto updates = recordsOf("/proto_gs_api/owner/partial_update");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(decoded("proto_vantor.PartialUpdateRequest", "owner.proto", messageOf(updates[0])),
              "features: QUESTS\n");
    const auto batches = recordsOf("/proto_gs_api/owner/apply_actions");
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_NE(decoded("proto_vantor.ApplyOwnerActionRequest", "owner.proto", messageOf(batches[0]))
                  .find("collect_quest_aggregator_reward {\n      aggregator_type: STORY_QUESTS\n    }"),
              std::string::npos);
}

} // namespace
