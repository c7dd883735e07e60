#include "TolmarEngine/native/graphics/TextureLoaders/WEBPTextureLoader.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <webp/decode.h>

#include <cstdint>

namespace {

// The headers and the first rows, decoded into a single pixel: a file whose
// image data is not there fails here, before the whole image is allocated.
bool decodesFirstRows(const uint8_t* data, size_t size) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        return false;
    config.options.use_cropping = 1;
    config.options.crop_width = 1;
    config.options.crop_height = 1;
    config.output.colorspace = MODE_RGBA;
    const bool decoded = WebPDecode(data, size, &config) == VP8_STATUS_OK;
    WebPFreeDecBuffer(&config.output);
    return decoded;
}

// Texels of the decoded image in a new block, or the failing status.
int decodeWebP(const uint8_t* data, size_t size, const WebPBitstreamFeatures& features, uint8_t** texels,
               unsigned* texelsSize) {
    const unsigned bytesPerPixel = features.has_alpha ? 4 : 3;
    const unsigned width = unsigned(features.width);
    const unsigned height = unsigned(features.height);
    if (!TextureLoader::getLimits().allowsSides(width, height) || !decodesFirstRows(data, size))
        return TextureLoader::lsInvalidData;
    const uint64_t stride = uint64_t(width) * bytesPerPixel;
    const uint64_t bytes = stride * height;
    auto* buffer = bytes <= UINT32_MAX ? static_cast<uint8_t*>(tolmar_malloc(unsigned(bytes))) : nullptr;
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
