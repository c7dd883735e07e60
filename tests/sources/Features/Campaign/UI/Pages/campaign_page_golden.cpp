// The campaign page at rest on France, its second of three missions current,
// and the world map opened over it at rest, each drawn at a quarter of the
// tablet screen and compared with a committed golden.
#include "tests/sources/Features/Campaign/UI/Pages/campaign_page_fixture.h"

#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Campaign/UI/Popups/CampaignGlobalMapPopup.h"
#include "tests/support/engine/golden.h"

namespace campaign_page_test {
namespace {

TEST_F(CampaignPageTest, ThePageAtRestOnFrance) {
    metalView.device()->setMode(mtl::Device::Mode::Rasterize);
    setLogicalScreen(1024, 768, war_base_view_test::kGoldenScreenCoef);
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 1));
    Campaign::get()->setSavedData(int64_t(2), "current_stage");
    Campaign::get()->setSavedData(int64_t(1), "current_mission");
    ASSERT_NE(openPage(), nullptr);
    advance(2.0f);
    test_support::expectMatchesGolden(metalView.lastPresented()->toImage(false), "campaign",
                                      "campaign_page_france", 2);
}

TEST_F(CampaignPageTest, TheWorldMapAtRest) {
    const std::vector<std::string> tiles = {"campaign_global_map_01", "campaign_global_map_02",
                                            "campaign_global_map_03", "campaign_global_map_04",
                                            "campaign_global_map_05", "campaign_global_map_06"};
    for (const std::string& tile : tiles)
        ASSERT_TRUE(Material::loadAtlas(tile.c_str(), "packs/features/campaign_ui", file::stData));
    metalView.device()->setMode(mtl::Device::Mode::Rasterize);
    setLogicalScreen(1024, 768, war_base_view_test::kGoldenScreenCoef);
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 1));
    Campaign::get()->setSavedData(int64_t(2), "current_stage");
    Campaign::get()->setSavedData(int64_t(1), "current_mission");
    ASSERT_NE(openPage(), nullptr);
    advance(2.0f);
    ASSERT_TRUE(PopupPage::show(campaign::ui::CampaignGlobalMapPopup::getPageName(), nullptr));
    advance(3.0f);
    test_support::expectMatchesGolden(metalView.lastPresented()->toImage(false), "campaign",
                                      "campaign_global_map_default", 2);
    for (const std::string& tile : tiles)
        Material::unloadAtlas(tile.c_str());
}

} // namespace
} // namespace campaign_page_test
