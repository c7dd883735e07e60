// The possibility checker over the summon event as the server sends it, its
// pictures downloaded: its reward and its being new only while it runs.
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"
#include "sources/Features/SummonEvent/Api/SummonEvent.h"
#include "tests/sources/Features/SummonEvent/Api/summon_event_script.h"
#include "tests/support/game/context_fixture.h"

#include <memory>

namespace possibility_checker_summon_event_test {

using summon_event::api::SummonEvent;
using summon_event_test::SummonEventScript;

constexpr int64_t kNow = 1000000;

bool check(uint32_t possibility) {
    return notifications_logic::api::possibility_checker::check(possibility, -1);
}

class PossibilityCheckerSummonEvent : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        SummonEvent::registerFeature();
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        GSProtocol::testing::setServerTime(kNow);
        mScript = std::make_unique<SummonEventScript>(frames);
    }
    void TearDown() override {
        gameAPI::context::stop();
        mScript.reset();
        ContextTest::TearDown();
        SummonEvent::registerFeature(false);
    }
    std::unique_ptr<SummonEventScript> mScript;
};

TEST_F(PossibilityCheckerSummonEvent, ItsRewardAndNewsCountOnlyWhileItRuns) {
    // Its one checkpoint needs 10 points.
    proto_vantor::SummonEvent message = SummonEventScript::running(3600);
    message.set_points(10);
    proto_vantor::SummonEvent withoutBackground = message;
    withoutBackground.mutable_content()->clear_background_url();
    ASSERT_NO_FATAL_FAILURE(mScript->load(withoutBackground, 1));
    ASSERT_FALSE(SummonEvent::get()->isActive()) << "without its background";
    EXPECT_FALSE(check(40));
    EXPECT_FALSE(check(41));

    ASSERT_NO_FATAL_FAILURE(mScript->load(message));
    ASSERT_TRUE(SummonEvent::get()->isActive());
    EXPECT_TRUE(check(40));
    EXPECT_TRUE(check(41));
    ASSERT_TRUE(SummonEvent::get()->collectReward(0));
    EXPECT_FALSE(check(40));
    SummonEvent::get()->saveUpdateTimestamp();
    EXPECT_FALSE(check(41));
}

} // namespace possibility_checker_summon_event_test
