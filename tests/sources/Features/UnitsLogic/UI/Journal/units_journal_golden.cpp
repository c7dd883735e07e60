// A frame of the collection journal's units tab over the placeholder art and
// the game fonts, compared with a committed golden: its first rows, the card
// backs of a short type group before its units.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "tests/sources/Features/UnitsLogic/UI/Journal/units_journal_fixture.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace units_journal_test {
namespace {

class JournalFrame : public JournalTest {
protected:
    void SetUp() override {
        JournalTest::SetUp();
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
        JournalTest::TearDown();
    }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1136, 640};
};

TEST_F(JournalFrame, TheUnitsRowsWithTheirPlaceholders) {
    UnitsJournalPopup* popup = open(Page::Params(FeatureType::Units));
    ASSERT_NE(popup, nullptr);
    // The list scrolled to the first short type group, its card backs first.
    float placeholderY = -1.0f;
    for (UIElement* item : items(popup))
        if (placeholderY < 0.0f && std::string(item->getName().data()) == "Image")
            placeholderY = item->getPos().y;
    ASSERT_GE(placeholderY, 0.0f);
    at(popup, "Screen.Scroller")->findProp<UIPScroller>()->scrollTo({0.0f, placeholderY - 150.0f});
    test_support::runShadingLast(*mView.device(), 30, [this] { frame(); });
    test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), "units_ui", "units_journal", 2);
    // The tab bar's centre stands 90 below the top and the bar ends above the list.
    const Rect<float> tabs = at(popup, "Screen.Tabs")->getScreenRect();
    EXPECT_FLOAT_EQ(tabs.y + tabs.h * 0.5f, 90.0f);
    EXPECT_LE(tabs.y + tabs.h, at(popup, "Screen.Scroller")->getScreenRect().y);
}

} // namespace
} // namespace units_journal_test
