// A bounded heap for FreeType: a library made over it is refused any block
// that would take what it holds past the ceiling, which FreeType returns as an
// out-of-memory error for that font's call, so a hostile font cannot take
// more. Any thread; the heap must outlive the libraries made over it.
#pragma once

#include <cstddef>
#include <memory>

struct FT_LibraryRec_;

namespace freetype_heap {

// What one FreeType library may hold unless its owner sets another ceiling.
inline constexpr size_t kDefaultCeiling = 32u << 20;

class Heap {
public:
    // Asked at each allocation, so a changed ceiling holds from the next block.
    using Ceiling = size_t (*)();

    explicit Heap(Ceiling ceiling);
    ~Heap();
    Heap(const Heap&) = delete;
    Heap& operator=(const Heap&) = delete;

    // A FreeType library over this heap with the default modules and
    // properties; null when FreeType cannot make one. The caller frees it with
    // FT_Done_Library.
    FT_LibraryRec_* newLibrary();
    // Bytes the libraries over this heap hold now.
    size_t bytesInUse() const;

    struct Record;

private:
    std::unique_ptr<Record> mRecord;
};

} // namespace freetype_heap
