// The campaign page over the home screens' fixture: the campaign feature on
// the base's owner, its placeholder atlases and the alpha-clamp shader, and
// helpers to place the owner, open the page and read its pins. Main thread of
// the test only.
#pragma once

#include "sources/Features/Campaign/UI/Pages/CampaignPage.h"

#include "sources/CommonUI/BasePage.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/PostEffects/SSISpriteAlphaClamp.h"
#include "tests/sources/Features/Campaign/Api/campaign_fixture.h"
#include "tests/sources/Features/WarBase/UI/Pages/home_screen_fixture.h"

#include <string>

namespace campaign_page_test {

using campaign::api::Campaign;
using campaign::ui::CampaignPage;

inline const char* const kCampaignAtlases[] = {"campaign_ui", "campaign_maps"};

class CampaignPageTest : public war_base_view_test::WarBasePageTest {
protected:
    void SetUp() override {
        WarBasePageTest::SetUp();
        game_test::installUnitConfigs();
        campaign_test::installMissionCounts(std::vector<int>(49, 3));
        Campaign::registerFeature();
        campaign::ui::registerPages();
        for (const char* atlas : kCampaignAtlases)
            ASSERT_TRUE(Material::loadAtlas(atlas, "packs/features/campaign_ui", file::stData));
        ASSERT_TRUE(SSISpriteAlphaClamp::init());
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        for (const char* atlas : kCampaignAtlases)
            Material::unloadAtlas(atlas);
        SSISpriteAlphaClamp::shutdown();
        Campaign::registerFeature(false);
        WarBasePageTest::TearDown();
    }

    // `extra` is merged over the base and the campaign.
    void enterAt(uint32_t stageIndex, int32_t missionIndex, uint32_t difficulty = 1,
                 proto_vantor::segments::GameplayType gameplay = proto_vantor::segments::KRU_ORIGINAL,
                 const proto_vantor::OwnerEnterResponse& extra = {}) {
        proto_vantor::OwnerEnterResponse owner;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(war_base_view_test::baseWith(), &owner));
        owner.MergeFrom(campaign_test::ownerAt(stageIndex, missionIndex, difficulty));
        owner.MergeFrom(extra);
        owner.mutable_segments()->set_create_gameplay(gameplay);
        enterOwner(owner);
        ASSERT_NE(Campaign::get(), nullptr);
    }
    CampaignPage* openPage() {
        page_manager::gotoPage(CampaignPage::getPageName(), Page::Params());
        runFrames(20);
        auto* page = dynamic_cast<CampaignPage*>(page_manager::getCurrentPage());
        EXPECT_NE(page, nullptr);
        return page;
    }
    // The levels in the war base's game config, which the HUD reads too.
    static void setLevels(const campaign_test::Levels& levels) {
        plist::Elem root(config::get(campaign_test::kGameConfig));
        root.removeElem("campaign_difficulty_levels");
        plist::Elem array = root.addArray("campaign_difficulty_levels");
        array.addDict(nullptr);
        for (const auto& [country, count] : levels) {
            plist::Elem level = array.addDict(nullptr);
            level.addDict("start_from").addString("country", country.c_str());
            level.addInt("stage_count", count);
        }
    }
    static bool effectRuns(const BasePage* page, const char* name) {
        for (const ui_effects::RunningEffect& run : ui_effects::getRunning())
            if (run.label == page->getName() && run.name == name)
                return true;
        return false;
    }
    static plist::Elem saved(const char* name) { return Campaign::get()->getSavedData(name); }
    static UIElement* pinOf(CampaignPage* page, int i) {
        return page->getRoot()->findChild(("Point_" + std::to_string(i)).c_str());
    }
};

} // namespace campaign_page_test
