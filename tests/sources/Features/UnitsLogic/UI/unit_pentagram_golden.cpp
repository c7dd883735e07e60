// A frame of the battle ratings' pentagram over the placeholder art and the
// game fonts, compared with its committed golden: ratings of 100, 50, 20, 80
// and 0 on the damage, debuff, survive, range and movespeed axes.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "tests/support/engine/golden.h"
#include "tests/support/game/card_fixture.h"
#include "tests/support/game/config_plists.h"

#include <gtest/gtest.h>

#include <memory>

namespace units_ui_test {
namespace {

using gameAPI::Unit;
namespace lib = units_logic::ui::lib;

class PentagramFrame : public game_test::CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        ASSERT_TRUE(Material::loadAtlas("units_info", "packs/features/units_info", file::stData));
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { mView->frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        if (mPentagram)
            mPentagram->destroy();
        frame();
        if (app::getInitCount() > 0)
            Material::unloadAtlas("units_info");
        CardTest::TearDown();
        frames.setFrameBracket({});
    }
    png_io::Image lastFrame() { return mView->lastPresented()->toImage(false); }

    UIElement* mPentagram = nullptr;
    std::unique_ptr<OffscreenMetalView> mView =
        std::make_unique<OffscreenMetalView>(std::make_shared<mtl::Device>(), 520, 380);
};

TEST_F(PentagramFrame, FiveRatings) {
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
        52, "<key>units_roles</key><dict><key>t_34</key><dict><key>damage</key><integer>100</integer>"
            "<key>debuff</key><integer>50</integer><key>survive</key><integer>20</integer>"
            "<key>range</key><integer>80</integer><key>movespeed</key><integer>0</integer></dict></dict>"));
    mPentagram = lib::unitPentagram(Unit::Name::T34, glm::vec2(0.0f), 1.0f, 0.66f);
    UIElement::getScreen()->addChild(mPentagram);
    frame();
    test_support::expectMatchesGolden(lastFrame(), "units_ui", "unit_pentagram", 2);
}

} // namespace
} // namespace units_ui_test
