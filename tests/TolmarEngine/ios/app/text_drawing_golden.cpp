// Renders of the platform's text drawing with the DejaVu fonts against
// committed PNGs: premultiplied bitmaps as drawn, byte for byte.
#include "TolmarEngine/ios/app/text_drawing.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <cstring>

namespace text_drawing_golden {

png_io::Image render(const TextRenderParams& params) {
    TextRenderResult result;
    EXPECT_TRUE(text_drawing::renderText(&params, nullptr, 0, &result));
    png_io::Image image(uint32_t(result.bitmapWidth), uint32_t(result.bitmapHeight));
    for (uint32_t y = 0; y < image.height; ++y)
        std::memcpy(image.pixel(0, y),
                    static_cast<const uint8_t*>(result.pixels) + size_t(y) * image.width * 4,
                    size_t(image.width) * 4);
    tolmar_free(result.pixels);
    return image;
}

TEST(TextDrawingGolden, CentredWrappedLabel) {
    TextRenderParams params;
    params.text = "Loading the campaign map, please wait";
    params.fontName = "DejaVu Sans";
    params.size = 18;
    params.color = 0xFFD040;
    params.width = 200;
    params.align = 0;
    test_support::expectMatchesGolden(render(params), "text_drawing", "centred_wrapped");
}

TEST(TextDrawingGolden, TruncatedUnderlinedMonospace) {
    TextRenderParams params;
    params.text = "Courier text that is cut at the tail";
    params.fontName = "Courier";
    params.size = 16;
    params.color = 0x20A0FF;
    params.width = 180;
    params.height = 40;
    params.ellipsis = true;
    params.underline = 2;
    params.align = 1;
    test_support::expectMatchesGolden(render(params), "text_drawing", "truncated_underlined");
}

TEST(TextDrawingGolden, RightAlignedPowerOfTwo) {
    TextRenderParams params;
    params.text = "Ünïcödé\nright";
    params.fontName = "DejaVu Sans";
    params.size = 24;
    params.color = 0xFFFFFF;
    params.align = 2;
    params.powerOfTwo = true;
    test_support::expectMatchesGolden(render(params), "text_drawing", "right_power_of_two");
}

} // namespace text_drawing_golden
