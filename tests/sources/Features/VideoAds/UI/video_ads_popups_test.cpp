// The ad set's briefing and crate popups over a scripted ads platform: the
// milestone row with its collected, crate and single-milestone forms, the
// button of each state with its countdown on the test's clock, the video's
// reward and the closing when the set is gone, and the crate's reward rows.
#include "sources/Features/VideoAds/UI/VideoAdsBriefingPopup.h"
#include "sources/Features/VideoAds/UI/VideoAdsCrateRewardsPopup.h"

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/video_ads_stage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace video_ads_popups_test {
namespace {

using video_ads::ui::VideoAdsBriefingPopup;
using video_ads::ui::VideoAdsCrateRewardsPopup;

constexpr int64_t kStart = 1'700'000'000;

struct Opened {
    std::string name;
    size_t items = 0;
};

class RewardRecorder : public PopupPage {
public:
    static std::vector<Opened>& opened() {
        static std::vector<Opened> list;
        return list;
    }
    bool _validateCreationParam(Params& params) override {
        opened().push_back({getName(), params.holds<gameAPI::Reward>() ? params.getValue<gameAPI::Reward>().getNumItems() : 0});
        return true;
    }
};

PopupCreator<RewardRecorder> gRewardPopup{"RewardPopup"};

nlohmann::json resource(const char* name, int count) {
    return {{"reward_type", "resource"}, {"resource_info", {{"resource_type", name}, {"count", count}}}};
}

class VideoAdsPopupsTest : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        videoAds = std::make_unique<game_test::VideoAdsStage>();
        GSProtocol::testing::setServerTime(kStart);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NO_FATAL_FAILURE(startStage({"vip_ui"}));
        video_ads::ui::keepPopups();
        RewardRecorder::opened().clear();
    }
    void TearDown() override {
        stopStage();
        videoAds.reset();
        PopupStageTest::TearDown();
    }

    // The set's milestones as the server sends them, the first available
    // `startIn` seconds from now, and the config's milestone rewards (gold
    // unless `withReward` is false) and crate contents.
    void adSet(int count, int collected, int64_t startIn = 0, bool withReward = true,
               nlohmann::json possible = nlohmann::json::array()) {
        nlohmann::json milestone = {{"cooldown", "1h"}};
        if (withReward)
            milestone["reward"] = resource("gold", 5);
        game_test::VideoAdsStage::configure(
            {{"rewarded_features_settings",
              {{"ad_set_video",
                {{"milestones", {milestone}},
                 {"max_num_accumulated_milestones", 5},
                 {"main_prize",
                  {{"guaranteed_reward", {resource("gold", 1)}}, {"possible_reward", possible}}}}}}}});
        std::string text = "ad_set_video { video_ids: [\"s1\", \"s2\"] ";
        for (int i = 0; i < count; ++i) {
            text += "milestones { ";
            if (i < collected)
                text += "collected: true ";
            if (i == 0 && startIn != 0)
                text += "available_timestamp: " + std::to_string(kStart + startIn) + " ";
            text += "} ";
        }
        ASSERT_NO_FATAL_FAILURE(videoAds->load(text + "}"));
    }
    VideoAdsBriefingPopup* openBriefing() {
        VideoAdsBriefingPopup* popup = showFor<VideoAdsBriefingPopup>(Page::Params(), 30);
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    static std::vector<UIElement*> milestones(const BasePage* popup) {
        std::vector<UIElement*> items;
        UIElement* content = popup->getRoot()->getChildByPath("Skin.Content");
        for (UIElement* child = content ? content->getFirstChild() : nullptr; child; child = child->getNext())
            items.push_back(child);
        return items;
    }
    // The texts under the briefing's button: keys, or what is written.
    static std::string buttonText(const BasePage* popup) {
        UIElement* button = popup->getRoot()->getChildByPath("Skin.Button");
        if (!button)
            return "<no button>";
        std::string out;
        std::function<void(UIElement*)> walk = [&](UIElement* e) {
            if (const UIPLocalizable* key = e->findProp<UIPLocalizable>())
                out += key->getKey() + ";";
            else if (const UIPText* text = e->findProp<UIPText>())
                out += text->getText() + ";";
            for (UIElement* child = e->getFirstChild(); child; child = child->getNext())
                walk(child);
        };
        walk(button);
        return out;
    }
    static std::string material(UIElement* elem) {
        const UIPImage* image = elem ? elem->findProp<UIPImage>() : nullptr;
        return image && image->getMaterial() ? image->getMaterial()->getName().data() : "<none>";
    }

    std::unique_ptr<game_test::VideoAdsStage> videoAds;
};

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
    EXPECT_NE(buttonText(popup).find("IDS_SHOPS_VIDEO_ADS_RESTARTS_IN"), std::string::npos) << buttonText(popup);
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
