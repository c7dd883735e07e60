// FreeType's own heap, bounded by the text renderer's limit: a font whose
// tables, hinting state or rasters would take more is refused memory, which
// FreeType returns as an out-of-memory error for that font's call. Any thread;
// the memory record lives as long as the process.
#pragma once

#include <cstddef>

struct FT_MemoryRec_;

namespace freetype_heap {

// The record to create the FreeType library with.
FT_MemoryRec_* memory();
// Bytes FreeType holds now.
size_t bytesInUse();

} // namespace freetype_heap
