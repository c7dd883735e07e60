// A frame of the commander info popup over the placeholder art and the game
// fonts, compared with a committed golden.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "sources/Features/CommandersLogic/UI/Popups/CommanderInfoPopup.h"
#include "tests/sources/Features/CommandersLogic/UI/Popups/commander_widgets_fixture.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <memory>

namespace commander_widgets_test {
namespace {

class InfoPopupFrame : public CommanderWidgetsTest {
protected:
    void SetUp() override {
        CommanderWidgetsTest::SetUp();
        commanders_logic::ui::registerInfoPopup();
        // The view gives the render its size on the next frame.
        gs_test::EngineTest::frames.setFrameBracket(
            [this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        frame();
        gs_test::EngineTest::frames.setFrameBracket({});
        CommanderWidgetsTest::TearDown();
    }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1136, 640};
};

TEST_F(InfoPopupFrame, AnOwnCommanderWithItsNextLevel) {
    gameAPI::Commander* shown = commander(304).get();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(PopupPage::show(commanders_logic::ui::CommanderInfoPopup::getPageName(), Page::Params(shown),
                                nullptr));
    test_support::runShadingLast(*mView.device(), 60, [this] { frame(); });
    test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), "commanders_logic",
                                      "commander_info_popup", 2);
}

} // namespace
} // namespace commander_widgets_test
