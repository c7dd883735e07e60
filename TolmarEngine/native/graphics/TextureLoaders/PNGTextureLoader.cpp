#include "TolmarEngine/native/graphics/TextureLoaders/PNGTextureLoader.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

constexpr unsigned kSignatureSize = 8;
// Length, type and CRC around the data of each chunk.
constexpr size_t kChunkFrameSize = 12;
// Deflate expands at most 1032-fold: a copy of 258 bytes costs two bits.
constexpr uint64_t kMaxInflateRatio = 1032;

// Everything one read touches. It lives in the caller of the function that
// calls setjmp, so its values are well defined after a longjmp.
struct PngRead {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    uint64_t imageDataSize = 0;
    TextureLoader::Limits limits;
    png_structp png = nullptr;
    png_infop info = nullptr;
    uint8_t* texels = nullptr;
    png_bytep* rows = nullptr;
    int status = TextureLoader::lsOK;
    bool overLimit = false;
    int format = TF_NONE;
    unsigned width = 0;
    unsigned height = 0;
    unsigned texelsSize = 0;
};

uint32_t readBigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The bytes of image data (IDAT) in the chunks up to IEND; none when a chunk
// runs past the end of the file, whose declared length libpng would allocate.
std::optional<uint64_t> imageDataSize(const uint8_t* data, size_t size) {
    uint64_t total = 0;
    for (size_t pos = kSignatureSize; size - pos >= kChunkFrameSize;) {
        const uint32_t length = readBigEndian32(data + pos);
        if (length > size - pos - kChunkFrameSize)
            return std::nullopt;
        const uint8_t* type = data + pos + 4;
        if (!memcmp(type, "IEND", 4))
            return total;
        if (!memcmp(type, "IDAT", 4))
            total += length;
        pos += kChunkFrameSize + length;
    }
    return std::nullopt;
}

// libpng's blocks come from the engine's allocator, so its hooks see them.
png_voidp allocatePngBlock(png_structp, png_alloc_size_t size) {
    return size <= UINT32_MAX ? tolmar_malloc(unsigned(size)) : nullptr;
}

void freePngBlock(png_structp, png_voidp block) {
    tolmar_free(block);
}

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* read = static_cast<PngRead*>(png_get_io_ptr(png));
    if (!TOLMAR_SOFT_ASSERT(read->pos + length <= read->size)) {
        read->status = TextureLoader::lsInvalidData;
        png_error(png, "read past the end of the data");
    }
    memcpy(out, read->data + read->pos, length);
    read->pos += length;
}

// libpng's header check warns about each side above the user limits before
// it fails the read.
void noteLimit(png_structp png, png_const_charp message) {
    if (message && strstr(message, "exceeds user limit"))
        static_cast<PngRead*>(png_get_error_ptr(png))->overLimit = true;
}

void onError(png_structp png, png_const_charp message) {
    noteLimit(png, message);
    png_longjmp(png, 1);
}

// Other warnings (unknown chunks, profile notes) leave the image usable.
void onWarning(png_structp png, png_const_charp message) {
    noteLimit(png, message);
}

