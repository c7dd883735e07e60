// PVRTC1 stores two low-resolution images (colours A and B, one texel per
// block) and a per-pixel modulation weight between them. Blocks are 64 bits
// (modulation word, then colour word, little endian) in Morton order. Each
// pixel's A and B are bilinear upscales of the four nearest block colours,
// whose centres sit in the middle of their blocks; the grid wraps around.
#include "platform/metal/pvrtc.h"

#include <algorithm>
#include <vector>

namespace mtl::pvrtc {
namespace {

constexpr uint32_t kBlockHeight = 4;
constexpr int kUnresolved = -1;

uint32_t blockWidth(bool twoBpp) {
    return twoBpp ? 8 : 4;
}

struct Grid {
    uint32_t blocksX, blocksY, width, height, blockW;
};

Grid gridFor(uint32_t width, uint32_t height, bool twoBpp) {
    const uint32_t bw = blockWidth(twoBpp);
    Grid grid;
    grid.blockW = bw;
    grid.blocksX = std::max(width / bw, 2u);
    grid.blocksY = std::max(height / kBlockHeight, 2u);
    grid.width = grid.blocksX * bw;
    grid.height = grid.blocksY * kBlockHeight;
    return grid;
}

// Interleaves the bits both coordinates have (y in the lower bit of each
// pair); the longer side's remaining bits go on top.
uint32_t mortonIndex(uint32_t x, uint32_t y, const Grid& grid) {
    const uint32_t shorter = std::min(grid.blocksX, grid.blocksY);
    uint32_t index = 0;
    uint32_t bit = 0;
    for (uint32_t step = 1; step < shorter; step <<= 1, ++bit) {
        index |= ((y & step) ? 1u : 0u) << (2 * bit);
        index |= ((x & step) ? 1u : 0u) << (2 * bit + 1);
    }
    const uint32_t rest = (grid.blocksX > grid.blocksY ? x : y) >> bit;
    return index | (rest << (2 * bit));
}

uint32_t readLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint8_t expandBits(uint32_t value, uint32_t bits) {
    uint32_t out = 0;
    for (int shift = 8 - int(bits); shift > -int(bits); shift -= int(bits))
        out |= shift >= 0 ? value << shift : value >> -shift;
    return uint8_t(out & 0xFF);
}

struct Rgba {
    uint8_t c[4];
};

// Colour B is the upper half of the colour word: bit 15 opaque, then RGB 555
// or ARGB 3444. Colour A is the lower half without bit 0 (the mode flag):
// RGB 554 or ARGB 3443. A 3-bit alpha is the top of a 4-bit one, so a
// translucent colour never reaches full opacity.
Rgba decodeColor(uint32_t half, bool isA) {
    Rgba out;
    const uint32_t blueBits = isA ? 1 : 0; // colour A has one blue bit less
    if (half & 0x8000) {
        out.c[0] = expandBits((half >> 10) & 0x1F, 5);
        out.c[1] = expandBits((half >> 5) & 0x1F, 5);
        out.c[2] = expandBits((half >> blueBits) & (0x1F >> blueBits), 5 - blueBits);
        out.c[3] = 255;
    } else {
        out.c[0] = expandBits((half >> 8) & 0xF, 4);
        out.c[1] = expandBits((half >> 4) & 0xF, 4);
        out.c[2] = expandBits((half >> blueBits) & (0xF >> blueBits), 4 - blueBits);
        out.c[3] = expandBits(((half >> 12) & 0x7) << 1, 4);
    }
    return out;
}

enum class Interpolation : uint8_t { None, Horizontal, Vertical, FourNeighbours };

struct Block {
    uint32_t modulation;
    Rgba a, b;
    bool modeFlag;
};

constexpr int kFourLevels[4] = {0, 3, 5, 8};
constexpr int kPunchLevels[4] = {0, 4, 4, 8};

// Fills the weights (0..8) of one block's pixels; pixels a 2-bpp block leaves
// to its neighbours get kUnresolved and their direction.
void unpackWeights(const Block& block, bool twoBpp, uint32_t originX, uint32_t originY, const Grid& grid,
                   std::vector<int>& weight, std::vector<uint8_t>& punch, std::vector<Interpolation>& how) {
    uint32_t bits = block.modulation;
    auto at = [&](uint32_t x, uint32_t y) { return size_t(originY + y) * grid.width + originX + x; };
    if (!twoBpp) {
        const int* levels = block.modeFlag ? kPunchLevels : kFourLevels;
        for (uint32_t y = 0; y < kBlockHeight; ++y)
            for (uint32_t x = 0; x < 4; ++x, bits >>= 2) {
                weight[at(x, y)] = levels[bits & 3];
                punch[at(x, y)] = block.modeFlag && (bits & 3) == 2;
            }
        return;
    }
    if (!block.modeFlag) {
        for (uint32_t y = 0; y < kBlockHeight; ++y)
            for (uint32_t x = 0; x < 8; ++x, bits >>= 1)
                weight[at(x, y)] = (bits & 1) ? 8 : 0;
        return;
    }
    // Checkerboard mode: 2-bit levels for pixels with x + y even, the others
    // averaged from neighbours. Bit 0 selects a one-axis average, bit 20 then
    // picks vertical; each flag bit's level takes its upper bit instead.
    Interpolation direction = Interpolation::FourNeighbours;
    if (bits & 1) {
        direction = (bits & (1u << 20)) ? Interpolation::Vertical : Interpolation::Horizontal;
        bits = (bits & ~(1u << 20)) | ((bits >> 1) & (1u << 20));
    }
    bits = (bits & ~1u) | ((bits >> 1) & 1u);
    for (uint32_t y = 0; y < kBlockHeight; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            if (((x ^ y) & 1) == 0) {
                weight[at(x, y)] = kFourLevels[bits & 3];
                bits >>= 2;
            } else {
                weight[at(x, y)] = kUnresolved;
                how[at(x, y)] = direction;
            }
        }
}

void resolveInterpolated(const Grid& grid, std::vector<int>& weight, const std::vector<Interpolation>& how) {
    const std::vector<int> stored = weight;
    auto w = [&](int x, int y) {
        const uint32_t wx = uint32_t(x + int(grid.width)) % grid.width;
        const uint32_t wy = uint32_t(y + int(grid.height)) % grid.height;
        return stored[size_t(wy) * grid.width + wx];
    };
    for (uint32_t y = 0; y < grid.height; ++y)
        for (uint32_t x = 0; x < grid.width; ++x) {
            const size_t i = size_t(y) * grid.width + x;
            if (stored[i] != kUnresolved)
                continue;
            const int xi = int(x), yi = int(y);
            switch (how[i]) {
            case Interpolation::Horizontal:
                weight[i] = (w(xi - 1, yi) + w(xi + 1, yi) + 1) / 2;
                break;
            case Interpolation::Vertical:
                weight[i] = (w(xi, yi - 1) + w(xi, yi + 1) + 1) / 2;
                break;
            default:
                weight[i] = (w(xi - 1, yi) + w(xi + 1, yi) + w(xi, yi - 1) + w(xi, yi + 1) + 2) / 4;
                break;
            }
        }
}

// Block column (or row) to the left of (or above) pixel p and the pixel's
// distance from that block's centre, in pixels.
void neighbourBlock(uint32_t p, uint32_t blockSize, uint32_t blocks, uint32_t& first, uint32_t& offset) {
    const uint32_t total = blockSize * blocks;
    const uint32_t shifted = (p + total - blockSize / 2) % total;
    first = shifted / blockSize;
    offset = shifted % blockSize;
}

} // namespace

size_t dataSize(uint32_t width, uint32_t height, bool twoBpp) {
    const Grid grid = gridFor(width, height, twoBpp);
    return size_t(grid.blocksX) * grid.blocksY * 8;
}

void decode(const uint8_t* data, uint32_t width, uint32_t height, bool twoBpp, uint8_t* rgba) {
    const Grid grid = gridFor(width, height, twoBpp);
    std::vector<Block> blocks(size_t(grid.blocksX) * grid.blocksY);
    for (uint32_t by = 0; by < grid.blocksY; ++by)
        for (uint32_t bx = 0; bx < grid.blocksX; ++bx) {
            const uint8_t* p = data + size_t(mortonIndex(bx, by, grid)) * 8;
            const uint32_t color = readLe32(p + 4);
            Block& block = blocks[size_t(by) * grid.blocksX + bx];
            block.modulation = readLe32(p);
            block.a = decodeColor(color & 0xFFFF, true);
            block.b = decodeColor(color >> 16, false);
            block.modeFlag = color & 1;
        }

    const size_t pixels = size_t(grid.width) * grid.height;
    std::vector<int> weight(pixels, 0);
    std::vector<uint8_t> punch(pixels, 0);
    std::vector<Interpolation> how(pixels, Interpolation::None);
    bool anyUnresolved = false;
    for (uint32_t by = 0; by < grid.blocksY; ++by)
        for (uint32_t bx = 0; bx < grid.blocksX; ++bx) {
            const Block& block = blocks[size_t(by) * grid.blocksX + bx];
            unpackWeights(block, twoBpp, bx * grid.blockW, by * kBlockHeight, grid, weight, punch, how);
            anyUnresolved = anyUnresolved || (twoBpp && block.modeFlag);
        }
    if (anyUnresolved)
        resolveInterpolated(grid, weight, how);

    // Weights of the bilinear upscale sum to blockW × 4; the modulation adds 8.
    const uint32_t denominator = grid.blockW * kBlockHeight * 8;
    for (uint32_t y = 0; y < height; ++y) {
        uint32_t top, fy;
        neighbourBlock(y, kBlockHeight, grid.blocksY, top, fy);
        const uint32_t bottom = (top + 1) % grid.blocksY;
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t left, fx;
            neighbourBlock(x, grid.blockW, grid.blocksX, left, fx);
            const uint32_t right = (left + 1) % grid.blocksX;
            const Block* corner[4] = {&blocks[size_t(top) * grid.blocksX + left],
                                      &blocks[size_t(top) * grid.blocksX + right],
                                      &blocks[size_t(bottom) * grid.blocksX + left],
                                      &blocks[size_t(bottom) * grid.blocksX + right]};
            const uint32_t cw[4] = {(grid.blockW - fx) * (kBlockHeight - fy), fx * (kBlockHeight - fy),
                                    (grid.blockW - fx) * fy, fx * fy};
            const size_t i = size_t(y) * grid.width + x;
            const uint32_t m = uint32_t(weight[i]);
            uint8_t* out = rgba + (size_t(y) * width + x) * 4;
            for (int c = 0; c < 4; ++c) {
                uint32_t a = 0, b = 0;
                for (int k = 0; k < 4; ++k) {
                    a += cw[k] * corner[k]->a.c[c];
                    b += cw[k] * corner[k]->b.c[c];
                }
                out[c] = uint8_t((a * (8 - m) + b * m + denominator / 2) / denominator);
            }
            if (punch[i])
                out[3] = 0;
        }
    }
}

} // namespace mtl::pvrtc
