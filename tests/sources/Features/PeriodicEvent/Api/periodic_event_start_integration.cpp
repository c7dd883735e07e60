// A mission start through real libcurl at the loopback fixture server: the
// request's bytes as protoc decodes them, the answered mission loaded, the
// multiplier spent, the answer's missions closed for the day, a start
// replaced before its answer left unheard, and the server's own answer from
// its owner state.
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"

#include "sources/Context/Protocol/Proto/event.pb.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/owner_fixture.h"

namespace periodic_event_start_integration {

using periodic_event::api::PeriodicEvent;
using Type = gameAPI::resource::Type;

constexpr int64_t kNow = 1'700'000'000;
constexpr const char* kPath = "/proto_gs_api/event/event_start_mission";

class PeriodicEventStart : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        ASSERT_TRUE(server.setServerTime(kNow));
        ASSERT_NO_FATAL_FAILURE(startContext());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NO_FATAL_FAILURE(game_test::installBundleConfig(PeriodicEvent::kConfig, "modes_event"));
        PeriodicEvent::testing::create();
        PeriodicEvent::testing::setMissions(0, 4, {});
    }
    void TearDown() override {
        PeriodicEvent::testing::remove();
        ContextLoopback::TearDown();
    }
    static proto_vantor::event::Event runningMission(uint32_t mission) {
        proto_vantor::event::Event answer;
        answer.set_current_mission(mission);
        answer.set_last_available_mission(4);
        answer.set_current_level(1);
        answer.set_finish_timestamp(uint32_t(kNow + 3600));
        answer.set_current_multiplier(gameAPI::resource::typeToProto(Type::EventMultiplierRare));
        // A running mission carries its three levels: those of the running owner.
        *answer.mutable_levels() =
            game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("pe_running.textproto")
                .event()
                .levels();
        return answer;
    }
    template <class Message> bool scriptAnswer(const Message& answer) {
        return server.script(
            {{"path", kPath}, {"result_b64", test_support::encodeBase64(answer.SerializeAsString())}});
    }
    std::string decodedRequest(size_t index) {
        const auto records = recordsOf(kPath);
        if (records.size() <= index)
            return "";
        return proto_test::Protoc::decode("proto_vantor.event.EventStartMissionRequest", "event.proto",
                                          messageOf(records[index]))
            .value_or("");
    }
};

TEST_F(PeriodicEventStart, StartWithAMultiplierLoadsTheMissionAndSpendsOne) {
    PlayerProfile::get().setResourceAmount({Type::EventMultiplierRare, 2});
    ASSERT_TRUE(scriptAnswer(runningMission(4)));
    int answers = 0;
    PeriodicEvent::get()->startEvent(4, true, [&](bool started) { answers += started ? 1 : 100; });
    ASSERT_TRUE(pumpUntil([&] { return answers != 0; }));
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(decodedRequest(0), "mission: 4\nuse_multiplier: true\n");

    const PeriodicEvent& event = *PeriodicEvent::get();
    EXPECT_EQ(event.getCurrentMission(), 4u);
    EXPECT_TRUE(event.isMissionInProgress());
    EXPECT_EQ(event.getMultiplierType(), Type::EventMultiplierRare);
    EXPECT_EQ(event.getMultiplier(), 3u);
    EXPECT_EQ(PlayerProfile::getResources().getAmount(Type::EventMultiplierRare), 1u);
}

TEST_F(PeriodicEventStart, TheAnswersClosedMissionsStayClosedUntilItsFreeFinishTime) {
    proto_vantor::event::Event answer;
    answer.set_last_available_mission(4);
    answer.add_closed_missions(3);
    answer.set_free_finish_timestamp(uint32_t(kNow + 600));
    ASSERT_TRUE(scriptAnswer(answer));
    bool answered = false;
    PeriodicEvent::get()->startEvent(4, false, [&](bool) { answered = true; });
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    const PeriodicEvent& event = *PeriodicEvent::get();
    EXPECT_FALSE(event.isMissionOpen(3));
    EXPECT_TRUE(event.isMissionOpen(4));
}

TEST_F(PeriodicEventStart, ANewerStartForgetsTheFirstOnesCallback) {
    proto_vantor::event::Event noMission;
    noMission.set_last_available_mission(4);
    ASSERT_TRUE(scriptAnswer(noMission));
    ASSERT_TRUE(scriptAnswer(noMission));
    int first = 0, second = 0;
    PeriodicEvent::get()->startEvent(3, false, [&](bool) { ++first; });
    PeriodicEvent::get()->startEvent(4, false, [&](bool started) { second += started ? 1 : 100; });
    ASSERT_TRUE(pumpUntil([&] { return second != 0; }));
    ASSERT_TRUE(pumpUntil([&] { return recordsOf(kPath).size() == 2; }));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(decodedRequest(0) + decodedRequest(1), "mission: 3\nmission: 4\n");
    EXPECT_EQ(PeriodicEvent::get()->getMultiplierType(), Type::Num);
}

// Unscripted, the server begins the mission on its owner state's event, with
// three levels of cells and the best multiplier.
TEST_F(PeriodicEventStart, TheServerBeginsTheAskedMissionOnItsOwnersEvent) {
    ASSERT_TRUE(server.scenario("pe_ready.textproto"));
    PlayerProfile::get().setResourceAmount({Type::EventMultiplierRare, 1});
    bool started = false;
    PeriodicEvent::get()->startEvent(4, true, [&](bool answer) { started = answer; });
    ASSERT_TRUE(pumpUntil([&] { return started; }));
    const PeriodicEvent& event = *PeriodicEvent::get();
    EXPECT_EQ(event.getCurrentMission(), 4u);
    EXPECT_TRUE(event.isMissionInProgress());
    EXPECT_EQ(event.getMultiplierType(), Type::EventMultiplierRare);
    EXPECT_EQ(event.getLevel(), 0);
    ASSERT_EQ(event.getCellsCount(), 9u);
    EXPECT_EQ(event.getCell(1)->objectType, periodic_event::api::CellObjectType::Reinforcement);
    EXPECT_EQ(event.getCell(8)->objectType, periodic_event::api::CellObjectType::Boss);
    EXPECT_EQ(event.getCell(8)->enemyInfo.squad.equippedUnits().size(), 3u);
}

} // namespace periodic_event_start_integration
