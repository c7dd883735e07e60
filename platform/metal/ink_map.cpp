#include "platform/metal/ink_map.h"

#include "platform/metal/resources.h"

#include <algorithm>
#include <cstring>

namespace mtl::detail {
namespace {

constexpr int64_t kMaxInkTexels = int64_t(2048) * 2048;

} // namespace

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
