// The frame of the unit presentation popup of a new epic T-34 at the end of
// its opening, its rays just started, over the placeholder art and the game
// fonts, compared with its golden.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/UnitPresentationPopup.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "tests/sources/Features/UnitsLogic/UI/Summon/summon_screens_fixture.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace summon_screens_test {
namespace {

using units_logic::ui::UnitPresentationPopup;
namespace lib = units_logic::ui::lib;

constexpr const char* kAtlases[] = {"units_info", "units_presentation"};

// The rays are drawn from a fixed sequence of random values.
uint32_t& sequenceState() {
    static uint32_t state = 0;
    return state;
}
uint32_t fixedSequence() {
    return sequenceState() = sequenceState() * 1664525u + 1013904223u;
}

class PresentationFrame : public SummonScreensTest {
protected:
    void SetUp() override {
        units_logic::ui::registerSummonPopups();
        sequenceState() = 0;
        math::setRandomSource(&fixedSequence);
        SummonScreensTest::SetUp();
        for (const char* atlas : kAtlases)
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { mView->frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        if (app::getInitCount() > 0) {
            PopupPage::closeAllPopups();
            run(2);
            for (const char* atlas : kAtlases)
                Material::unloadAtlas(atlas);
        }
        SummonScreensTest::TearDown();
        frames.setFrameBracket({});
        math::setRandomSource(nullptr);
    }

    std::unique_ptr<OffscreenMetalView> mView =
        std::make_unique<OffscreenMetalView>(std::make_shared<mtl::Device>(), 1024, 768);
};

TEST_F(PresentationFrame, ANewUnitAtTheEndOfItsOpening) {
    lib::UnitInfo info(Name::T34, Tier::Epic, 3);
    info.flags = 0x100;
    ASSERT_TRUE(PopupPage::show(UnitPresentationPopup::getPageName(), Page::Params(info), nullptr));
    run(1);
    auto* popup = top<UnitPresentationPopup>();
    ASSERT_NE(popup, nullptr);
    // The opening is moved to its end: drawn frames are dear.
    ui_effects::advance(popup->getName(), "", 5.0f);
    ASSERT_GE(frames.pumpUntil([popup] { return popup->_isInputEnabled(); }, 120), 0);
    frame();
    test_support::expectMatchesGolden(mView->lastPresented()->toImage(false), "units_summon",
                                      "unit_presentation_t_34", 2);
}

} // namespace
} // namespace summon_screens_test
