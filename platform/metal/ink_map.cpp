#include "platform/metal/ink_map.h"

#include "platform/metal/resources.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace mtl::detail {
namespace {

constexpr int64_t kMaxInkTexels = int64_t(2048) * 2048;

// The first and last set bits of a row of words within [x0, x1); false
// without one.
bool setSpan(const uint64_t* row, int32_t x0, int32_t x1, int32_t& first, int32_t& last) {
    first = -1;
    for (int32_t w = x0 / 64; w <= (x1 - 1) / 64; ++w) {
        uint64_t word = row[w];
        if (w == x0 / 64)
            word &= ~uint64_t(0) << (x0 % 64);
        if (w == (x1 - 1) / 64)
            word &= ~uint64_t(0) >> (63 - (x1 - 1) % 64);
        if (!word)
            continue;
        if (first < 0)
            first = w * 64 + std::countr_zero(word);
        last = w * 64 + 63 - std::countl_zero(word);
    }
    return first >= 0;
}

} // namespace

bool InkMap::octagon(double sLow, double sHigh, double tLow, double tHigh, Sides& sides) const {
    // The tiles whose texels a sample within two texels of the rectangle
    // reads; past an edge, a sample reads the edge's texels, as clamped
    // samples do.
    auto tiles = [](double from, double to, int32_t side, int32_t count, int32_t& first, int32_t& end) {
        from = std::clamp(from, 0.0, double(side));
        to = std::clamp(to, 0.0, double(side));
        first = int32_t(std::clamp(std::floor((from - 2) / kTile), 0.0, double(count)));
        end = int32_t(std::clamp(std::floor((to + 2) / kTile) + 1, 0.0, double(count)));
    };
    int32_t x0, x1, y0, y1;
    tiles(sLow, sHigh, width, tilesX, x0, x1);
    tiles(tLow, tHigh, height, tilesY, y0, y1);
    // Along s, t, s + t and s - t.
    double low[4] = {INFINITY, INFINITY, INFINITY, INFINITY};
    double high[4] = {-INFINITY, -INFINITY, -INFINITY, -INFINITY};
    bool inked = false;
    for (int32_t ty = y0; ty < y1 && x0 < x1; ++ty) {
        int32_t first, last;
        if (!setSpan(bits.data() + size_t(ty) * words, x0, x1, first, last))
            continue;
        inked = true;
        const double left = texelEdge(first, tilesX, width, true), right = texelEdge(last + 1, tilesX, width, false);
        const double top = texelEdge(ty, tilesY, height, true), bottom = texelEdge(ty + 1, tilesY, height, false);
        const double lows[4] = {left, top, left + top, left - bottom};
        const double highs[4] = {right, bottom, right + bottom, right - top};
        for (int k = 0; k < 4; ++k) {
            low[k] = std::min(low[k], lows[k]);
            high[k] = std::max(high[k], highs[k]);
        }
    }
    const double along[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (int k = 0; k < 4; ++k) {
        const double a = along[k][0], b = along[k][1];
        sides[2 * k][0] = -a, sides[2 * k][1] = -b, sides[2 * k][2] = -low[k];
        sides[2 * k + 1][0] = a, sides[2 * k + 1][1] = b, sides[2 * k + 1][2] = high[k];
    }
    return inked;
}

std::shared_ptr<const InkMap> InkMap::of(const Texture& texture) {
    const Texture::Texels texels = texture.sampleTexels();
    const int64_t count = int64_t(texture.width()) * texture.height();
    if (!texels.bytes || count == 0 || count > kMaxInkTexels)
        return nullptr;
    auto ink = std::make_shared<InkMap>();
    ink->width = int32_t(texture.width());
    ink->height = int32_t(texture.height());
    ink->tilesX = (ink->width + kTile - 1) / kTile;
    ink->tilesY = (ink->height + kTile - 1) / kTile;
    ink->words = (size_t(ink->tilesX) + 63) / 64;
    ink->bits.assign(ink->words * size_t(ink->tilesY), 0);
    // Solid until a texel of the tile is not opaque; partial tiles at the
    // edges never are.
    ink->solidBits.assign(ink->bits.size(), 0);
    for (int32_t ty = 0; ty < ink->height / kTile; ++ty)
        for (int32_t tx = 0; tx < ink->width / kTile; ++tx)
            ink->solidBits[size_t(ty) * ink->words + size_t(tx) / 64] |= uint64_t(1) << (tx % 64);
    for (int32_t y = 0; y < ink->height; ++y) {
        const uint8_t* row = texels.bytes + size_t(y) * size_t(ink->width) * 4;
        uint64_t* bits = ink->bits.data() + size_t(y / kTile) * ink->words;
        uint64_t* solid = ink->solidBits.data() + size_t(y / kTile) * ink->words;
        // Whole tiles a pair of words at a time: the alpha bytes of four texels.
        const int32_t whole = ink->width / kTile;
        for (int32_t tx = 0; tx < whole; ++tx) {
            uint64_t words[2];
            std::memcpy(words, row + size_t(tx) * kTile * 4, sizeof words);
            constexpr uint64_t kAlphas = 0xFF000000FF000000ull;
            if ((words[0] | words[1]) & kAlphas)
                bits[size_t(tx) / 64] |= uint64_t(1) << (tx % 64);
            if ((words[0] & words[1] & kAlphas) != kAlphas)
                solid[size_t(tx) / 64] &= ~(uint64_t(1) << (tx % 64));
        }
        for (int32_t tx = whole; tx < ink->tilesX; ++tx) {
            uint8_t alpha = 0;
            for (int32_t x = tx * kTile; x < ink->width; ++x)
                alpha |= row[size_t(x) * 4 + 3];
            if (alpha)
                bits[size_t(tx) / 64] |= uint64_t(1) << (tx % 64);
        }
    }
    ink->coreBits.assign(ink->bits.size(), 0);
    for (int32_t ty = 0; ty < ink->tilesY; ++ty)
        for (int32_t tx = 0; tx < ink->tilesX; ++tx) {
            bool all = true;
            for (int32_t y = std::max(ty - 1, 0); y <= std::min(ty + 1, ink->tilesY - 1) && all; ++y)
                for (int32_t x = std::max(tx - 1, 0); x <= std::min(tx + 1, ink->tilesX - 1) && all; ++x)
                    all = ink->solid(x, y);
            if (all)
                ink->coreBits[size_t(ty) * ink->words + size_t(tx) / 64] |= uint64_t(1) << (tx % 64);
        }
    return ink;
}

} // namespace mtl::detail
