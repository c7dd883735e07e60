// The faction campaign page at rest on a tablet screen, ussr and america
// available, the united kingdom and germany counting down, compared with its
// committed golden.
#include "sources/Features/CampaignFaction/UI/CampaignFactionPage.h"

#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/math/math_common.h"
#include "tests/sources/Features/CampaignFaction/UI/campaign_faction_screens_fixture.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

namespace campaign_faction_page_golden {
namespace {

uint32_t gDraws = 0;
uint32_t fixedDraw() {
    gDraws = gDraws * 1664525u + 1013904223u;
    return gDraws;
}

class FactionPageFrame : public campaign_faction_screens_test::FactionScreensTest {
protected:
    void adjustStart(app::InitParams& params) override {
        FactionScreensTest::adjustStart(params);
        params.renderBackend = 1;
    }
    void SetUp() override {
        FactionScreensTest::SetUp();
        // The rays draw their angles and sizes: a fixed sequence keeps the frame.
        gDraws = 0;
        math::setRandomSource(fixedDraw);
        frames.setFrameBracket([this](const auto& updateAndDraw) { tabletView.frame(updateAndDraw); });
    }
    void TearDown() override {
        FactionScreensTest::TearDown();
        math::setRandomSource(nullptr);
    }

    OffscreenMetalView tabletView{std::make_shared<mtl::Device>(), 1024, 768};
};

TEST_F(FactionPageFrame, ThePageAtRest) {
    ASSERT_NO_FATAL_FAILURE(enter(campaign_faction_screens_test::twoAvailable()));
    page_manager::gotoPage(campaign_faction::ui::CampaignFactionPage::getPageName(), Page::Params());
    // Past the page's opening effects.
    test_support::runShadingLast(*tabletView.device(), 2 * 60, [this] { frame(); });
    ASSERT_NE(dynamic_cast<campaign_faction::ui::CampaignFactionPage*>(page_manager::getCurrentPage()),
              nullptr);
    test_support::expectMatchesGolden(tabletView.lastPresented()->toImage(false), "campaign_faction",
                                      "faction_page", 2);
}

} // namespace
} // namespace campaign_faction_page_golden
