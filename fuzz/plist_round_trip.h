// Shared by the property-list fuzz targets: a tree loaded from fuzz input must
// save and load back to the same bytes in the encoding under test. Fuzzer
// thread only; everything it allocates is freed before it returns.
#pragma once

#include "TolmarEngine/native/core/plist/plist.h"
#include "fuzz/fuzz_support.h"

#include <cstdint>
#include <cstring>

namespace fuzz_support {

// Loads `input`; when that makes a tree, saves it, loads the saved bytes and
// saves again, requiring both saves to be the same bytes.
inline void checkPlistRoundTrip(const uint8_t* input, unsigned size, bool binary) {
    plist::Element* root = plist::loadFromMemory(input, size);
    if (!root)
        return;
    unsigned firstSize = 0, secondSize = 0;
    void* first = plist::saveToMemory(root, binary, &firstSize);
    plist::destroyElement(root);
    require(first != nullptr);
    plist::Element* again = plist::loadFromMemory(first, firstSize);
    require(again != nullptr);
    void* second = plist::saveToMemory(again, binary, &secondSize);
    require(secondSize == firstSize && std::memcmp(first, second, firstSize) == 0);
    plist::destroyElement(again);
    tolmar_free(first);
    tolmar_free(second);
}

} // namespace fuzz_support
