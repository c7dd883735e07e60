#include "TolmarEngine/native/graphics/text/details/FreetypeHeap.h"

#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"

#include <ft2build.h>
#include FT_SYSTEM_H

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

// Each block starts with its size, so frees and growths are counted exactly.
constexpr size_t kHeader = alignof(std::max_align_t);

std::atomic<size_t> gBytes{0};

bool reserve(size_t bytes) {
    const size_t ceiling = textRenderer::limits().freetypeBytes;
    size_t held = gBytes.load(std::memory_order_relaxed);
    do {
        if (bytes > ceiling || held > ceiling - bytes)
            return false;
    } while (!gBytes.compare_exchange_weak(held, held + bytes, std::memory_order_relaxed));
    return true;
}

void release(size_t bytes) {
    gBytes.fetch_sub(bytes, std::memory_order_relaxed);
}

size_t sizeOf(void* block) {
    size_t size;
    std::memcpy(&size, static_cast<char*>(block) - kHeader, sizeof(size));
    return size;
}

void* withHeader(void* raw, size_t size) {
    std::memcpy(raw, &size, sizeof(size));
    return static_cast<char*>(raw) + kHeader;
}

void* allocate(FT_Memory, long size) {
    if (size <= 0 || !reserve(size_t(size)))
        return nullptr;
    void* raw = std::malloc(kHeader + size_t(size));
    if (!raw) {
        release(size_t(size));
        return nullptr;
    }
    return withHeader(raw, size_t(size));
}

void deallocate(FT_Memory, void* block) {
    if (!block)
        return;
    release(sizeOf(block));
    std::free(static_cast<char*>(block) - kHeader);
}

// FreeType keeps the old block when this fails.
void* reallocate(FT_Memory memory, long, long newSize, void* block) {
    if (!block)
        return allocate(memory, newSize);
    const size_t oldSize = sizeOf(block);
    if (newSize <= 0)
        return nullptr;
    const size_t size = size_t(newSize);
    if (size > oldSize && !reserve(size - oldSize))
        return nullptr;
    void* raw = std::realloc(static_cast<char*>(block) - kHeader, kHeader + size);
    if (!raw) {
        if (size > oldSize)
            release(size - oldSize);
        return nullptr;
    }
    if (size < oldSize)
        release(oldSize - size);
    return withHeader(raw, size);
}

FT_MemoryRec_ gMemory{nullptr, allocate, deallocate, reallocate};

} // namespace

namespace freetype_heap {

FT_MemoryRec_* memory() {
    return &gMemory;
}

size_t bytesInUse() {
    return gBytes.load(std::memory_order_relaxed);
}

} // namespace freetype_heap
