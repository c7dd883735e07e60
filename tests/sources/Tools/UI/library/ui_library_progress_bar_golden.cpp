// Frames of progress bars at 37 %, filling from the left and, reversed, from
// the right, over their nine-slice backings; compared with a committed
// golden, with the fill's ends worked out from the placeholder images.
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "tests/sources/Tools/UI/library/ui_library_frames.h"

namespace ui_library_progress_bar_frames {

namespace bar = ui_lib::progress_bar;

class BarFrames : public ui_library_test::UILibraryFramesOf<224, 80> {};

TEST_F(BarFrames, ABarAt37PercentFromEitherSide) {
    ui_tools::AlignScope topLeft(0, 0);
    UIElement* left = bar::createColor1({200.0f, 40.0f}, {12.0f, 10.0f}, true, false);
    UIElement* right = bar::createColor1({200.0f, 40.0f}, {12.0f, 46.0f}, true, true);
    for (UIElement* e : {left, right}) {
        UIElement::getScreen()->addChild(e);
        bar::setFill(e, 0.37f);
    }
    frames.frame();
    const png_io::Image image = lastFrame();
    // The fill is the "bar" art's mid grey (150) tinted by the bar's 0x43FF55.
    const auto isFill = [](const uint8_t* p) { return p[0] == 39 && p[1] == 150 && p[2] == 50; };
    // 37 % of 200 is 74: the fill covers [12, 86) from the left, [138, 212) from the right.
    const uint32_t topRow = 10 + 11, bottomRow = 46 + 11;
    EXPECT_TRUE(isFill(image.pixel(12, topRow)));
    EXPECT_TRUE(isFill(image.pixel(85, topRow)));
    EXPECT_FALSE(isFill(image.pixel(86, topRow)));
    EXPECT_FALSE(isFill(image.pixel(137, bottomRow)));
    EXPECT_TRUE(isFill(image.pixel(138, bottomRow)));
    EXPECT_TRUE(isFill(image.pixel(211, bottomRow)));
    // The backing's dark centre shows past the fill.
    const uint8_t* backing = image.pixel(150, topRow);
    EXPECT_LT(int(backing[0]) + backing[1] + backing[2], 3 * 60);
    test_support::expectMatchesGolden(image, "ui_library", "progress_bars_37");
    left->destroy();
    right->destroy();
}

} // namespace ui_library_progress_bar_frames
