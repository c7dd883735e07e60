// The battle core's server messages through real libcurl at the loopback
// fixture server: saving a replay (as protoc reads the posted request),
// fetching its body back with and without a cache lifetime, and the saved
// formations' owner actions, which the server applies for the next enter.
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/Protocol/Proto/replays.pb.h"
#include "sources/Features/Battle/Api/FormationsLogic.h"
#include "sources/Features/Battle/Api/Log/BattleLog.h"
#include "sources/Features/Battle/Api/Replay/LogReplayReader.h"
#include "sources/Features/Battle/Api/Replay/LogReplayWriter.h"
#include "sources/Features/Battle/Api/Replay/ReplayInfo.h"
#include "sources/Features/Battle/Api/Replay/last_replay.h"
#include "sources/Features/Battle/Api/Replay/replay_saving.h"
#include "sources/Features/Battle/Api/battle_requests.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/sources/Features/Battle/Api/Replay/replay_info_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/battle/line_battlefield.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"

#include "TolmarEngine/native/tools/MemoryBuffer.h"
#include "sources/Context/Protocol/protocol.h"

#include <optional>
#include <string>
#include <vector>

namespace replay_requests_integration {

namespace requests = battle::api::protocol;
using test_support::logs;

constexpr const char* kSavePath = "/proto_gs_api/replays/save_replay";
constexpr const char* kBodyPath = "/proto_gs_api/replays/get_replay_body";

std::string decoded(const std::string& type, const std::string& schema, const std::string& bytes) {
    const auto text = proto_test::Protoc::decode(type, schema, bytes);
    EXPECT_TRUE(text.has_value()) << type;
    return text.value_or("");
}

class BattleRequests : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        battle::api::FormationsLogic::registerFeature();
        ASSERT_TRUE(server.formations("formations.textproto"));
        ASSERT_NO_FATAL_FAILURE(startContext());
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installCommanderConfigs();
        gameAPI::Unit::initSystem(100);
        gameAPI::Commander::initSystem(500);
        ASSERT_NO_FATAL_FAILURE(enterOwner());
    }

    void TearDown() override {
        gameAPI::context::stop();
        battle::api::FormationsLogic::registerFeature(false);
        ContextLoopback::TearDown();
    }

    // Saves `body` with the info; what the callback heard.
    std::optional<bool> save(const battle::api::ReplayInfo& info, const std::string& body) {
        MemoryBuffer bytes;
        bytes.copyFrom(body.data(), unsigned(body.size()));
        std::optional<bool> heard;
        EXPECT_NE(requests::request_saveReplay(info, bytes, [&](bool success) { heard = success; }), 0u);
        EXPECT_TRUE(pumpUntil([&] { return heard.has_value(); }));
        return heard;
    }
    // The body the server answers for the id.
    std::string fetch(const String& id) {
        std::optional<std::string> body;
        requests::request_getReplayBody(id,
                                        [&](const proto_vantor::replays::GetReplayBodyResponse* response) {
                                            body = response ? response->replay_body() : std::string("(none)");
                                        });
        EXPECT_TRUE(pumpUntil([&] { return body.has_value(); }));
        return body.value_or("");
    }
};

