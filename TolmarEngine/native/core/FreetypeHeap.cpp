#include "TolmarEngine/native/core/FreetypeHeap.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_SYSTEM_H

#include <atomic>
#include <cstdlib>
#include <cstring>

struct freetype_heap::Heap::Record {
    FT_MemoryRec_ memory;
    Ceiling ceiling;
    std::atomic<size_t> bytes{0};
};

namespace {

using Record = freetype_heap::Heap::Record;

// Each block starts with its size, so frees and growths are counted exactly.
constexpr size_t kHeader = alignof(std::max_align_t);

Record& recordOf(FT_Memory memory) {
    return *static_cast<Record*>(memory->user);
}

bool reserve(Record& record, size_t bytes) {
    const size_t ceiling = record.ceiling();
    size_t held = record.bytes.load(std::memory_order_relaxed);
    do {
        if (bytes > ceiling || held > ceiling - bytes)
            return false;
    } while (!record.bytes.compare_exchange_weak(held, held + bytes, std::memory_order_relaxed));
    return true;
}

void release(Record& record, size_t bytes) {
    record.bytes.fetch_sub(bytes, std::memory_order_relaxed);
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

void* allocate(FT_Memory memory, long size) {
    Record& record = recordOf(memory);
    if (size <= 0 || !reserve(record, size_t(size)))
        return nullptr;
    void* raw = std::malloc(kHeader + size_t(size));
    if (!raw) {
        release(record, size_t(size));
        return nullptr;
    }
    return withHeader(raw, size_t(size));
}

void deallocate(FT_Memory memory, void* block) {
    if (!block)
        return;
    release(recordOf(memory), sizeOf(block));
    std::free(static_cast<char*>(block) - kHeader);
}

// FreeType keeps the old block when this fails.
void* reallocate(FT_Memory memory, long, long newSize, void* block) {
    if (!block)
        return allocate(memory, newSize);
    Record& record = recordOf(memory);
    const size_t oldSize = sizeOf(block);
    if (newSize <= 0)
        return nullptr;
    const size_t size = size_t(newSize);
    if (size > oldSize && !reserve(record, size - oldSize))
        return nullptr;
    void* raw = std::realloc(static_cast<char*>(block) - kHeader, kHeader + size);
    if (!raw) {
        if (size > oldSize)
            release(record, size - oldSize);
        return nullptr;
    }
    if (size < oldSize)
        release(record, oldSize - size);
    return withHeader(raw, size);
}

} // namespace

namespace freetype_heap {

Heap::Heap(Ceiling ceiling) : mRecord(std::make_unique<Record>()) {
    mRecord->memory = {mRecord.get(), allocate, deallocate, reallocate};
    mRecord->ceiling = ceiling;
}

Heap::~Heap() = default;

FT_LibraryRec_* Heap::newLibrary() {
    FT_Library library = nullptr;
    if (FT_New_Library(&mRecord->memory, &library) != 0)
        return nullptr;
    FT_Add_Default_Modules(library);
    FT_Set_Default_Properties(library);
    return library;
}

size_t Heap::bytesInUse() const {
    return mRecord->bytes.load(std::memory_order_relaxed);
}

} // namespace freetype_heap
