#include "TolmarEngine/native/graphics/TextureLoaders/WEBPTextureLoader.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <webp/decode.h>

namespace {

// Texels of the decoded image in a new block, or the failing status.
int decodeWebP(const uint8_t* data, size_t size, const WebPBitstreamFeatures& features, uint8_t** texels,
               unsigned* texelsSize) {
    const unsigned bytesPerPixel = features.has_alpha ? 4 : 3;
    const unsigned width = unsigned(features.width);
    const unsigned height = unsigned(features.height);
    if (width > TextureLoader::kMaxSide || height > TextureLoader::kMaxSide)
        return TextureLoader::lsInvalidData;
    const uint64_t stride = uint64_t(width) * bytesPerPixel;
    const uint64_t bytes = stride * height;
    auto* buffer = static_cast<uint8_t*>(tolmar_malloc(unsigned(bytes)));
    if (!buffer)
        return TextureLoader::lsNotEnoughMemory;
    const uint8_t* done = features.has_alpha ? WebPDecodeRGBAInto(data, size, buffer, bytes, int(stride))
                                             : WebPDecodeRGBInto(data, size, buffer, bytes, int(stride));
    if (!done) {
        tolmar_free(buffer);
        return TextureLoader::lsInvalidData;
    }
    *texels = buffer;
    *texelsSize = unsigned(bytes);
    return TextureLoader::lsOK;
}

} // namespace

void WEBPTextureLoader::decode(void* data, unsigned size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(bytes, size, &features) != VP8_STATUS_OK) {
        tolmar_free(data);
        mStatus = lsInvalidFormat;
        return;
    }
    uint8_t* texels = nullptr;
    unsigned texelsSize = 0;
    mStatus = decodeWebP(bytes, size, features, &texels, &texelsSize);
    tolmar_free(data);
    if (mStatus == lsOK)
        setImage(features.has_alpha ? TF_RGBA8888 : TF_RGB888, unsigned(features.width),
                 unsigned(features.height), texels, texels, texelsSize);
}
