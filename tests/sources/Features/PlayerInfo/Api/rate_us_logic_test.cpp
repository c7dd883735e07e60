// The rate-us feature in an entered context over small "rate" configs: the
// campaign points it asks at, what an answer saves, the one answer per run
// and the points it skips.
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/PlayerInfo/Api/RateUsLogic.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace rate_us_logic_test {
namespace {

using player_info::api::RateUsLogic;

constexpr const char* kInvalidCountry = "!\"Invalid \" \"Country\" \" name!\"";

std::string trigger(const char* stage, int mission) {
    return std::string("<dict><key>stage</key><string>") + stage + "</string><key>mission</key><integer>" +
           std::to_string(mission) + "</integer></dict>";
}

class RateUs : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        RateUsLogic::registerFeature();
        ASSERT_NO_FATAL_FAILURE(beginSession());
    }
    void TearDown() override {
        ContextTest::TearDown();
        RateUsLogic::registerFeature(false);
    }
    void enter(const std::string& triggers) {
        game_test::installConfigText(RateUsLogic::kConfig, "<key>rate</key><dict><key>triggers</key><array>" +
                                                               triggers + "</array></dict>");
        ASSERT_NO_FATAL_FAILURE(enterOwner(proto_vantor::OwnerEnterResponse()));
        ASSERT_NE(RateUsLogic::get(), nullptr);
    }
    static RateUsLogic& logic() { return *RateUsLogic::get(); }
    // The player stands at `mission` of the country (2 France, 3 Tunisia).
    static void reach(uint32_t country, uint32_t mission) {
        game_test::FakeCampaign::get()->setProgress(country, mission);
    }
    static int64_t saved(const char* name) { return logic().getSavedData(name).getInt64(-1); }
};

TEST_F(RateUs, TwoTriggersAreOfferedInTurnThenTheLogicStops) {
    ASSERT_NO_FATAL_FAILURE(enter(trigger("france", 1) + trigger("tunisia", 3)));
    ASSERT_EQ(logic().getTriggers().size(), 2u);
    reach(2, 0);
    EXPECT_FALSE(logic().canShow()) << "before (France, 1)";
    reach(2, 1);
    EXPECT_TRUE(logic().canShow());
    logic().onShown();
    EXPECT_EQ(saved("num"), 1);
    EXPECT_FALSE(logic().isDisabled());
    reach(3, 3);
    EXPECT_FALSE(logic().canShow()) << "one answer per run";
    EXPECT_EQ(logic()._countReachedTriggers(), RateUsLogic::kAllReached) << "offered again in the next run";
    logic().onShown();
    EXPECT_TRUE(logic().isDisabled());
    EXPECT_TRUE(logic().getSavedData("disabled").getBool(false));
    EXPECT_FALSE(logic().canShow());
}

TEST_F(RateUs, NoTriggersNeverShow) {
    ASSERT_NO_FATAL_FAILURE(enter(""));
    reach(20, 5);
    EXPECT_FALSE(logic().canShow());
    EXPECT_EQ(logic()._countReachedTriggers(), 0u);
}

TEST_F(RateUs, AnUnknownStageIsSkipped) {
    test_support::logs().expectLog(kInvalidCountry);
    ASSERT_NO_FATAL_FAILURE(enter(trigger("atlantis", 1) + trigger("france", 2)));
    ASSERT_EQ(logic().getTriggers().size(), 1u);
    EXPECT_EQ(logic().getTriggers()[0].country, 2u);
    EXPECT_EQ(logic().getTriggers()[0].mission, 2);
}

TEST_F(RateUs, FiveStarsDisableForGood) {
    ASSERT_NO_FATAL_FAILURE(enter(trigger("france", 1)));
    reach(2, 1);
    logic().disable();
    EXPECT_FALSE(logic().canShow());
    logic().onShown();
    EXPECT_EQ(saved("num"), -1) << "a disabled logic records no answer";
    EXPECT_TRUE(logic().getSavedData("disabled").getBool(false));
}

} // namespace
} // namespace rate_us_logic_test
