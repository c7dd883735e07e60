#include "TolmarEngine/native/tools/compression/compression.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/MemoryBuffer.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr unsigned kChunkSize = 65536;
constexpr unsigned kMaxDeflateRatio = 1032;
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kZlibWindowBits = 15;
constexpr char kZvkaTag[4] = {'z', 'v', 'k', 'a'};
constexpr uint32_t kZvkaVersion = 1;
constexpr uint32_t kZvkaCompressionGzip = 1;

uint32_t readLe32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void writeLe32(uint8_t* p, uint32_t v) {
    for (unsigned i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The byte every position of the payload is mixed with: all bytes of the
// position folded together, so the transform needs no key.
uint8_t positionByte(unsigned i) {
    return static_cast<uint8_t>(i ^ (i >> 8) ^ (i >> 16) ^ (i >> 24));
}

uint8_t rotateLeft(uint8_t v, unsigned n) {
    n &= 7;
    return n ? static_cast<uint8_t>((v << n) | (v >> (8 - n))) : v;
}

uint8_t rotateRight(uint8_t v, unsigned n) {
    n &= 7;
    return n ? static_cast<uint8_t>((v >> n) | (v << (8 - n))) : v;
}

} // namespace

namespace compression {

void zvkaScramble(unsigned char* data, unsigned size) {
    for (unsigned i = 0; i < size; ++i)
        data[i] = rotateLeft(static_cast<uint8_t>(data[i] ^ positionByte(i)), i);
}

void zvkaUnscramble(unsigned char* data, unsigned size) {
    for (unsigned i = 0; i < size; ++i)
        data[i] = static_cast<uint8_t>(rotateRight(data[i], i) ^ positionByte(i));
}

} // namespace compression

void* zip_compress(const void* data, unsigned size, unsigned* sizeOut, bool gzip) {
    if (!data || !size)
        return nullptr;

    z_stream stream{};
    const int init = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED,
                                  gzip ? kGzipWindowBits : kZlibWindowBits, 8, Z_DEFAULT_STRATEGY);
    if (init != Z_OK) {
        LOG_ERROR("Fail to zip data with size %u, deflateInit error is %d\n", size, init);
        return nullptr;
    }

    MemoryBuffer output(MemoryBuffer::fOwnsBuffer | MemoryBuffer::fAutoGrow);
    const std::unique_ptr<uint8_t[]> chunk(new uint8_t[kChunkSize]);
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    stream.avail_in = size;
    int result;
    do {
        stream.next_out = chunk.get();
        stream.avail_out = kChunkSize;
        result = deflate(&stream, Z_FINISH);
        if (result == Z_STREAM_ERROR || result == Z_DATA_ERROR || result == Z_MEM_ERROR ||
            result == Z_NEED_DICT) {
            LOG_ERROR("Fail to zip data with size %u, deflate error is %d\n", size, result);
            deflateEnd(&stream);
            return nullptr;
        }
        const unsigned produced = kChunkSize - stream.avail_out;
        if (!output.write(chunk.get(), produced)) {
            LOG_ERROR("Fail to write zipped data chunk with size %u\n", produced);
            deflateEnd(&stream);
            return nullptr;
        }
    } while (stream.avail_out == 0);
    deflateEnd(&stream);

    if (result != Z_STREAM_END) {
        LOG_ERROR("Fail to zip data with size %u, deflate error is %d\n", size, result);
        return nullptr;
    }
    unsigned produced = 0;
    void* block = output.release(&produced);
    if (sizeOut)
        *sizeOut = produced;
    return block;
}

