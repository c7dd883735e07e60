// Frames of the popup skin, whose edge slices repeat along its sides, and of
// the paper nine-slice, compared with committed goldens; pixels worked out
// from the placeholder images keep the goldens honest.
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "tests/sources/Tools/UI/library/ui_library_frames.h"

namespace ui_library_frames {

// The placeholder skin's slices are 32 × 32 with a one-pixel black border.
constexpr int kSlice = 32;

class UILibraryFrames : public ui_library_test::UILibraryFramesOf<368, 144> {
protected:
    static bool isBlack(const uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }
    static bool isColour(const uint8_t* p, int r, int g, int b) { return p[0] == r && p[1] == g && p[2] == b; }
};

TEST_F(UILibraryFrames, TheSkinRepeatsItsEdgesAndThePaperStretches) {
    const glm::vec2 screen = render::get()->getScreenSize();
    ui_tools::AlignScope topLeft(0, 0);
    UIElement* skin = ui_lib::skin::create({200.0f, 120.0f}, {8.0f, 8.0f}, 1);
    UIElement* paper = ui_lib::paper::create("Paper", {120.0f, 80.0f}, {230.0f, 8.0f});
    UIElement::getScreen()->addChild(skin);
    UIElement::getScreen()->addChild(paper);
    ASSERT_EQ(screen, glm::vec2(368.0f, 144.0f));
    frames.frame();
    const png_io::Image image = lastFrame();

    // Along the top edge, every 32 pixels a tile begins with its black border
    // column: a stretched edge would have one at each end only.
    const uint32_t edgeRow = 8 + kSlice / 2;
    for (int tile = 1; 8 + kSlice * tile + kSlice / 2 < 8 + 200 - kSlice; ++tile) {
        const uint32_t left = uint32_t(8 + kSlice * tile);
        SCOPED_TRACE(tile);
        EXPECT_TRUE(isBlack(image.pixel(left, edgeRow)));
        EXPECT_TRUE(isColour(image.pixel(left + kSlice / 2, edgeRow), 120, 95, 70));
    }
    // The skin's centre and the paper's stretched centre.
    EXPECT_TRUE(isColour(image.pixel(8 + 100, 8 + 60), 150, 120, 90));
    EXPECT_TRUE(isColour(image.pixel(230 + 60, 8 + 40), 245, 235, 205));
    EXPECT_TRUE(isColour(image.pixel(230 + 8, 8 + 40), 230, 215, 180));
    test_support::expectMatchesGolden(image, "ui_library", "skin_and_paper");
    skin->destroy();
    paper->destroy();
}

} // namespace ui_library_frames
