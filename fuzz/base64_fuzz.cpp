// Base64: decoding any text stays inside the result buffer, whatever its size,
// and encoding then decoding gives the bytes back.
#include "TolmarEngine/native/tools/encoding/base64.h"
#include "fuzz/fuzz_support.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!size)
        return 0;
    const auto* text = reinterpret_cast<const char*>(data);
    const unsigned length = static_cast<unsigned>(size);
    // Buffers of every interesting size; ASan catches a write past any of them.
    for (unsigned capacity : {1u, length / 4 * 3, length}) {
        if (!capacity)
            continue;
        std::vector<uint8_t> out(capacity);
        fuzz_support::require(base64_decode(text, length, out.data(), capacity) <= capacity);
    }

    std::vector<char> encoded(base64_encoded_len(length));
    fuzz_support::require(
        base64_encode(data, length, encoded.data(), static_cast<unsigned>(encoded.size())) == encoded.size());
    std::vector<uint8_t> decoded(base64_decoded_len(static_cast<unsigned>(encoded.size())));
    const unsigned n = base64_decode(encoded.data(), static_cast<unsigned>(encoded.size()), decoded.data(),
                                     static_cast<unsigned>(decoded.size()));
    fuzz_support::require(n == size && std::memcmp(decoded.data(), data, size) == 0);
    return 0;
}
