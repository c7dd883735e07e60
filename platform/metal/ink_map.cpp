#include "platform/metal/ink_map.h"

#include "platform/metal/resources.h"

#include <algorithm>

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
    for (int32_t y = 0; y < ink->height; ++y) {
        const uint8_t* row = texels.bytes + size_t(y) * size_t(ink->width) * 4;
        uint64_t* bits = ink->bits.data() + size_t(y / kTile) * ink->words;
        for (int32_t tx = 0; tx < ink->tilesX; ++tx) {
            const int32_t first = tx * kTile, last = std::min(first + kTile, ink->width);
            uint8_t alpha = 0;
            for (int32_t x = first; x < last; ++x)
                alpha |= row[size_t(x) * 4 + 3];
            if (alpha)
                bits[size_t(tx) / 64] |= uint64_t(1) << (tx % 64);
        }
    }
    return ink;
}

} // namespace mtl::detail
