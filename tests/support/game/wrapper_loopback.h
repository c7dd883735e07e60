// The wrappers through real libcurl against the loopback fixture server: the
// engine and the protocol layer started in an owner-action session, answers
// scripted per path, and the requests the server recorded, decoded. Main
// thread of the test only; records are copies the test owns.
#pragma once

#include "TolmarEngine/native/network/tolmar_curl.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/game/protocol_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace game_test {

class WrapperLoopback : public gs_test::EngineTest {
protected:
    static constexpr int kBaseUid = 700;

    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.start());
        gs_test::serverURL() = server.baseUrl();
        tolmar_curl::setCAFile(server.caFile().c_str());
        startEngine();
        // No busy machine may reach the game queue's time-out.
        gameAPI::context::testing::setGameQueueTimeout(60);
        startProtocolLayer();
        gameAPI::protocol::beginSession(kBaseUid);
    }
    void TearDown() override {
        stopProtocolLayer();
        gameAPI::context::testing::setGameQueueTimeout(15);
        EngineTest::TearDown();
        tolmar_curl::setCAFile(nullptr);
    }

    bool pumpUntil(const std::function<bool()>& condition) {
        return frames.pumpUntilReal(condition, 120000) >= 0;
    }

    // The server answers the next request to `path` with `answer`.
    template <class Message> bool scriptAnswer(const std::string& path, const Message& answer) {
        return server.script(
            {{"path", path}, {"result_b64", test_support::encodeBase64(answer.SerializeAsString())}});
    }

    // Sends the pending actions and waits until the server has answered them;
    // the batch as the server received it.
    proto_vantor::ApplyOwnerActionRequest sendBatch() {
        gameAPI::protocol::flushUserActions();
        EXPECT_TRUE(pumpUntil([] { return gameAPI::protocol::testing::applyRequestsInFlight().empty(); }));
        const auto records = recordsOf(kApplyPath);
        proto_vantor::ApplyOwnerActionRequest batch;
        EXPECT_FALSE(records.empty());
        if (!records.empty()) {
            EXPECT_TRUE(batch.ParseFromString(messageOf(records.back())));
        }
        return batch;
    }

    // The recorded requests whose path ends in `suffix`, oldest first.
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
        return test_support::decodeBase64(record["message_b64"].get<std::string>());
    }

    // protoc's text of recorded bytes, as an oracle we did not write.
    static std::string decoded(const std::string& type, const std::string& schema, const std::string& bytes) {
        const auto text = proto_test::Protoc::decode(type, schema, bytes);
        EXPECT_TRUE(text.has_value()) << type;
        return text.value_or("");
    }

    test_support::FixtureServer server;
};

} // namespace game_test
