// The protocol layer through real libcurl against the loopback fixture
// server: batches and typed requests as the server records them, decoded with
// the generated messages and with protoc, held answers, and a failed apply.
#include "TolmarEngine/native/tools/encoding/base64.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/game/protocol_fixture.h"

namespace {

using gameAPI::context::Result;
using gameAPI::protocol::InputPolicy;
namespace protocol = gameAPI::protocol;

constexpr const char* kPartialPath = "/proto_gs_api/owner/partial_update";

using test_support::decodeBase64;
using test_support::encodeBase64;

class ProtocolLoopback : public gs_test::LoopbackTest {
protected:
    void SetUp() override {
        LoopbackTest::SetUp();
        startEngine();
        // No busy machine may reach the game queue's time-out.
        gameAPI::context::testing::setGameQueueTimeout(60);
        game_test::startProtocolLayer();
    }
    void TearDown() override {
        game_test::stopProtocolLayer();
        gameAPI::context::testing::setGameQueueTimeout(0);
        LoopbackTest::TearDown();
    }

    bool pumpUntil(const std::function<bool()>& condition) {
        return frames.pumpUntilReal(condition, 120000) >= 0;
    }
    bool nothingInFlight() { return protocol::testing::applyRequestsInFlight().empty(); }

    // The recorded requests to `suffix`, oldest first.
    std::vector<nlohmann::json> recordsOf(const std::string& suffix) {
        std::vector<nlohmann::json> found;
        for (const auto& record : server.records("protocol")) {
            const std::string path = record["path"];
            if (path.size() >= suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                found.push_back(record);
        }
        return found;
    }
    static std::string messageOf(const nlohmann::json& record) {
        return decodeBase64(record["message_b64"].get<std::string>());
    }
    static proto_vantor::ApplyOwnerActionRequest batchOf(const nlohmann::json& record) {
        proto_vantor::ApplyOwnerActionRequest batch;
        EXPECT_TRUE(batch.ParseFromString(messageOf(record)));
        return batch;
    }
};

void buyBuilder() {
    protocol::createOwnerUserAction()->mutable_war_base_actions()->mutable_buy_builder();
}

TEST_F(ProtocolLoopback, ActionsArriveInOrderNumberedFromTheBase) {
    protocol::beginSession(500);
    buyBuilder();
    protocol::visitPage(gameAPI::Feature::Type::SummonEvent, "");
    protocol::createOwnerUserAction()
        ->mutable_war_base_actions()
        ->mutable_upgrade_building_start()
        ->set_building_id(9);
    protocol::flushUserActions();
    ASSERT_TRUE(pumpUntil([&] { return nothingInFlight(); }));

    const auto records = recordsOf("/proto_gs_api/owner/apply_actions");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0]["signature_ok"].get<bool>());
    const auto batch = batchOf(records[0]);
    ASSERT_EQ(batch.actions_size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(batch.actions(i).uid(), 500u + i);
    EXPECT_TRUE(batch.actions(0).war_base_actions().has_buy_builder());
    EXPECT_EQ(batch.actions(1).uncategorized_actions().visit_page().page(), proto_vantor::PAGE_SUMMON_EVENT);
    EXPECT_EQ(batch.actions(2).war_base_actions().upgrade_building_start().building_id(), 9u);

    const auto text = proto_test::Protoc::decode("proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                                                 messageOf(records[0]));
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("uid: 500\n"), std::string::npos) << *text;
    EXPECT_NE(text->find("uid: 502\n"), std::string::npos) << *text;
    EXPECT_NE(text->find("buy_builder {\n"), std::string::npos) << *text;
    EXPECT_NE(text->find("page: PAGE_SUMMON_EVENT\n"), std::string::npos) << *text;
    EXPECT_NE(text->find("building_id: 9\n"), std::string::npos) << *text;
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());
}

TEST_F(ProtocolLoopback, AHeldBatchAndAFlushArriveAsTwoBatchesInOrder) {
    ASSERT_TRUE(server.script({{"path", "/apply_actions"}, {"action", "hold"}}));
    protocol::beginSession(10);
    buyBuilder();
    protocol::flushUserActions();
    // The server has the first batch and keeps its answer.
    ASSERT_TRUE(pumpUntil([&] { return recordsOf("/apply_actions").size() == 1; }));
    buyBuilder();
    protocol::flushUserActions();
    EXPECT_EQ(protocol::testing::applyRequestsInFlight().size(), 2u);
    ASSERT_TRUE(server.release());
    ASSERT_TRUE(pumpUntil([&] { return nothingInFlight(); }));

    const auto records = recordsOf("/apply_actions");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_LT(records[0]["seq"].get<int>(), records[1]["seq"].get<int>());
    EXPECT_EQ(batchOf(records[0]).actions(0).uid(), 10u);
    EXPECT_EQ(batchOf(records[1]).actions(0).uid(), 11u);
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());
}

TEST_F(ProtocolLoopback, ATypedRequestFollowsTheActionsAndGetsItsScriptedAnswer) {
    proto_vantor::PartialUpdateResponse scripted;
    scripted.mutable_war_base();
    scripted.add_vip_safes();
    ASSERT_TRUE(
        server.script({{"path", kPartialPath}, {"result_b64", encodeBase64(scripted.SerializeAsString())}}));

    protocol::beginSession(0);
    buyBuilder();
    proto_vantor::PartialUpdateRequest request;
    request.add_features(proto_vantor::FeatureEnum(4));
    bool called = false;
    std::string received;
    ASSERT_NE(protocol::_request<proto_vantor::PartialUpdateResponse>(
                  [&](const proto_vantor::PartialUpdateResponse* response) {
                      called = true;
                      if (response)
                          received = response->SerializeAsString();
                  },
                  kPartialPath, request, InputPolicy::BlockInput, true),
              0u);
    ASSERT_TRUE(pumpUntil([&] { return called; }));
    EXPECT_EQ(received, scripted.SerializeAsString());
    EXPECT_FALSE(page_hooks_recorder::isInputBlocked());

    const auto records = server.records("protocol");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["path"], "/proto_gs_api/owner/apply_actions");
    EXPECT_EQ(records[1]["path"], kPartialPath);
    EXPECT_EQ(messageOf(records[1]), request.SerializeAsString());
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());
}

TEST_F(ProtocolLoopback, AFailedApplyRestartsForMaintenance) {
    ASSERT_TRUE(server.script({{"path", "/apply_actions"},
                               {"status", false},
                               {"error", {{"code", 503}, {"title", "Error"}, {"msg", "Maintenance"}}}}));
    protocol::beginSession(0);
    buyBuilder();
    protocol::flushUserActions();
    ASSERT_TRUE(pumpUntil([&] { return nothingInFlight(); }));
    const auto& restarts = page_hooks_recorder::restarts();
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0].result, Result::ServerMaintenance);
    EXPECT_EQ(restarts[0].text, "Maintenance");
    EXPECT_TRUE(test_support::logs().contains("failed: Error (Maintenance)!"));
}

} // namespace
