// XML property lists: any text loads to a tree or to null, without reading past
// the given size, and a loaded tree saves and loads back to the same text.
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
    // An exact copy without a terminating zero: the reader must stay inside it.
    const std::vector<uint8_t> input(data, data + size);
    fuzz_support::checkPlistRoundTrip(input.data(), static_cast<unsigned>(input.size()), false);
    return 0;
}
