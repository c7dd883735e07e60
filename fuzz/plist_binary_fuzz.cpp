// Binary property lists: any bytes after the magic load to a tree or to null,
// and a loaded tree saves and loads back to the same bytes.
#include "TolmarEngine/native/core/plist/plist.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/plist_round_trip.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::silenceLogs();
    plist::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> input(plist::kBinaryMagic, plist::kBinaryMagic + sizeof(plist::kBinaryMagic));
    input.insert(input.end(), data, data + size);
    fuzz_support::checkPlistRoundTrip(input.data(), static_cast<unsigned>(input.size()), true);
    return 0;
}
