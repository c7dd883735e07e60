// The possibility checker over the spies' wave of the owner fixture: spies
// running, beaten and run out, against the server clock.
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"
#include "sources/Features/Spies/Api/Spies.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"

#include <gtest/gtest.h>

namespace possibility_checker_spies_test {

// The fixture envelope's server time, and the end of its last running spy.
constexpr int64_t kNow = 1700000000;
constexpr int64_t kLastSpyEnd = 1700007200;

class PossibilityCheckerSpies : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installConfigText(37, "<key>spy_spawn_delay</key><string>1h</string>");
        campaign::api::Campaign::registerFeature();
        spies::api::Spies::registerFeature();
        ASSERT_NO_FATAL_FAILURE(beginSession());
    }
    void TearDown() override {
        gameAPI::context::stop();
        spies::api::Spies::registerFeature(false);
        campaign::api::Campaign::registerFeature(false);
        ContextTest::TearDown();
    }
};

TEST_F(PossibilityCheckerSpies, ActiveWhileAnUnbeatenSpyHasTimeLeft) {
    ASSERT_NO_FATAL_FAILURE(
        enterOwner(game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("spies_wave.textproto")));
    ASSERT_NE(spies::api::Spies::get(), nullptr);
    const struct {
        int64_t time;
        bool active;
    } cases[] = {{kNow, true}, {kLastSpyEnd - 1, true}, {kLastSpyEnd, false}};
    for (const auto& c : cases) {
        GSProtocol::testing::setServerTime(c.time);
        EXPECT_EQ(notifications_logic::api::possibility_checker::check(9, -1), c.active) << c.time;
    }
}

} // namespace possibility_checker_spies_test