namespace {

// With the size known, the stream inflates straight into the result block.
// Deflate expands at most about 1032 times, so a short stream cannot make a
// large claimed size allocate up front.
void* inflateKnownSize(z_stream& stream, unsigned size, unsigned expected, unsigned* sizeOut) {
    const uint64_t mostPossible = static_cast<uint64_t>(size) * kMaxDeflateRatio + 64;
    const unsigned capacity = static_cast<unsigned>(std::min<uint64_t>(expected, mostPossible));
    auto* block = static_cast<uint8_t*>(tolmar_malloc(capacity));
    if (!block) {
        LOG_ERROR("Fail to write unzipped data chunk with size %u\n", capacity);
        return nullptr;
    }
    stream.next_out = block;
    stream.avail_out = capacity;
    int result;
    do {
        result = inflate(&stream, Z_FINISH);
    } while (result == Z_OK && stream.avail_out != 0 && stream.avail_in != 0);
    if (result != Z_STREAM_END) {
        if (stream.avail_out == 0 && result != Z_DATA_ERROR && result != Z_NEED_DICT && result != Z_MEM_ERROR)
            LOG_ERROR("Fail to unzip data with size %u, output exceeds %u bytes\n", size, expected);
        else
            LOG_ERROR("Fail to unzip data with size %u, inflateInit error is %d\n", size, result);
        tolmar_free(block);
        return nullptr;
    }
    *sizeOut = static_cast<unsigned>(stream.total_out);
    return block;
}

// Without a known size the output grows chunk by chunk up to `limit`.
void* inflateUnknownSize(z_stream& stream, unsigned size, unsigned limit, unsigned* sizeOut) {
    MemoryBuffer output(MemoryBuffer::fOwnsBuffer | MemoryBuffer::fAutoGrow);
    const uint64_t mostPossible = static_cast<uint64_t>(size) * kMaxDeflateRatio + 64;
    const unsigned firstCapacity =
        static_cast<unsigned>(std::min<uint64_t>(size, std::min<uint64_t>(limit, mostPossible)));
    if (!output.allocate(firstCapacity ? firstCapacity : 1)) {
        LOG_ERROR("Fail to write unzipped data chunk with size %u\n", firstCapacity);
        return nullptr;
    }
    const std::unique_ptr<uint8_t[]> chunk(new uint8_t[kChunkSize]);
    uint64_t total = 0;
    int result;
    for (;;) {
        stream.next_out = chunk.get();
        stream.avail_out = kChunkSize;
        result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_DATA_ERROR || result == Z_MEM_ERROR || result == Z_NEED_DICT ||
            result == Z_STREAM_ERROR)
            break;
        const unsigned produced = kChunkSize - stream.avail_out;
        total += produced;
        if (total > limit) {
            LOG_ERROR("Fail to unzip data with size %u, output exceeds %u bytes\n", size, limit);
            return nullptr;
        }
        if (!output.write(chunk.get(), produced)) {
            LOG_ERROR("Fail to write unzipped data chunk with size %u\n", produced);
            return nullptr;
        }
        // A stream that stops before its end (cut short or garbled) makes no
        // more progress: that is a failure, not a shorter result.
        if (result == Z_STREAM_END || (stream.avail_out != 0 && stream.avail_in == 0) ||
            result == Z_BUF_ERROR)
            break;
    }
    if (result != Z_STREAM_END) {
        LOG_ERROR("Fail to unzip data with size %u, inflateInit error is %d\n", size, result);
        return nullptr;
    }
    return output.release(sizeOut);
}

// One inflation of `data`: into a block of the expected size when it is known
// (non-zero), else growing up to `limit`.
void* inflateBlock(const void* data, unsigned size, unsigned expected, unsigned limit, unsigned* sizeOut,
                   bool gzip) {
    if (!data || !size)
        return nullptr;

    z_stream stream{};
    const int init = inflateInit2(&stream, gzip ? kGzipWindowBits : kZlibWindowBits);
    if (init != Z_OK) {
        LOG_ERROR("Fail to unzip data with size %u, inflateInit error is %d\n", size, init);
        return nullptr;
    }
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    stream.avail_in = size;
    unsigned produced = 0;
    void* block = expected ? inflateKnownSize(stream, size, expected, &produced)
                           : inflateUnknownSize(stream, size, limit, &produced);
    inflateEnd(&stream);
    if (block && sizeOut)
        *sizeOut = produced;
    return block;
}

} // namespace

void* zip_decompress(const void* data, unsigned size, unsigned* sizeInOut, bool gzip) {
    const unsigned expected = sizeInOut ? *sizeInOut : 0;
    return inflateBlock(data, size, expected, compression::kMaxUncompressedSize, sizeInOut, gzip);
}

