// PNG files as a content pack brings them: any bytes read to texels within
// the loader's limits or fail, and whatever is read uploads to the device.
// A hostile file carries correct checksums, so every complete chunk gets its
// CRC rewritten: mutations reach the chunk readers, not only the CRC check.
#include "fuzz/images/texture_upload.h"

#include <zlib.h>

#include <vector>

namespace {

constexpr size_t kSignatureSize = 8;

std::vector<uint8_t> withChunkCrcs(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    for (size_t pos = kSignatureSize; pos <= file.size() && file.size() - pos >= 12;) {
        const uint32_t length = uint32_t(file[pos]) << 24 | uint32_t(file[pos + 1]) << 16 |
                                uint32_t(file[pos + 2]) << 8 | file[pos + 3];
        if (length > file.size() - pos - 12)
            break;
        const uLong crc = crc32(0, file.data() + pos + 4, uInt(length + 4));
        uint8_t* stored = file.data() + pos + 8 + length;
        for (int i = 0; i < 4; ++i)
            stored[i] = uint8_t(crc >> (24 - 8 * i));
        pos += 12 + size_t(length);
    }
    return file;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    texture_upload::start("png");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> file = withChunkCrcs(data, size);
    texture_upload::run("in.png", file.data(), file.size());
    return 0;
}
