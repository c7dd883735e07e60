// The ad set's briefing and crate popups over a scripted ads platform: the
// milestone row with its collected, crate and single-milestone forms, the
// button of each state with its countdown on the test's clock, the video's
// reward and the closing when the set is gone, and the crate's reward rows.
#include "tests/sources/Features/VideoAds/UI/video_ads_popups_fixture.h"

namespace video_ads_popups_test {
namespace {

TEST_F(VideoAdsPopupsTest, CollectedMilestonesAreDimmedCheckedAndBarredAndTheCrateIsLast) {
    ASSERT_NO_FATAL_FAILURE(adSet(5, 2));
    VideoAdsBriefingPopup* popup = openBriefing();
    ASSERT_NE(popup, nullptr);
    const std::vector<UIElement*> items = milestones(popup);
    ASSERT_EQ(items.size(), 5u);
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const bool collected = i < 2;
        UIElement* icon = items[i]->getChild("Icon");
        if (i == 4) {
            EXPECT_EQ(icon, nullptr);
            EXPECT_EQ(material(items[i]->getChildByPath("Crate.CrateButton")), "video_ads_crate_rewards");
            continue;
        }
        ASSERT_NE(icon, nullptr);
        EXPECT_FLOAT_EQ(icon->getAlpha(), collected ? 0.5f : 1.0f);
        EXPECT_EQ(icon->getChild("CollectedMark") != nullptr, collected);
        EXPECT_EQ(items[i]->getChild("Progress") != nullptr, collected);
        EXPECT_FLOAT_EQ(items[i]->getPos().x, -340.0f + 171.0f * float(i));
    }
    EXPECT_EQ(buttonText(popup), "IDS_COMMON_BUTTON_VIEW;");
}

TEST_F(VideoAdsPopupsTest, AllCollectedGlowsAndCollectsAndASingleMilestoneHasNoCrate) {
    ASSERT_NO_FATAL_FAILURE(adSet(3, 3));
    VideoAdsBriefingPopup* popup = openBriefing();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(material(milestones(popup).back()->getChildByPath("Crate.CrateButton")),
              "video_ads_crate_rewards_glow");
    EXPECT_EQ(buttonText(popup), "IDS_COMMON_BUTTON_COLLECT;");
    popup->closeImmediately();
    run(5);

    ASSERT_NO_FATAL_FAILURE(adSet(1, 0));
    popup = openBriefing();
    ASSERT_NE(popup, nullptr);
    const std::vector<UIElement*> items = milestones(popup);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NE(items[0]->getChild("Icon"), nullptr);
    EXPECT_EQ(items[0]->getChild("Crate"), nullptr);
}

TEST_F(VideoAdsPopupsTest, ASetNotStartedCountsDownAndTurnsAtZero) {
    ASSERT_NO_FATAL_FAILURE(adSet(3, 0, 3));
    VideoAdsBriefingPopup* popup = openBriefing();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(buttonText(popup).find("Next crate in"), std::string::npos) << buttonText(popup);
    GSProtocol::testing::setServerTime(kStart + 3);
    EXPECT_GE(frames.pumpUntil([&] { return buttonText(popup) == "IDS_COMMON_BUTTON_VIEW;"; }), 0)
        << buttonText(popup);
}

TEST_F(VideoAdsPopupsTest, AMilestoneVideoOpensItsRewardOrOnlyRefreshesWhenEmpty) {
    for (const bool withReward : {false, true}) {
        SCOPED_TRACE(withReward);
        RewardRecorder::opened().clear();
        ASSERT_NO_FATAL_FAILURE(adSet(3, 0, 0, withReward));
        VideoAdsBriefingPopup* popup = openBriefing();
        ASSERT_NE(popup, nullptr);
        // The tap rebuilds the row under the button it runs from.
        test_support::tap(popup->getRoot()->getChildByPath("Skin.Button"));
        run(3);
        ASSERT_EQ(videoAds->platform.take().size(), 1u);
        videoAds->end(true);
        run(3);
        EXPECT_EQ(RewardRecorder::opened().size(), withReward ? 1u : 0u);
        // The row is built afresh once the reward popup closes.
        if (withReward) {
            dynamic_cast<PopupPage*>(page_manager::getPopup(0, true))->closeImmediately();
            run(5);
        }
        EXPECT_NE(milestones(popup)[0]->getChildByPath("Icon.CollectedMark"), nullptr);
        popup->closeImmediately();
        run(5);
    }
}

TEST_F(VideoAdsPopupsTest, TheBriefingClosesWhenTheSetIsGoneAfterAReward) {
    ASSERT_NO_FATAL_FAILURE(adSet(3, 0));
    VideoAdsBriefingPopup* popup = openBriefing();
    ASSERT_NE(popup, nullptr);
    test_support::tap(popup->getRoot()->getChildByPath("Skin.Button"));
    run(3);
    videoAds->end(true);
    run(3);
    ASSERT_EQ(RewardRecorder::opened().size(), 1u);
    ASSERT_NO_FATAL_FAILURE(videoAds->load("ad_set_video { video_ids: [\"s1\"] }", false));
    dynamic_cast<PopupPage*>(page_manager::getPopup(0, true))->closeImmediately();
    EXPECT_GE(frames.pumpUntil([] { return page_manager::getPopup(0, true) == nullptr; }), 0);
}

TEST_F(VideoAdsPopupsTest, ThirteenCrateItemsMakeRowsOfSevenAndSix) {
    // The upgrade tokens' cards tell their worth from the equipment config.
    for (const char* token : {"common_token", "rare_token"})
        game_test::setConfigInt(57, "upgrade_token_multipliers", token, 1);
    nlohmann::json possible = nlohmann::json::array();
    for (const char* name : {"gold", "money", "steel", "oil", "unit_token", "unit_exp", "folders", "faction_folders",
                             "common_upgrade_token", "rare_upgrade_token", "event_points", "rare_dog_tags",
                             "epic_dog_tags"})
        possible.push_back({{"reward", resource(name, 1)}});
    ASSERT_NO_FATAL_FAILURE(adSet(3, 3, 0, true, possible));
    VideoAdsCrateRewardsPopup* popup = showFor<VideoAdsCrateRewardsPopup>(Page::Params(), 30);
    ASSERT_NE(popup, nullptr);
    UIElement* scroller = popup->getRoot()->findChild("Scroller");
    ASSERT_NE(scroller, nullptr);
    std::vector<size_t> rows;
    std::function<void(UIElement*)> walk = [&](UIElement* e) {
        for (UIElement* child = e->getFirstChild(); child; child = child->getNext()) {
            if (child->getName() == "Reward") {
                size_t cards = 0;
                for (UIElement* card = child->getFirstChild(); card; card = card->getNext())
                    ++cards;
                rows.push_back(cards);
                continue;
            }
            walk(child);
        }
    };
    walk(scroller);
    // Seven and six possible items, then the one guaranteed.
    EXPECT_EQ(rows, (std::vector<size_t>{7, 6, 1}));
}

} // namespace
} // namespace video_ads_popups_test