void setTransforms(png_structp png, png_infop info) {
    const int colourType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (bitDepth < 8)
        png_set_packing(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// The header, the transforms and the texels; libpng's errors come back here.
void readImage(PngRead& r) {
    if (setjmp(png_jmpbuf(r.png))) {
        if (r.overLimit)
            r.status = TextureLoader::lsInvalidData;
        else if (r.status == TextureLoader::lsOK)
            r.status = TextureLoader::lsUnknown;
        return;
    }
    png_set_read_fn(r.png, &r, readFromMemory);
    png_set_sig_bytes(r.png, kSignatureSize);
    png_set_user_limits(r.png, r.limits.maxWidth, r.limits.maxHeight);
    png_set_chunk_malloc_max(r.png, r.limits.maxPngChunkBytes);
    png_set_chunk_cache_max(r.png, r.limits.maxPngCachedChunks);
    png_read_info(r.png, r.info);
    r.width = png_get_image_width(r.png, r.info);
    r.height = png_get_image_height(r.png, r.info);
    if (!r.limits.allowsSides(r.width, r.height)) {
        r.status = TextureLoader::lsInvalidData;
        return;
    }
    // The texels are allocated only for pixels the image data can hold.
    const uint64_t pixelBits =
        uint64_t(r.width) * r.height * png_get_bit_depth(r.png, r.info) * png_get_channels(r.png, r.info);
    if (pixelBits / 8 > r.imageDataSize * kMaxInflateRatio) {
        LOG_ERROR("PNG image data of %llu bytes is too short for %u x %u pixels!\n",
                  static_cast<unsigned long long>(r.imageDataSize), r.width, r.height);
        r.status = TextureLoader::lsInvalidData;
        return;
    }
    setTransforms(r.png, r.info);

    const int colourType = png_get_color_type(r.png, r.info);
    unsigned bytesPerPixel;
    if (colourType == PNG_COLOR_TYPE_RGB) {
        r.format = TF_RGB888;
        bytesPerPixel = 3;
    } else if (colourType == PNG_COLOR_TYPE_RGB_ALPHA) {
        r.format = TF_RGBA8888;
        bytesPerPixel = 4;
    } else {
        r.status = TextureLoader::lsInvalidFormat;
        return;
    }
    const uint64_t rowBytes = uint64_t(r.width) * bytesPerPixel;
    const uint64_t size = rowBytes * r.height;
    if (size > UINT32_MAX) {
        r.status = TextureLoader::lsNotEnoughMemory;
        return;
    }
    r.texels = static_cast<uint8_t*>(tolmar_malloc(unsigned(size)));
    r.rows = static_cast<png_bytep*>(tolmar_malloc(unsigned(sizeof(png_bytep) * r.height)));
    if (!r.texels || !r.rows) {
        r.status = TextureLoader::lsNotEnoughMemory;
        return;
    }
    for (unsigned y = 0; y < r.height; ++y)
        r.rows[y] = r.texels + y * rowBytes;
    r.texelsSize = unsigned(size);
    png_read_image(r.png, r.rows);
    png_read_end(r.png, nullptr);
}

} // namespace

void PNGTextureLoader::decode(void* data, unsigned size) {
    readPNGData(static_cast<const uint8_t*>(data), size);
    tolmar_free(data);
}

void PNGTextureLoader::readPNGData(const uint8_t* data, unsigned size) {
    if (size < kSignatureSize) {
        LOG_ERROR("Invalid PNG file header!\n");
        mStatus = lsInvalidData;
        return;
    }
    if (png_sig_cmp(data, 0, kSignatureSize) != 0) {
        LOG_ERROR("Invalid PNG file signature!\n");
        mStatus = lsInvalidData;
        return;
    }
    const std::optional<uint64_t> dataSize = imageDataSize(data, size);
    if (!dataSize) {
        LOG_ERROR("PNG chunk runs past the end of the file!\n");
        mStatus = lsInvalidData;
        return;
    }
    PngRead r;
    r.data = data;
    r.size = size;
    r.pos = kSignatureSize;
    r.imageDataSize = *dataSize;
    r.limits = getLimits();
    r.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &r, onError, onWarning, nullptr, allocatePngBlock,
                                     freePngBlock);
    if (!r.png) {
        mStatus = lsInvalidData;
        return;
    }
    r.info = png_create_info_struct(r.png);
    if (!r.info) {
        png_destroy_read_struct(&r.png, nullptr, nullptr);
        mStatus = lsNotEnoughMemory;
        return;
    }
    readImage(r);
    png_destroy_read_struct(&r.png, &r.info, nullptr);
    tolmar_free(r.rows);
    if (r.status != lsOK) {
        tolmar_free(r.texels);
        mStatus = r.status;
        return;
    }
    setImage(r.format, r.width, r.height, r.texels, r.texels, r.texelsSize);
}
