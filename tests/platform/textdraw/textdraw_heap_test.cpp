#include "platform/textdraw/textdraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Opaque pixels of 'A' drawn at `size` into a bitmap that holds it.
size_t inkOfA(double size) {
    const auto font = textdraw::Font::named("DejaVu Sans", size);
    if (!font)
        return 0;
    const int side = int(size * 1.5);
    std::vector<uint8_t> pixels(size_t(side) * side * 4);
    textdraw::Bitmap bitmap{pixels.data(), side, side};
    textdraw::clear(bitmap);
    textdraw::draw(bitmap, U"A", *font, {{0, 0}, {double(side), double(side)}}, textdraw::LineBreak::Clip,
                   textdraw::Align::Left, 0xFFFFFF);
    size_t ink = 0;
    for (size_t i = 3; i < pixels.size(); i += 4)
        ink += pixels[i] != 0;
    return ink;
}

// The platform's text drawing takes FreeType's memory from a heap with a
// ceiling, as the engine's text layout does: a glyph whose raster would pass
// it is left out, and drawn once there is room.
TEST(TextDrawHeap, AGlyphPastTheCeilingIsLeftOutUntilThereIsRoom) {
    // Drawn glyphs are kept per size: each run draws at sizes not drawn
    // before, so FreeType renders them (and its last raster is a small one).
    static int runs = 0;
    const double small = 16 + runs;
    const double large = 1500 + runs++;
    ASSERT_GT(inkOfA(small), 0u);
    const size_t held = textdraw::testing::freetypeBytesInUse();
    EXPECT_GT(held, 0u) << "the open face lives on the heap";

    const size_t ceiling = held + (64u << 10);
    textdraw::testing::setFreetypeCeiling(ceiling);
    EXPECT_EQ(inkOfA(large), 0u) << "a raster of about a megabyte does not fit";
    EXPECT_LE(textdraw::testing::freetypeBytesInUse(), ceiling);

    textdraw::testing::setFreetypeCeiling(0);
    EXPECT_GT(inkOfA(large), 0u);
}

} // namespace