void* zip_decompress_at_most(const void* data, unsigned size, unsigned maxSize, unsigned* sizeOut,
                             bool gzip) {
    return inflateBlock(data, size, 0, std::min(maxSize, compression::kMaxUncompressedSize), sizeOut, gzip);
}

void* zvka_compress(const void* data, unsigned size, unsigned* sizeOut) {
    if (size > compression::kMaxUncompressedSize) {
        LOG_ERROR("Fail to compress ZVKA archive, data size is too big (%u)!\n", size);
        return nullptr;
    }
    unsigned packedSize = 0;
    auto* packed = static_cast<uint8_t*>(zip_compress(data, size, &packedSize, true));
    if (!packed) {
        LOG_ERROR("Fail to compress ZVKA archive, could not compress data!\n");
        return nullptr;
    }
    compression::zvkaScramble(packed, packedSize);

    const uint64_t resultSize = static_cast<uint64_t>(compression::kZvkaHeaderSize) + packedSize;
    auto* result = resultSize <= UINT32_MAX
                       ? static_cast<uint8_t*>(tolmar_malloc(static_cast<unsigned>(resultSize)))
                       : nullptr;
    if (!result) {
        LOG_ERROR("Fail to compress ZVKA archive, couldn not create result buffer with size '%u'!\n",
                  static_cast<unsigned>(resultSize));
        tolmar_free(packed);
        return nullptr;
    }
    std::memcpy(result, kZvkaTag, 4);
    writeLe32(result + 4, kZvkaVersion);
    writeLe32(result + 8, kZvkaCompressionGzip);
    writeLe32(result + 12, size);
    std::memcpy(result + compression::kZvkaHeaderSize, packed, packedSize);
    tolmar_free(packed);
    if (sizeOut)
        *sizeOut = static_cast<unsigned>(resultSize);
    return result;
}

void* zvka_decompress(const void* data, unsigned size, unsigned* sizeOut) {
    const auto* archive = static_cast<const uint8_t*>(data);
    if (!archive || size < compression::kZvkaHeaderSize) {
        LOG_ERROR("Fail to decompress ZVKA archive, data is too small!\n");
        return nullptr;
    }
    if (std::memcmp(archive, kZvkaTag, 4) != 0) {
        LOG_ERROR("Fail to decompress ZVKA archive, header is invalid!\n");
        return nullptr;
    }
    const uint32_t version = readLe32(archive + 4);
    if (version != kZvkaVersion) {
        LOG_ERROR("Fail to decompress ZVKA archive, version is unknown: '%u'!\n", version);
        return nullptr;
    }
    const uint32_t type = readLe32(archive + 8);
    if (type != kZvkaCompressionGzip) {
        LOG_ERROR("Fail to decompress ZVKA archive, compression type is unknown: '%u'!\n", type);
        return nullptr;
    }
    const uint32_t uncompressedSize = readLe32(archive + 12);
    if (uncompressedSize == 0 || uncompressedSize > compression::kMaxUncompressedSize) {
        LOG_ERROR("Fail to decompress ZVKA archive, uncompressed size is invalid (%u)!\n", uncompressedSize);
        return nullptr;
    }

    // Unscramble a copy, so the caller's archive survives a failure unchanged.
    const unsigned payloadSize = size - compression::kZvkaHeaderSize;
    const std::unique_ptr<uint8_t, decltype(&tolmar_free)> payload(
        static_cast<uint8_t*>(tolmar_malloc(payloadSize ? payloadSize : 1)), tolmar_free);
    if (!payload)
        return nullptr;
    std::memcpy(payload.get(), archive + compression::kZvkaHeaderSize, payloadSize);
    compression::zvkaUnscramble(payload.get(), payloadSize);

    unsigned produced = uncompressedSize;
    void* result = zip_decompress(payload.get(), payloadSize, &produced, true);
    if (!result)
        return nullptr;
    if (produced != uncompressedSize) {
        LOG_ERROR("Fail to decompress ZVKA archive, uncompressed size mismatch (%u != %u)!\n", produced,
                  uncompressedSize);
        tolmar_free(result);
        return nullptr;
    }
    if (sizeOut)
        *sizeOut = produced;
    return result;
}
