// ZVKA archives and raw zlib/gzip streams: any bytes inflate to a bounded
// result or fail, and the archive is never changed by reading it.
#include "TolmarEngine/native/tools/compression/compression.h"
#include "fuzz/fuzz_support.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> input(data, data + size);
    unsigned produced = 0;
    if (void* result = zvka_decompress(input.data(), static_cast<unsigned>(input.size()), &produced)) {
        uint32_t expected;
        std::memcpy(&expected, input.data() + 12, 4);
        fuzz_support::require(produced == expected);
        tolmar_free(result);
    }
    fuzz_support::require(size == 0 || std::memcmp(input.data(), data, size) == 0);

    for (bool gzip : {false, true}) {
        unsigned limit = 1u << 20;
        if (void* result = zip_decompress(input.data(), static_cast<unsigned>(input.size()), &limit, gzip)) {
            fuzz_support::require(limit <= (1u << 20));
            tolmar_free(result);
        }
    }
    return 0;
}
