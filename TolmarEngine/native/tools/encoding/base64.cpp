#include "TolmarEngine/native/tools/encoding/base64.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <array>
#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kInvalid = 0xFF;

constexpr std::array<uint8_t, 256> makeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& v : table)
        v = kInvalid;
    for (uint8_t i = 0; i < 64; ++i)
        table[static_cast<uint8_t>(kAlphabet[i])] = i;
    return table;
}
constexpr std::array<uint8_t, 256> kDecode = makeDecodeTable();

} // namespace

unsigned base64_encoded_len(unsigned dataSize) {
    return static_cast<unsigned>((dataSize + 2ull) / 3 * 4);
}

unsigned base64_decoded_len(unsigned base64len) {
    if (!TOLMAR_SOFT_ASSERT(!(base64len % 4)))
        return 0;
    return base64len / 4 * 3;
}

unsigned base64_encode(const void* data, unsigned dataSize, char* resBuffer, unsigned resBufferSize) {
    if (!TOLMAR_SOFT_ASSERT(data && dataSize && resBuffer && resBufferSize >= base64_encoded_len(dataSize)))
        return 0;
    const auto* in = static_cast<const uint8_t*>(data);
    char* out = resBuffer;
    unsigned i = 0;
    for (; i + 3 <= dataSize; i += 3) {
        const uint32_t v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        *out++ = kAlphabet[(v >> 18) & 63];
        *out++ = kAlphabet[(v >> 12) & 63];
        *out++ = kAlphabet[(v >> 6) & 63];
        *out++ = kAlphabet[v & 63];
    }
    if (const unsigned rest = dataSize - i) {
        const uint32_t v = (in[i] << 16) | (rest == 2 ? in[i + 1] << 8 : 0);
        *out++ = kAlphabet[(v >> 18) & 63];
        *out++ = kAlphabet[(v >> 12) & 63];
        *out++ = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        *out++ = '=';
    }
    return static_cast<unsigned>(out - resBuffer);
}

unsigned base64_decode(const char* data, unsigned dataSize, void* resBuffer, unsigned resBufferSize) {
    // A length that is not a multiple of 4 is reported by base64_decoded_len and
    // decoding goes on; the bound below keeps the output inside the buffer.
    if (!TOLMAR_SOFT_ASSERT(data && dataSize && resBuffer && resBufferSize >= base64_decoded_len(dataSize)))
        return 0;

    auto* out = static_cast<uint8_t*>(resBuffer);
    unsigned written = 0;
    uint32_t group = 0;
    unsigned groupLen = 0;
    auto emit = [&](uint8_t byte) {
        if (written >= resBufferSize)
            return false;
        out[written++] = byte;
        return true;
    };
    for (unsigned i = 0; i < dataSize; ++i) {
        const uint8_t v = kDecode[static_cast<uint8_t>(data[i])];
        if (v == kInvalid)
            break;
        group = (group << 6) | v;
        if (++groupLen == 4) {
            if (!emit(static_cast<uint8_t>(group >> 16)) || !emit(static_cast<uint8_t>(group >> 8)) ||
                !emit(static_cast<uint8_t>(group))) {
                TOLMAR_SOFT_ASSERT(!"base64 output does not fit its buffer");
                return written;
            }
            group = 0;
            groupLen = 0;
        }
    }
    // A final group of 2 or 3 characters carries 1 or 2 bytes.
    bool fits = true;
    if (groupLen == 2) {
        fits = emit(static_cast<uint8_t>(group >> 4));
    } else if (groupLen == 3) {
        fits = emit(static_cast<uint8_t>(group >> 10)) && emit(static_cast<uint8_t>(group >> 2));
    }
    if (!fits)
        TOLMAR_SOFT_ASSERT(!"base64 output does not fit its buffer");
    return written;
}
