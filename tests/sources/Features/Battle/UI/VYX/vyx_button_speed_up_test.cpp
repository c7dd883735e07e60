// The VYX battle HUD's video speed-up on the server-time seam: the states'
// buttons, the countdown and its end, the quadruple-speed offer, the taps'
// speed cycles and the video availability event.
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Tools/api_tools.h"
#include "tests/sources/Features/Battle/UI/VYX/vyx_page_fixture.h"

#include <cstdlib>

namespace vyx_battle_page_test {
namespace {

constexpr int64_t kNow = 1767744000;

class VYXSpeedUp : public VYXPageWithAds {
protected:
    void SetUp() override {
        VYXPageWithAds::SetUp();
        GSProtocol::testing::setServerTime(kNow);
    }
    void openBattle() {
        ASSERT_NO_FATAL_FAILURE(loadAds());
        ASSERT_NE(open(), nullptr);
        ASSERT_NO_FATAL_FAILURE(startBattle());
        ASSERT_NE(speedButton(), nullptr);
        ASSERT_NE(adsButton(), nullptr);
    }
    UIElement* speedButton() const { return find("__content.2xBtn"); }
    UIElement* adsButton() const { return find("__content.SpeedupAdsBtn"); }
    std::string adsIcon() const {
        UIElement* icon = find("__content.SpeedupAdsBtn.IconText");
        Material* material = icon ? icon->getProp<UIPImage>()->getMaterial() : nullptr;
        return material ? material->getName().data() : "<none>";
    }
    // Taps the video button and lets the video end; the server time it ended at.
    int64_t watchVideo(bool success) {
        EXPECT_TRUE(adsButton()->isVisible());
        EXPECT_TRUE(test_support::tapElement(adsButton()));
        EXPECT_EQ(battlefield()->getState(), BattleState::Paused);
        const int64_t at = api_tools::getServerTime();
        videoAds->end(success, 0.5f);
        EXPECT_GE(frames.pumpUntil([] { return battlefield()->getState() == BattleState::Running; }, 120), 0)
            << "the battle resumes whatever the answer";
        return at;
    }
    // Moves the server clock and lets the whole-second timers see it.
    void clockTo(int64_t seconds) {
        GSProtocol::testing::setServerTime(seconds);
        runSeconds(1.5f);
    }
    static int recordState(int& until) {
        int x4 = 0;
        return vyx::getSpeedUpState(until, x4);
    }
    // The countdown's seconds, the clock ticking on between reads.
    int countdown() const {
        const std::string shown = text("__content.2xBtn.Background.Text");
        return shown == "1m" ? 60 : std::atoi(shown.c_str());
    }
};

TEST_F(VYXSpeedUp, VideosUnlockDoubleThenQuadrupleSpeedAndThePeriodEndsBackAtOne) {
    ASSERT_NO_FATAL_FAILURE(openBattle());
    EXPECT_FALSE(speedButton()->isVisible()) << "locked";
    EXPECT_EQ(adsButton()->getPos(), glm::vec2(14.0f, 11.0f));
    EXPECT_EQ(adsIcon(), "button_icon_2x");

    const int64_t first = watchVideo(true);
    int until = 0;
    EXPECT_EQ(recordState(until), 1);
    EXPECT_NEAR(double(until), double(first + 60), 1.0);
    EXPECT_TRUE(speedButton()->isVisible());
    EXPECT_FLOAT_EQ(battlefield()->getSpeed(), 2.0f);
    EXPECT_NEAR(countdown(), 60, 2);
    EXPECT_FALSE(adsButton()->isVisible()) << "the quadruple speed is offered 30 s later";
    EXPECT_EQ(adsButton()->getPos(), glm::vec2(14.0f, 75.0f));

    clockTo(first + 31);
    EXPECT_TRUE(adsButton()->isVisible());
    EXPECT_EQ(adsIcon(), "button_icon_4x");
    EXPECT_NEAR(countdown(), 29, 2);

    // 40 s of the period left: the second video's minute is added to them.
    GSProtocol::testing::setServerTime(until - 40);
    const int64_t second = watchVideo(true);
    const int firstEnd = until;
    EXPECT_EQ(recordState(until), 2);
    EXPECT_EQ(until, firstEnd + 60);
    EXPECT_NEAR(double(until - second), 100.0, 1.0);
    EXPECT_FLOAT_EQ(battlefield()->getSpeed(), 4.0f);
    EXPECT_FALSE(adsButton()->isVisible());

    clockTo(until + 1);
    EXPECT_FLOAT_EQ(battlefield()->getSpeed(), 1.0f);
    EXPECT_FALSE(speedButton()->isVisible());
    EXPECT_TRUE(adsButton()->isVisible());
    EXPECT_EQ(adsIcon(), "button_icon_2x");
    EXPECT_EQ(find("__content.2xBtn.Background.Text"), nullptr) << "no countdown after the period";
}

TEST_F(VYXSpeedUp, AnInheritedCountdownStartsTheBattleAtOneAndItsEndDropsTheSpeed) {
    ASSERT_NO_FATAL_FAILURE(openBattle());
    watchVideo(true);
    int until = 0;
    ASSERT_EQ(recordState(until), 1);
    leave();
    // The next battle with 40 s of the period left starts at 1x, not at the
    // saved 2x; a tap raises it.
    GSProtocol::testing::setServerTime(until - 40);
    loadBattle();
    ASSERT_NE(open(), nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    ASSERT_TRUE(speedButton()->isVisible());
    EXPECT_NEAR(countdown(), 40, 3);
    EXPECT_FLOAT_EQ(battlefield()->getSpeed(), 1.0f);
    EXPECT_TRUE(test_support::tapElement(speedButton()));
    EXPECT_FLOAT_EQ(battlefield()->getSpeed(), 2.0f);

    clockTo(until + 1);
    EXPECT_FLOAT_EQ(battlefield()->getSpeed(), 1.0f);
    EXPECT_FALSE(speedButton()->isVisible());
    EXPECT_EQ(adsIcon(), "button_icon_2x");
}

TEST_F(VYXSpeedUp, TapsCycleTheSpeedsTheStateAllows) {
    ASSERT_NO_FATAL_FAILURE(openBattle());
    const int64_t first = watchVideo(true);
    const auto tap = [&] {
        EXPECT_TRUE(test_support::tapElement(speedButton()));
        return battlefield()->getSpeed();
    };
    EXPECT_FLOAT_EQ(tap(), 1.0f) << "2 → 1 with double speed only";
    EXPECT_FLOAT_EQ(tap(), 2.0f);
    clockTo(first + 31);
    watchVideo(true);
    ASSERT_FLOAT_EQ(battlefield()->getSpeed(), 4.0f);
    EXPECT_FLOAT_EQ(tap(), 1.0f) << "4 → 1";
    EXPECT_FLOAT_EQ(tap(), 2.0f);
    EXPECT_FLOAT_EQ(tap(), 4.0f) << "2 → 4 with quadruple speed";
}

TEST_F(VYXSpeedUp, AFailedVideoOrAnAvailabilityChangeLeavesTheSpeedAndStateAlone) {
    ASSERT_NO_FATAL_FAILURE(openBattle());
    watchVideo(false);
    int until = 0;
    EXPECT_EQ(recordState(until), 0);
    EXPECT_FALSE(speedButton()->isVisible());
    EXPECT_FLOAT_EQ(battlefield()->getSpeed(), 1.0f);

    const int64_t first = watchVideo(true);
    videoAds->setReady(false);
    clockTo(first + 31);
    event::send<game_event::Id::VideoAdReadinessChanged>();
    EXPECT_FALSE(adsButton()->isVisible()) << "no video to show";
    EXPECT_FLOAT_EQ(battlefield()->getSpeed(), 2.0f);
    videoAds->setReady(true);
    event::send<game_event::Id::VideoAdReadinessChanged>();
    EXPECT_TRUE(adsButton()->isVisible());
    EXPECT_FLOAT_EQ(battlefield()->getSpeed(), 2.0f);
    EXPECT_TRUE(speedButton()->isVisible());
}

} // namespace
} // namespace vyx_battle_page_test
