// The campaign's screens over the campaign fixture: the popup stage with the
// HUD's and the campaign's placeholder atlases, the alpha-clamp shader, the
// tutorial's recorded steps, and helpers to place the owner, open a popup
// and read its elements. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Campaign/UI/Popups/campaign_popups.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/PostEffects/SSISpriteAlphaClamp.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "tests/sources/Features/Campaign/Api/campaign_fixture.h"
#include "tests/sources/Features/Campaign/UI/element_probes.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"

#include <string>
#include <vector>

namespace campaign_screens_test {

using campaign_ui_test::materialOf;
using campaign_ui_test::tintOf;

inline const std::vector<const char*> kCampaignAtlases = {"campaign_ui",
                                                          "campaign_maps",
                                                          "campaign_global_map_01",
                                                          "campaign_global_map_02",
                                                          "campaign_global_map_03",
                                                          "campaign_global_map_04",
                                                          "campaign_global_map_05",
                                                          "campaign_global_map_06"};

// "RewardPopup": the rewards it was opened with.
class RewardPopupRecorder : public PopupPage {
public:
    static std::vector<gameAPI::Reward>& shown() {
        static std::vector<gameAPI::Reward> rewards;
        return rewards;
    }
    bool _validateCreationParam(Params& params) override {
        if (params.holds<gameAPI::Reward>())
            shown().push_back(params.getValue<gameAPI::Reward>());
        return true;
    }
};
inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RewardPopupRecorder>>
    gRewardPopupCreator{"RewardPopup", {3, 3}};

class CampaignScreensTest : public game_test::PopupStageTest<campaign_test::CampaignTest> {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startStage({"warbase_hud"}, true));
        for (const char* atlas : kCampaignAtlases)
            ASSERT_TRUE(Material::loadAtlas(atlas, "packs/features/campaign_ui", file::stData));
        ASSERT_TRUE(SSISpriteAlphaClamp::init());
        campaign::ui::registerPopups();
        RewardPopupRecorder::shown().clear();
    }
    void TearDown() override {
        tutorial_logic::ui::steps::stop();
        stopStage();
        SSISpriteAlphaClamp::shutdown();
        if (app::getInitCount() > 0)
            for (const char* atlas : kCampaignAtlases)
                Material::unloadAtlas(atlas);
        CampaignTest::TearDown();
    }

    // Enters the owner at (stage index, mission index) of `difficulty`.
    void enterAt(uint32_t stageIndex, int32_t missionIndex, uint32_t difficulty = 1) {
        ASSERT_NO_FATAL_FAILURE(enter(campaign_test::ownerAt(stageIndex, missionIndex, difficulty)));
    }
    template <class T> T* open(const Page::Params& params = Page::Params()) { return showFor<T>(params, 3); }
    static bool running(const char* label, const char* name) {
        for (const ui_effects::RunningEffect& run : ui_effects::getRunning())
            if (run.label == label && run.name == name)
                return true;
        return false;
    }
    void advance(float seconds) { run(int(seconds * 60.0f + 0.5f)); }
    static std::string topName() {
        const Page* popup = page_manager::getPopup(0, true);
        return popup ? popup->getName() : std::string();
    }
};

} // namespace campaign_screens_test
