#include "TolmarEngine/native/graphics/render/MT/TextureMT.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/render/MT/MetalView.h"
#include "TolmarEngine/native/graphics/render/MT/RenderMT.h"

#include "platform/metal/pvrtc.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

mtl::PixelFormat pixelFormatOf(int format) {
    switch (format) {
    case TF_RGBA8888:
        return mtl::PixelFormat::RGBA8Unorm;
    case TF_RGBA4444:
        return mtl::PixelFormat::ABGR4Unorm;
    case TF_RGB565:
        return mtl::PixelFormat::B5G6R5Unorm;
    case TF_PVRTC2_RGBA:
        return mtl::PixelFormat::PVRTC_RGBA_2BPP;
    case TF_PVRTC4_RGBA:
        return mtl::PixelFormat::PVRTC_RGBA_4BPP;
    default:
        TOLMAR_SOFT_ASSERT(!"Invalid format!");
        return mtl::PixelFormat::Invalid;
    }
}

// The bytes a caller must hand over for texels of this size: tight rows, or
// the whole level 0 of a compressed format (at least a 2 × 2 block grid).
uint64_t requiredTexelBytes(int format, unsigned width, unsigned height) {
    if (format == TF_PVRTC2_RGBA || format == TF_PVRTC4_RGBA)
        return mtl::pvrtc::dataSize(width, height, format == TF_PVRTC2_RGBA);
    return uint64_t(width) * height * formatGetBitsPerPixel(format) / 8;
}

// Texels laid out as the device texture takes them: RGB888 widened to opaque
// RGBA8888, rows padded to the power-of-two sides with zeros (opaque white
// where widened). The buffer is as large as the texture, so each byte is
// written once rather than filled first and overwritten.
std::unique_ptr<uint8_t[]> deviceLayout(int format, const uint8_t* texels, unsigned width, unsigned height,
                                        unsigned potWidth, unsigned potHeight) {
    const bool widen = format == TF_RGB888;
    const size_t sourceTexelBytes = formatGetBitsPerPixel(format) / 8;
    const size_t texelBytes = widen ? 4 : sourceTexelBytes;
    const size_t rowBytes = size_t(potWidth) * texelBytes;
    const size_t usedRowBytes = size_t(width) * texelBytes;
    const uint8_t padding = widen ? 255 : 0;
    auto layout = std::make_unique_for_overwrite<uint8_t[]>(rowBytes * potHeight);
    for (unsigned y = 0; y < height; ++y) {
        const uint8_t* source = texels + size_t(y) * width * sourceTexelBytes;
        uint8_t* target = layout.get() + size_t(y) * rowBytes;
        if (widen) {
            for (unsigned x = 0; x < width; ++x, source += 3, target += 4) {
                memcpy(target, source, 3);
                target[3] = 255;
            }
        } else {
            memcpy(target, source, usedRowBytes);
            target += usedRowBytes;
        }
        memset(target, padding, rowBytes - usedRowBytes);
    }
    memset(layout.get() + size_t(height) * rowBytes, padding, size_t(potHeight - height) * rowBytes);
    return layout;
}

} // namespace

Texture* TextureMT::create(const char* name) {
    return new TextureMT(name);
}

void TextureMT::destroyTexture(Texture* texture) {
    delete texture;
}

int TextureMT::getMaxSize() {
    return RenderMT::kMaxTextureSize;
}

void TextureMT::createImpl(int format, unsigned width, unsigned height, const void* texels, unsigned size) {
    MetalView* view = MetalView::get();
    if (!view || !view->device()) {
        mError = TE_INVALID_STATE;
        return;
    }
    if (width > unsigned(RenderMT::kMaxTextureSize) || height > unsigned(RenderMT::kMaxTextureSize)) {
        mError = TE_INVALID_PARAM;
        return;
    }
    const unsigned potWidth = roundUpToPowerOfTwo(width);
    const unsigned potHeight = roundUpToPowerOfTwo(height);
    const bool knownFormat = format >= 0 && format < TF_NUM_FORMATS;
    const bool compressed = knownFormat && formatIsCompressed(format);
    // A side of 0 has no storage to pad or fill.
    const bool empty = potWidth == 0 || potHeight == 0;
    const bool padded = !empty && (potWidth != width || potHeight != height);

    // The texels are read as width × height texels: fewer bytes would be read
    // past their end.
    if (texels && knownFormat && size < requiredTexelBytes(format, width, height)) {
        mError = TE_INVALID_PARAM;
        return;
    }

    if (texels && padded && compressed) {
        mError = TE_NOT_POWER_OF_TWO;
        return;
    }
    const bool widened = format == TF_RGB888;
    std::unique_ptr<uint8_t[]> converted;
    const uint8_t* upload = static_cast<const uint8_t*>(texels);
    if (texels && !empty && (padded || widened)) {
        try {
            converted = deviceLayout(format, upload, width, height, potWidth, potHeight);
        } catch (const std::bad_alloc&) {
            mError = TE_NOT_ENOUGH_MEMORY;
            return;
        }
        upload = converted.get();
    }

    mFormat = format;
    mWidth = potWidth;
    mHeight = potHeight;
    if (empty)
        return; // no storage, as for a render target not yet sized

    if (widened) {
        LOG_WARNING("Fail to create texture with format rgb888, autoconverting to rgba8888...\n");
        mFormat = format = TF_RGBA8888;
    }

    auto descriptor = mtl::TextureDescriptor::texture2DDescriptor(
        mIsRT ? mtl::PixelFormat::BGRA8Unorm : pixelFormatOf(format), potWidth, potHeight, false);
    if (mIsRT)
        descriptor.usage = mtl::TextureUsageShaderRead | mtl::TextureUsageRenderTarget;
    mTexture = view->device()->newTexture(descriptor);
    if (!mTexture) {
        mError = TE_API_ERROR;
        return;
    }
    if (!upload)
        return;
    // A padded buffer is uploaded whole, so the padding on the device is
    // what was built here rather than whatever the allocation held.
    const bool whole = converted != nullptr;
    const mtl::Region region{0, 0, whole ? potWidth : width, whole ? potHeight : height};
    const size_t bytesPerRow = compressed ? 0 : size_t(potWidth) * formatGetBitsPerPixel(format) / 8;
    mTexture->replaceRegion(region, 0, upload, bytesPerRow);
}

bool TextureMT::update(unsigned x, unsigned y, unsigned width, unsigned height, const void* texels) {
    if (mError != TE_OK || !mTexture || formatIsCompressed(mFormat) || uint64_t(x) + width > mWidth ||
        uint64_t(y) + height > mHeight || !texels)
        return false;
    mTexture->replaceRegion({x, y, width, height}, 0, texels,
                            size_t(width) * formatGetBitsPerPixel(mFormat) / 8);
    return true;
}

void TextureMT::resize(unsigned width, unsigned height) {
    mTexture.reset();
    createImpl(mFormat, width, height, nullptr, 0);
}

void TextureMT::bind(unsigned stage) {
    MetalView* view = MetalView::get();
    if (!view)
        return;
    view->setStoredCurrentTexture(mTexture);
    if (const auto& encoder = view->storedFrameRenderEncoder())
        encoder->setFragmentTexture(mTexture, stage);
}

void TextureMT::unbind(unsigned stage) {
    MetalView* view = MetalView::get();
    if (!view)
        return;
    if (view->storedCurrentTexture() == mTexture)
        view->setStoredCurrentTexture(nullptr);
    if (const auto& encoder = view->storedFrameRenderEncoder())
        encoder->setFragmentTexture(nullptr, stage);
}
