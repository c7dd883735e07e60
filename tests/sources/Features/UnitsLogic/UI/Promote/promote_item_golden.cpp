// The frame of a legendary (tier 3) T-34's promotion item in its comparison
// form, the card in its wreath over the table of what the rise changes, over
// the placeholder art and the game fonts, compared with its golden.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "tests/sources/Features/UnitsLogic/UI/Info/unit_info_popup_fixture.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <memory>

namespace promote_test {
namespace {

namespace lib = units_logic::ui::lib;

class PromoteItemFrame : public unit_info_test::UnitInfoTest {
protected:
    proto_vantor::OwnerEnterResponse ownerState() override {
        return game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("units_promote.textproto");
    }
    void SetUp() override {
        UnitInfoTest::SetUp();
        // The view gives the render its size on the next frame.
        gs_test::EngineTest::frames.setFrameBracket(
            [this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        if (mItem)
            mItem->destroy();
        frame();
        gs_test::EngineTest::frames.setFrameBracket({});
        UnitInfoTest::TearDown();
    }

    UIElement* mItem = nullptr;
    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 768};
};

TEST_F(PromoteItemFrame, ALegendaryUnitAgainstItsNextTier) {
    constexpr uint32_t kT34 = 1;
    ASSERT_TRUE(unit(kT34)->setTier(gameAPI::Unit::Tier(3)));
    // On the paper the popups lay it on, where the black values show.
    mItem = ui_lib::paper::create({760.0f, 560.0f});
    mItem->addChild(lib::promoteItem(kT34, lib::PromoteItemType::Comparison, {-100.0f, -40.0f}));
    UIElement::getScreen()->addChild(mItem);
    test_support::runShadingLast(*mView.device(), 3, [this] { frame(); });
    test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), "units_ui",
                                      "promote_item_tier_3", 2);
}

} // namespace
} // namespace promote_test
