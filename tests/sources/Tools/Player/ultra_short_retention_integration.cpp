// Retention pings through real libcurl: after the typical owner enter and a
// first page, the loopback fixture server receives the pings' own batches,
// each action a send_ping with uid 0.
#include "sources/Tools/Player/ultra_short_retention.h"

#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/api_tools.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/game/context_loopback.h"

#include <map>
#include <set>

namespace ultra_short_retention_integration {

namespace context = gameAPI::context;

class FirstPage : public PageCreator {
public:
    const std::string& getName() const override { return mName; }
    const std::string& getCategory() const override { return mCategory; }
    Page* create() override { return nullptr; }

private:
    std::string mName = "MainPage", mCategory;
};

class RetentionLoopback : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        game_test::ContextLoopback::SetUp();
        // Answers at real time would move the server clock by however late
        // they come; a fixed stamp leaves it to the virtual frames.
        ASSERT_TRUE(server.setServerTime(1700000000));
        ASSERT_NO_FATAL_FAILURE(startContext());
        ultra_short_retention::init();
    }
    void TearDown() override {
        ultra_short_retention::shutdown();
        game_test::ContextLoopback::TearDown();
    }
    std::vector<nlohmann::json> batches() {
        std::vector<nlohmann::json> found;
        for (const auto& record : server.records("protocol"))
            if (record["path"] == "/proto_gs_api/owner/apply_actions")
                found.push_back(record);
        return found;
    }
};

TEST_F(RetentionLoopback, TheServerRecordsPingsWithUidZero) {
    bool entered = false;
    ASSERT_TRUE(context::request(context::Mode::Owner,
                                 [&](context::Result result, context::Mode, const GSProtocol::Response*,
                                     const std::string&) { entered = result == context::Result::OK; }));
    ASSERT_TRUE(pumpUntil([&] { return entered; }));
    ASSERT_TRUE(context::switchToRequestedMode());
    // An account switch ends the pings.
    ASSERT_TRUE(pumpUntil([&] { return accountSettled(); }));
    // The fixture's player finished the tutorial; this one is at its start.
    tutorial_logic::api::TutorialLogic::get()->setCompleted(false);
    tutorial_logic::api::TutorialLogic::get()->setGlobalStep(1);

    FirstPage creator;
    Page page;
    page.setCreator(&creator);
    const PageStateEvent shown{&page, 0};
    event::send<game_event::Id::PageState>(&shown);
    ASSERT_TRUE(ultra_short_retention::isEnabled());
    // The first batch goes at once, stamped with the second the pings start.
    ASSERT_TRUE(pumpUntil([&] { return !batches().empty(); }));
    proto_vantor::ApplyOwnerActionRequest first;
    ASSERT_TRUE(first.ParseFromString(test_support::decodeBase64(batches()[0]["message_b64"].get<std::string>())));
    ASSERT_GT(first.actions_size(), 0);
    const int64_t start = first.actions(0).time_stamp();
    // Frames until a second past the ping at 10 s. The first batch's answer
    // sets the server clock back to the fixed stamp whenever it comes in, so
    // the frames are counted on the clock, not in advance.
    ASSERT_TRUE(pumpUntil([&] { return api_tools::getServerTime() > start + 10; }));
    ultra_short_retention::_setEnabled(false, false);

    // The pings may reach the server in two batches or three. A tick that
    // comes late appends a ping for each second it missed as well, so a busy
    // machine may add a few seconds right after a time point, never more.
    using proto_vantor::PING_MINUTES;
    using proto_vantor::PING_SECONDS;
    std::map<int, std::multiset<int64_t>> stamps;
    const auto collectPings = [&] {
        stamps.clear();
        for (const auto& record : batches()) {
            EXPECT_TRUE(record["signature_ok"].get<bool>());
            proto_vantor::ApplyOwnerActionRequest batch;
            EXPECT_TRUE(
                batch.ParseFromString(test_support::decodeBase64(record["message_b64"].get<std::string>())));
            for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
                EXPECT_EQ(action.uid(), 0u);
                EXPECT_TRUE(action.uncategorized_actions().has_send_ping());
                stamps[action.uncategorized_actions().send_ping().ping_type()].insert(action.time_stamp());
            }
        }
        return stamps[PING_SECONDS].count(start) && stamps[PING_SECONDS].count(start + 10) &&
               stamps[PING_MINUTES].count(start);
    };
    // Seconds 0 and 10, minutes 0.
    ASSERT_TRUE(pumpUntil(collectPings));
    constexpr int64_t kLateSeconds = 3;
    for (const auto& [type, seconds] : stamps) {
        const int64_t step = type == PING_SECONDS ? 10 : 60;
        for (const int64_t second : seconds) {
            const int64_t offset = second - start;
            EXPECT_EQ(seconds.count(second), 1u) << "type " << type << " second " << offset;
            EXPECT_TRUE(offset >= 0 && offset <= 10 + kLateSeconds && offset % step <= kLateSeconds)
                << "type " << type << " second " << offset;
        }
    }
    EXPECT_EQ(stamps.size(), 2u);
}

} // namespace ultra_short_retention_integration
