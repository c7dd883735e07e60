// XML property lists: any text loads to a tree or to null, without reading past
// the given size, and a loaded tree saves and loads back to the same text.
#include "TolmarEngine/native/core/plist/plist.h"
#include "fuzz/fuzz_support.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::silenceLogs();
    plist::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact copy without a terminating zero: the reader must stay inside it.
    const std::vector<uint8_t> input(data, data + size);
    plist::Element* root = plist::loadFromMemory(input.data(), static_cast<unsigned>(input.size()));
    if (!root)
        return 0;
    unsigned firstSize = 0, secondSize = 0;
    void* first = plist::saveToMemory(root, false, &firstSize);
    plist::destroyElement(root);
    fuzz_support::require(first != nullptr);
    plist::Element* again = plist::loadFromMemory(first, firstSize);
    fuzz_support::require(again != nullptr);
    void* second = plist::saveToMemory(again, false, &secondSize);
    fuzz_support::require(secondSize == firstSize && std::memcmp(first, second, firstSize) == 0);
    plist::destroyElement(again);
    tolmar_free(first);
    tolmar_free(second);
    return 0;
}
