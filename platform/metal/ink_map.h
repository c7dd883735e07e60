// Where a texture's texels have alpha (internal), a bit a tile of kTile ×
// kTile texels: texels of alpha 0, under a blend that keeps the destination
// where the source's alpha is 0, leave the pixels they are drawn on as they
// were, so a sprite's damage lies where its tiles have ink. And where they
// are all opaque: a sprite replaces what lies under those tiles, whatever
// it was. Immutable once made; shared by the texture that caches it and
// the pieces that drew it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace mtl {
class Texture;
}

namespace mtl::detail {

struct InkMap {
    static constexpr int32_t kTile = 4;
    int32_t width = 0, height = 0, tilesX = 0, tilesY = 0;
    size_t words = 0;
    // Tiles with ink; tiles all opaque; tiles all opaque with their eight
    // neighbours (those past an edge being the edge's, as clamped samples
    // read), where a filtered sample reads opaque texels alone.
    std::vector<uint64_t> bits, solidBits, coreBits;

    bool solid(int32_t tileX, int32_t tileY) const {
        return (solidBits[size_t(tileY) * words + size_t(tileX) / 64] >> (tileX % 64)) & 1;
    }
    // Null for a texture without texels to sample, or one larger than the
    // device scans on every change.
    static std::shared_ptr<const InkMap> of(const Texture& texture);

    // Past the edge of any texture.
    static constexpr int32_t kFarTexels = 1 << 24;
    // Texel coordinates within which the far edges hold, with room for the
    // margins round a piece.
    static bool near(double s, double t) {
        constexpr double kNear = kFarTexels / 2;
        return std::abs(s) <= kNear && std::abs(t) <= kNear;
    }
    // A tile's low or high edge in texels, two texels wider for filtering;
    // an edge tile reaches past its edge, where clamped samples read it.
    static double texelEdge(int32_t tile, int32_t tiles, int32_t side, bool low) {
        if (low)
            return tile == 0 ? -double(kFarTexels) : double(tile * kTile) - 2;
        return tile == tiles ? double(kFarTexels) : double(std::min(tile * kTile, side)) + 2;
    }
    // Where samples inside texels [sLow, sHigh] × [tLow, tHigh] may read
    // ink: the inked tiles they reach, each widened as texelEdge has it,
    // bounded along s, t, s + t and s - t, a convex octagon round the ink
    // of eight sides {a, b, c} holding a s + b t <= c. False where no tile
    // is inked.
    using Sides = double[8][3];
    bool octagon(double sLow, double sHigh, double tLow, double tHigh, Sides& sides) const;
};

} // namespace mtl::detail
