#include "sources/Features/CampaignFaction/UI/CampaignFactionMainPopup.h"

#include "sources/Features/VideoAds/Logics/RewardedLogics.h"
#include "tests/sources/Features/CampaignFaction/UI/campaign_faction_screens_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/video_ads_stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace campaign_faction_hire_video_test {
namespace {

using campaign_faction::api::CampaignFaction;
using campaign_faction::api::CampaignFactionReinforcements;
using campaign_faction::ui::CampaignFactionMainPopup;
using video_ads::api::VYXAdsLogic;

constexpr uint32_t kGermany = 3;

// Germany, with nothing rented, offers its reinforcements for the video
// "video_g" through a ready rewarded placement.
class HireVideoTest : public campaign_faction_screens_test::FactionScreensTest {
protected:
    void SetUp() override {
        FactionScreensTest::SetUp();
        stage = std::make_unique<game_test::VideoAdsStage>();
        proto_vantor::OwnerEnterResponse owner = campaign_faction_test::factionOwner();
        owner.mutable_profile()->mutable_player_info()->set_create_timestamp(
            uint64_t(campaign_faction_test::kNow - 10));
        for (auto& progress : *owner.mutable_faction_campaign()->mutable_faction_progresses())
            if (progress.faction() == proto_vantor::GERMANY)
                progress.add_rent_video_ids("video_g");
        ASSERT_NO_FATAL_FAILURE(enter(owner));
        game_test::VideoAdsStage::configure({});
        ASSERT_NO_FATAL_FAILURE(stage->load(""));
        ASSERT_EQ(VYXAdsLogic::get()->getShowState(VYXAdsLogic::AdsType::AirborneReinforcements),
                  VYXAdsLogic::kCanShow);
        gameAPI::protocol::setApplyActionsDelay(3'600'000);
        CampaignFaction::setCurrentFaction(kGermany);
        popup = open<CampaignFactionMainPopup>();
        ASSERT_NE(popup, nullptr);
        run(40);
    }
    void TearDown() override {
        stage.reset();
        FactionScreensTest::TearDown();
    }
    UIElement* hireButton() const {
        return popup->getRoot()->getChildByPath("Screen.Skin.Paper.Cards.HireButton");
    }
    static bool rented() { return CampaignFactionReinforcements::get(kGermany)->hasRentedReinforcements(); }
    static bool recorded(const std::vector<std::string>& actions, const std::string& part) {
        for (const std::string& action : actions)
            if (action.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::unique_ptr<game_test::VideoAdsStage> stage;
    CampaignFactionMainPopup* popup = nullptr;
};

TEST_F(HireVideoTest, AWatchedVideoRentsAndRecordsItsRevenueEvenAfterThePopupClosed) {
    UIElement* hire = hireButton();
    ASSERT_NE(hire, nullptr);
    EXPECT_FLOAT_EQ(hire->getSaturation(), 1.0f);
    ASSERT_TRUE(test_support::tapElement(hire));
    frame();
    EXPECT_FALSE(stage->platform.take().empty());

    // The player leaves while the video plays; nothing may touch the popup.
    popup->closeImmediately();
    run(5);
    stage->end(true, 0.25f);
    frame();
    EXPECT_TRUE(rented());
    // The start, the rent, the revenue.
    EXPECT_EQ(game_test::takeActionTexts(),
              (std::vector<std::string>{"3.26 video_type: 15", "14.1 video_id: \"video_g\" faction: 4",
                                        "3.28 video_type: 15 revenue: 0.25"}));
}

TEST_F(HireVideoTest, AVideoThatFailsRentsNothingAndGreysTheButtonUntilTheNextLoad) {
    ASSERT_TRUE(test_support::tapElement(hireButton()));
    frame();
    stage->end(false);
    frame();
    EXPECT_FALSE(rented());
    EXPECT_FALSE(recorded(game_test::takeActionTexts(), "revenue"));
    // The shown placement has to load again before the next video.
    ASSERT_NE(hireButton(), nullptr);
    EXPECT_FLOAT_EQ(hireButton()->getSaturation(), 0.0f);
}

} // namespace
} // namespace campaign_faction_hire_video_test
