// A push handed to a page reaches the loopback fixture server through real
// libcurl as the owner action the server records.
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "tests/sources/CommonUI/test_pages.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/game/context_loopback.h"

namespace page_test {
namespace {

namespace context = gameAPI::context;

class PushLoopback : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        game_test::ContextLoopback::SetUp();
        game_test::recordings::setMeasureAnswers(true);
        ASSERT_NO_FATAL_FAILURE(startContext());
    }
    std::vector<std::string> appliedMessages() {
        std::vector<std::string> found;
        for (const auto& record : server.records("protocol"))
            if (record["path"] == game_test::kApplyPath)
                found.push_back(test_support::decodeBase64(record["message_b64"].get<std::string>()));
        return found;
    }

};

TEST_F(PushLoopback, ServerRecordsThePushAction) {
    std::vector<game_test::Outcome> outcomes;
    ASSERT_TRUE(context::request(context::Mode::Owner,
                                 [&outcomes](context::Result result, context::Mode mode,
                                             const GSProtocol::Response*, const std::string& text) {
                                     outcomes.push_back({result, mode, true, text});
                                 }));
    ASSERT_TRUE(pumpUntil([&] { return !outcomes.empty(); }));
    ASSERT_EQ(outcomes[0].result, context::Result::OK) << outcomes[0].text;
    ASSERT_TRUE(context::switchToRequestedMode());

    TestPage page;
    ASSERT_TRUE(page.onPushNotification("daily"));
    gameAPI::protocol::flushUserActions();
    ASSERT_TRUE(pumpUntil([&] { return !appliedMessages().empty(); }));
    proto_vantor::ApplyOwnerActionRequest batch;
    ASSERT_TRUE(batch.ParseFromString(appliedMessages().back()));
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(batch.actions(0).uncategorized_actions().receive_ngrow_push().push_id(), "daily");
}

} // namespace
} // namespace page_test
