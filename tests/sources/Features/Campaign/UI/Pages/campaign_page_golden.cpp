// The campaign page at rest on France, its second of three missions current,
// drawn at a quarter of the tablet screen and compared with a committed
// golden.
#include "tests/sources/Features/Campaign/UI/Pages/campaign_page_fixture.h"

#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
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

} // namespace
} // namespace campaign_page_test
