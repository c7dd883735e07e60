// PVRTC decoding on hand-built blocks: colour layouts, modulation modes,
// block order and the padded block grid of small textures.
#include "platform/metal/pvrtc.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

namespace pvrtc = mtl::pvrtc;

using Texel = std::array<int, 4>;

// Opaque colours: B is RGB 555 in bits 16-30, A is RGB 554 in bits 1-14;
// bit 15 and bit 31 mark them opaque.
constexpr uint32_t kRedA = 0x8000 | (31u << 10) | (4u << 5) | (2u << 1); // R 31, G 4, B 2 of 15
constexpr uint32_t kBlueB = 0x8000 | (2u << 10) | (8u << 5) | 31u;       // R 2, G 8, B 31
const Texel kRed = {255, 33, 34, 255};
const Texel kBlue = {16, 66, 255, 255};

std::vector<uint8_t> blocks(size_t count, uint32_t modulation, uint32_t colorWord) {
    std::vector<uint8_t> data(count * 8);
    for (size_t i = 0; i < count; ++i)
        for (int b = 0; b < 4; ++b) {
            data[i * 8 + b] = uint8_t(modulation >> (8 * b));
            data[i * 8 + 4 + b] = uint8_t(colorWord >> (8 * b));
        }
    return data;
}

Texel at(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t x, uint32_t y) {
    const uint8_t* p = rgba.data() + (size_t(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A weight of m eighths of the way from A to B, rounded.
Texel mix(const Texel& a, const Texel& b, int m) {
    Texel out;
    for (int c = 0; c < 4; ++c)
        out[c] = (a[c] * (8 - m) + b[c] * m + 4) / 8;
    return out;
}

TEST(PvrtcTest, FourBppModulationLevelsAndPunchThrough) {
    // Row y of every 4 × 4 block uses modulation value y (2 bits a pixel).
    const uint32_t modulation = 0x00000000 | 0x00005500 | 0x00AA0000 | 0xFF000000;
    const uint32_t color = (kBlueB << 16) | kRedA;
    std::vector<uint8_t> rgba(8 * 8 * 4);
    for (bool punchThrough : {false, true}) {
        const auto data = blocks(4, modulation, color | (punchThrough ? 1u : 0u));
        pvrtc::decode(data.data(), 8, 8, false, rgba.data());
        const int levels[2][4] = {{0, 3, 5, 8}, {0, 4, 4, 8}};
        for (uint32_t y = 0; y < 4; ++y) {
            Texel expected = mix(kRed, kBlue, levels[punchThrough][y]);
            if (punchThrough && y == 2)
                expected[3] = 0;
            EXPECT_EQ(at(rgba, 8, 1, y), expected) << "row " << y << (punchThrough ? " punch-through" : "");
        }
    }
}

TEST(PvrtcTest, ColourLayoutsOfBothHalves) {
    // Translucent: A is ARGB 3443 (bits 1-14), B is ARGB 3444 (bits 16-30);
    // 3-bit alpha 7 is 14 of 15.
    const uint32_t a = (7u << 12) | (0xFu << 8) | (0x8u << 4) | (0x5u << 1); // A 7, R 15, G 8, B 5 of 7
    const uint32_t b = (3u << 12) | (0x1u << 8) | (0x2u << 4) | 0x3u;
    std::vector<uint8_t> rgba(8 * 8 * 4);
    for (const auto& [word, expected] : std::vector<std::pair<uint32_t, Texel>>{
             {(kBlueB << 16) | kRedA, kRed},
             {(b << 16) | a, Texel{255, 136, 182, 238}},
         }) {
        auto data = blocks(4, 0, word);
        pvrtc::decode(data.data(), 8, 8, false, rgba.data());
        EXPECT_EQ(at(rgba, 8, 3, 3), expected);
        data = blocks(4, 0xFFFFFFFF, word);
        pvrtc::decode(data.data(), 8, 8, false, rgba.data());
        const Texel colorB = word == ((b << 16) | a) ? Texel{17, 34, 51, 102} : kBlue;
        EXPECT_EQ(at(rgba, 8, 3, 3), colorB);
    }
}

TEST(PvrtcTest, TwoBppDirectAndInterpolatedModulation) {
    const uint32_t color = (kBlueB << 16) | kRedA;
    std::vector<uint8_t> rgba(16 * 8 * 4);
    // Direct mode: one bit a pixel, row-major over the 8 × 4 block.
    auto data = blocks(4, 0x0000FF01, color);
    pvrtc::decode(data.data(), 16, 8, true, rgba.data());
    EXPECT_EQ(at(rgba, 16, 0, 0), kBlue);
    EXPECT_EQ(at(rgba, 16, 1, 0), kRed);
    EXPECT_EQ(at(rgba, 16, 3, 1), kBlue);

    // Checkerboard mode (mode bit set): stored levels 3 in rows 0 and 2, 0 in
    // rows 1 and 3. Pixel (1, 0) is averaged: from its row neighbours (3, 3:
    // B), from its column neighbours (0, 0: A) or from all four (half way).
    struct Case {
        uint32_t modulation;
        Texel expected;
    };
    const Case cases[] = {
        {0x00EF00FF, kBlue},               // bit 0 set, bit 20 clear: horizontal
        {0x00FF00FF, kRed},                // bit 0 and bit 20 set: vertical
        {0x00FF00FE, mix(kRed, kBlue, 4)}, // bit 0 clear: four neighbours
    };
    for (const Case& c : cases) {
        data = blocks(4, c.modulation, color | 1u);
        pvrtc::decode(data.data(), 16, 8, true, rgba.data());
        EXPECT_EQ(at(rgba, 16, 1, 0), c.expected) << std::hex << c.modulation;
        EXPECT_EQ(at(rgba, 16, 0, 0), kBlue) << "stored level of the flag pixel";
        EXPECT_EQ(at(rgba, 16, 1, 1), kRed) << "stored level of row 1";
    }
}

TEST(PvrtcTest, BlocksAreInMortonOrderWithTheLongerSidesBitsOnTop) {
    // A 16 × 8 texture is 4 × 2 blocks. Block (x, y) is stored at index
    // (y bit 0) | (x bit 0) << 1 | (x >> 1) << 2.
    const std::array<std::pair<uint32_t, uint32_t>, 8> order = {
        {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}}};
    std::vector<uint8_t> data;
    for (size_t i = 0; i < order.size(); ++i) {
        // Opaque grey levels that identify the block: R = G = B = 4 i of 31.
        const uint32_t level = 4u * uint32_t(i);
        const uint32_t a = 0x8000 | (level << 10) | (level << 5) | ((level >> 1) << 1);
        const auto block = blocks(1, 0, a);
        data.insert(data.end(), block.begin(), block.end());
    }
    std::vector<uint8_t> rgba(16 * 8 * 4);
    pvrtc::decode(data.data(), 16, 8, false, rgba.data());
    for (size_t i = 0; i < order.size(); ++i) {
        const auto [bx, by] = order[i];
        // At a block's centre only that block's colour counts.
        const int red = at(rgba, 16, bx * 4 + 2, by * 4 + 2)[0];
        const int level = 4 * int(i);
        EXPECT_EQ(red, (level << 3) | (level >> 2)) << "block " << bx << "," << by;
    }
}

TEST(PvrtcTest, SmallTexturesUseAGridOfAtLeastTwoByTwoBlocks) {
    EXPECT_EQ(pvrtc::dataSize(4, 4, false), 32u);
    EXPECT_EQ(pvrtc::dataSize(8, 8, true), 32u);
    EXPECT_EQ(pvrtc::dataSize(64, 64, false), 64u * 64u / 2u);
    EXPECT_EQ(pvrtc::dataSize(64, 64, true), 64u * 64u / 4u);
    EXPECT_EQ(pvrtc::dataSize(16, 4, true), 32u);
    const auto data = blocks(4, 0, (kBlueB << 16) | kRedA);
    std::vector<uint8_t> rgba(4 * 4 * 4);
    pvrtc::decode(data.data(), 4, 4, false, rgba.data());
    EXPECT_EQ(at(rgba, 4, 3, 3), kRed);
}

} // namespace
