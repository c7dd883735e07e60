// Shared by the property-list fuzz targets: a tree loaded from fuzz input must
// save and load back to the same bytes in the encoding under test, and what
// reads whole of any input must load and save. Fuzzer
// thread only; everything it allocates is freed before it returns.
#pragma once

#include "TolmarEngine/native/core/plist/plist.h"
#include "fuzz/fuzz_support.h"

#include <cstdint>
#include <cstring>

namespace fuzz_support {

// The same bytes read for what reads whole: undamaged exactly when the whole
// load made a tree, and whatever it kept saves.
inline void checkWhatReads(const uint8_t* input, unsigned size, bool loaded) {
    bool damaged = false;
    plist::Element* kept = plist::loadWhatReads(input, size, damaged);
    require(damaged != loaded || size == 0);
    if (!kept)
        return;
    unsigned keptSize = 0;
    void* saved = plist::saveToMemory(kept, true, &keptSize);
    require(saved != nullptr);
    tolmar_free(saved);
    plist::destroyElement(kept);
}

// Loads `input`; when that makes a tree, saves it, loads the saved bytes and
// saves again, requiring both saves to be the same bytes. Then reads it for
// what reads whole.
inline void checkPlistRoundTrip(const uint8_t* input, unsigned size, bool binary) {
    plist::Element* root = plist::loadFromMemory(input, size);
    checkWhatReads(input, size, root != nullptr);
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
