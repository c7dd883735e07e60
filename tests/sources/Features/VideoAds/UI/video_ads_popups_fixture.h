// The ad set's popups' tests over a scripted ads platform: the popup stage
// with the VIP and video-ads atlas, a recorder of the reward popup, and the
// set's milestones and crate contents as the server and the config give them.
// Main thread of the test only.
#pragma once

#include "sources/Features/VideoAds/UI/VideoAdsBriefingPopup.h"
#include "sources/Features/VideoAds/UI/VideoAdsCrateRewardsPopup.h"

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/video_ads_stage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace video_ads_popups_test {

using video_ads::ui::VideoAdsBriefingPopup;
using video_ads::ui::VideoAdsCrateRewardsPopup;

inline constexpr int64_t kStart = 1'700'000'000;

// A reward popup opened by the briefing, with its reward's item count.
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

inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RewardRecorder>>
    gRewardPopup{"RewardPopup"};

inline nlohmann::json resource(const char* name, int count) {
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
        video_ads::ui::registerPopups();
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

} // namespace video_ads_popups_test