TEST_F(BattleRequests, ASavedReplayIsPostedAsProtocReadsItAndItsAnswerReachesTheCallback) {
    const battle::api::ReplayInfo info = replay_test::validInfo();
    EXPECT_EQ(save(info, "body-1"), true);

    const auto saves = recordsOf(kSavePath);
    ASSERT_EQ(saves.size(), 1u);
    const std::string text =
        decoded("proto_vantor.replays.SaveReplayRequest", "replays.proto", messageOf(saves[0]));
    for (const char* line :
         {"replay_id: \"6f1c2b9e-0d4a-4c7e-9a51-3e2f8b7d6c10\"", "feature_id: CAMPAIGN", "stage: ITALY",
          "mission: 7", "client_version: 4", "battle_field: ITALY", "battle_duration: 59",
          "battle_end_timestamp: 1700000000", "winner: DEFENSE", "access_type: PRIVATE", "squad_power: 1234",
          "squad_power: 987", "replay_body: \"body-1\""})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_NE(text.find("    unit_slot_positions {\n      index: 1\n      x: 120\n      y: 40\n    }"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("    unit_slot_positions {\n      index: 2\n      x: 80\n      y: 10\n    }"),
              std::string::npos);
    EXPECT_EQ(text.find("gains"), std::string::npos);
    EXPECT_EQ(text.find("expire_timestamp"), std::string::npos);

    server.script({{"path", "replays/save_replay"},
                   {"status", false},
                   {"error", {{"code", 500}, {"title", "Error"}, {"msg", "Storage is full"}}}});
    logs().expectLog("Storage is full");
    EXPECT_EQ(save(info, "body-2"), false);
}

TEST_F(BattleRequests, AnInvalidInfoIsSentEmptyWithItsBody) {
    battle::api::ReplayInfo info = replay_test::validInfo();
    info.attackPlayer.power = 0;
    EXPECT_FALSE(info.isValid());
    EXPECT_EQ(save(info, "body"), true);
    const std::string text = decoded("proto_vantor.replays.SaveReplayRequest", "replays.proto",
                                     messageOf(recordsOf(kSavePath).at(0)));
    EXPECT_EQ(text, "replay_body: \"body\"\n");
}

TEST_F(BattleRequests, ABodyIsFetchedAgainUnlessItsPathWasGivenALifetime) {
    const battle::api::ReplayInfo info = replay_test::validInfo();
    ASSERT_EQ(save(info, std::string("zlib\0body", 9)), true);
    EXPECT_EQ(fetch(info.replayId), std::string("zlib\0body", 9));
    EXPECT_EQ(fetch(info.replayId), std::string("zlib\0body", 9));
    ASSERT_EQ(recordsOf(kBodyPath).size(), 2u);
    EXPECT_EQ(decoded("proto_vantor.replays.GetReplayBodyRequest", "replays.proto",
                      messageOf(recordsOf(kBodyPath)[0])),
              "replay_id: \"6f1c2b9e-0d4a-4c7e-9a51-3e2f8b7d6c10\"\n");

    request_cache::setLifetime("proto_gs_api/replays/get_replay_body", 3600);
    EXPECT_EQ(fetch(info.replayId), std::string("zlib\0body", 9));
    EXPECT_EQ(fetch(info.replayId), std::string("zlib\0body", 9));
    EXPECT_EQ(recordsOf(kBodyPath).size(), 3u);
}

// The entries of a map field as protoc prints them at the depth of a saved
// formation's maps.
std::string entry(const char* map, int key, int value) {
    return "        " + std::string(map) + " {\n          key: " + std::to_string(key) +
           "\n          value: " + std::to_string(value) + "\n        }\n";
}

TEST_F(BattleRequests, FormationActionsCarryTheirMapsInTheNextBatch) {
    requests::action_saveFormation({{1, 42}, {2, 17}}, {{1, 7}});
    requests::action_saveFormation({{3, 5}, {3, 6}}, {});
    requests::action_deleteFormation(5);
    gameAPI::protocol::flushUserActions();
    ASSERT_TRUE(pumpUntil([&] { return !recordsOf("/proto_gs_api/owner/apply_actions").empty(); }));
    const std::string text = decoded("proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                                     messageOf(recordsOf("/proto_gs_api/owner/apply_actions").back()));
    // Map entries go out in any order: each is looked for on its own.
    for (const std::string& line : {entry("formation", 1, 42), entry("formation", 2, 17),
                                    entry("commanders", 1, 7), entry("formation", 3, 6)})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    EXPECT_EQ(text.find(entry("formation", 3, 5)), std::string::npos)
        << "a repeated position keeps its last id";
    EXPECT_EQ(text.find("commanders {\n          key: 2"), std::string::npos);
    EXPECT_NE(text.find("    delete_formation {\n      formation_id: 5\n    }\n"), std::string::npos) << text;
}

// A finished log of `count` events of type 22 at one time.
std::unique_ptr<battle::api::LogReplayWriter> recordedLog(uint32_t count) {
    static battle_test::LineBattlefield field;
    static battle::BattleLog log;
    auto writer = std::make_unique<battle::api::LogReplayWriter>(field, log);
    writer->start();
    for (uint32_t i = 0; i < count; ++i)
        writer->onBattleEvent(battle::BattleEvent(battle::BattleEvent::UnitDeath, 0, int32_t(i % 6), 1.0f));
    writer->finish();
    return writer;
}

TEST_F(BattleRequests, ARecordedReplayIsKeptUploadedReportedAndReadBackFromTheServer) {
    game_analytics::testing::reset();
    const battle::api::ReplayInfo info = replay_test::validInfo();
    const auto writer = recordedLog(10);
    ASSERT_TRUE(battle::api::saveRecordedReplay(*writer, info));
    ASSERT_NE(battle::api::findLastReplay(info), nullptr);
    ASSERT_TRUE(pumpUntil([] { return logs().contains("Replay saved: successful, size_kb: 0"); }));
    EXPECT_EQ(game_analytics::testing::reports(),
              (std::vector<game_analytics::testing::Report>{{"replay_saved_success", "size_kb|0"}}));

    const std::string body = fetch(info.replayId);
    const std::vector<uint8_t>& kept = battle::api::getLastReplayBody();
    EXPECT_EQ(body, std::string(kept.begin(), kept.end()));
    struct : battle::api::LogReplayReader::Listener {
        void onReplayLoaded(bool success) override { answer = success; }
        std::optional<bool> answer;
    } loaded;
    battle::api::LogReplayReader reader;
    reader.setListener(&loaded);
    ASSERT_TRUE(reader.load(body.data(), unsigned(body.size())));
    ASSERT_TRUE(pumpUntil([&] { return loaded.answer.has_value(); }));
    EXPECT_EQ(loaded.answer, true);
    EXPECT_EQ(reader.getParsedEvents().size(), 10u);
    battle::api::testing::forgetLastReplay();
}

TEST_F(BattleRequests, NoReplayIsSavedFromAnInvalidInfoOrALogPastTheReadersLimit) {
    logs().expectLog(test_support::checkReport("!\"Fail to generate replay!\""));
    battle::api::ReplayInfo invalid = replay_test::validInfo();
    invalid.result = 2;
    EXPECT_FALSE(battle::api::saveRecordedReplay(*recordedLog(1), invalid));
    EXPECT_FALSE(battle::api::saveRecordedReplay(*recordedLog(1024 * 1024 + 1), replay_test::validInfo()));
    EXPECT_EQ(logs().count(test_support::checkReport("!\"Fail to generate replay!\"")), 2u);
    EXPECT_TRUE(battle::api::getLastReplayId().empty());
    frames.frame();
    EXPECT_TRUE(recordsOf(kSavePath).empty());
}

// Each saved formation's id and how many units it places.
std::vector<std::pair<int32_t, size_t>> savedFormations() {
    std::vector<std::pair<int32_t, size_t>> saved;
    for (const gameAPI::Formation& formation : battle::api::FormationsLogic::get()->getFormations())
        saved.emplace_back(formation.getId(), formation.getUnits().size());
    return saved;
}

TEST_F(BattleRequests, FormationsChangedByTheirActionsComeBackWithTheNextEnter) {
    ASSERT_NE(battle::api::FormationsLogic::get(), nullptr);
    EXPECT_EQ(savedFormations(), (std::vector<std::pair<int32_t, size_t>>{{6, 1}, {5, 2}}));
    battle::api::FormationsLogic::get()->save({{1, 11}, {2, 12}, {3, 12}}, {{1, 1}});
    battle::api::FormationsLogic::get()->deleteFormation(6);
    gameAPI::protocol::flushUserActions();
    ASSERT_TRUE(pumpUntil([] { return gameAPI::protocol::testing::applyRequestsInFlight().empty(); }));

    gameAPI::context::stop();
    gameAPI::context::start();
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    EXPECT_EQ(savedFormations(), (std::vector<std::pair<int32_t, size_t>>{{7, 3}, {5, 2}}));
    EXPECT_EQ(battle::api::FormationsLogic::get()->getNextId(), 8u);
}

} // namespace replay_requests_integration
