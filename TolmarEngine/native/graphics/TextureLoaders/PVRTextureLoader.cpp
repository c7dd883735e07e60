#include "TolmarEngine/native/graphics/TextureLoaders/PVRTextureLoader.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned kMinFileSize = 56;
constexpr uint32_t kVersion3Tag = 0x03525650; // "PVR" 3
constexpr uint32_t kVersion2Tag = 0x21525650; // "PVR!"
constexpr uint64_t kHeaderSize = 52;

// Version 3 pixel formats.
constexpr uint64_t kV3PVRTC2 = 1;
constexpr uint64_t kV3PVRTC4 = 3;
constexpr uint64_t kV3ETC1 = 6;
constexpr uint64_t kV3ETC2RGBA = 23;
// Channel letters and bit counts of the uncompressed 4444 layouts.
constexpr uint64_t kV3RGBA4444 = 0x0404040461626772ull; // 'r','g','b','a' / 4,4,4,4
constexpr uint64_t kV3BGRA4444 = 0x0404040467726162ull; // 'b','a','r','g' / 4,4,4,4

// Version 2 pixel types (low byte of the flags).
constexpr uint8_t kV2RGBA4444 = 0x10;
constexpr uint8_t kV2PVRTC2 = 0x18;
constexpr uint8_t kV2PVRTC4 = 0x19;
constexpr uint8_t kV2ETC = 0x36;

uint32_t read32(const uint8_t* p) {
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}

uint64_t read64(const uint8_t* p) {
    uint64_t v;
    memcpy(&v, p, 8);
    return v;
}

bool isPVRTC(int format) {
    return format == TF_PVRTC2_RGBA || format == TF_PVRTC4_RGBA;
}

// Bytes of level 0, in 64 bits so that no side can wrap it.
uint64_t levelSize(int format, uint64_t width, uint64_t height) {
    switch (format) {
    case TF_RGBA4444:
        return std::max<uint64_t>(width, 2) * std::max<uint64_t>(height, 2) * 2;
    case TF_PVRTC2_RGBA:
        return std::max<uint64_t>(width / 8, 2) * std::max<uint64_t>(height / 4, 2) * 8;
    default:
        return std::max<uint64_t>(width / 4, 2) * std::max<uint64_t>(height / 4, 2) * 8;
    }
}

int checkSides(int format, unsigned width, unsigned height) {
    if (!TextureLoader::getLimits().allowsSides(width, height))
        return TextureLoader::lsInvalidData;
    if (isPVRTC(format) && width != height)
        return TextureLoader::lsNotSquare;
    return TextureLoader::lsOK;
}

} // namespace

int PVRTextureLoader::readVersion3(const uint8_t* data, Header& header) const {
    const uint64_t pixelFormat = read64(data + 8);
    if (pixelFormat == kV3PVRTC2)
        header.format = TF_PVRTC2_RGBA;
    else if (pixelFormat == kV3PVRTC4)
        header.format = TF_PVRTC4_RGBA;
    else if (pixelFormat == kV3RGBA4444 || pixelFormat == kV3BGRA4444)
        header.format = TF_RGBA4444;
    else if (pixelFormat == kV3ETC1) {
        header.format = TF_ETC1;
        return lsUnsupported;
    } else if (pixelFormat == kV3ETC2RGBA) {
        header.format = TF_ETC2_RGBA;
        return lsUnsupported;
    } else {
        return lsInvalidFormat;
    }
    header.height = read32(data + 24);
    header.width = read32(data + 28);
    header.texelsOffset = kHeaderSize + uint64_t(read32(data + 48));
    return checkSides(header.format, header.width, header.height);
}

int PVRTextureLoader::readVersion2(const uint8_t* data, Header& header) const {
    if (read32(data + 44) != kVersion2Tag)
        return lsInvalidData;
    switch (data[16]) {
    case kV2RGBA4444:
        header.format = TF_RGBA4444;
        break;
    case kV2PVRTC2:
        header.format = TF_PVRTC2_RGBA;
        break;
    case kV2PVRTC4:
        header.format = TF_PVRTC4_RGBA;
        break;
    case kV2ETC:
        header.format = TF_ETC1;
        return lsUnsupported;
    default:
        return lsInvalidFormat;
    }
    header.height = read32(data + 4);
    header.width = read32(data + 8);
    header.texelsOffset = kHeaderSize;
    return checkSides(header.format, header.width, header.height);
}

void PVRTextureLoader::decode(void* data, unsigned size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (size < kMinFileSize) {
        tolmar_free(data);
        mStatus = lsInvalidData;
        return;
    }
    Header header;
    const int status =
        read32(bytes) == kVersion3Tag ? readVersion3(bytes, header) : readVersion2(bytes, header);
    mFormat = header.format;
    if (status != lsOK) {
        tolmar_free(data);
        mStatus = status;
        return;
    }
    const uint64_t texelsSize = levelSize(header.format, header.width, header.height);
    if (header.texelsOffset + texelsSize > size) {
        tolmar_free(data);
        mStatus = lsInvalidData;
        return;
    }
    setImage(header.format, header.width, header.height, data, bytes + header.texelsOffset,
             unsigned(texelsSize));
}
