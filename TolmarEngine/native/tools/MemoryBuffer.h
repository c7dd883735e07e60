// A byte buffer with a read/write position: wraps memory of somebody else or owns
// a tolmar_malloc block, grows on writes when asked, and in safe mode fails
// quietly instead of reporting misuse. One thread at a time; `release` hands the
// owned block to the caller, who frees it with tolmar_free.
#pragma once

#include <cstdint>

class MemoryBuffer {
public:
    enum Flags : uint8_t {
        fReadOnly = 1,
        fSafeMode = 4,
        fOwnsBuffer = 8,
        fAutoGrow = 16,
    };
    // Passed as flags to keep the current ones.
    static constexpr uint8_t kKeepFlags = 255;

    MemoryBuffer() = default;
    explicit MemoryBuffer(uint8_t flags) : mFlags(flags) {}
    MemoryBuffer(void* data, unsigned size, uint8_t flags);
    MemoryBuffer(unsigned size, uint8_t flags);
    MemoryBuffer(MemoryBuffer&& other) noexcept;
    MemoryBuffer& operator=(MemoryBuffer&& other) noexcept;
    MemoryBuffer(const MemoryBuffer&) = delete;
    MemoryBuffer& operator=(const MemoryBuffer&) = delete;
    ~MemoryBuffer();

    // Refers to `data` (owned only when the new flags hold fOwnsBuffer).
    bool setBuffer(void* data, unsigned size, uint8_t flags = kKeepFlags);
    // A new owned block of `size` bytes (content undefined).
    bool allocate(unsigned size, uint8_t flags = kKeepFlags);
    // A new owned block holding a copy of the bytes.
    bool copyFrom(const void* data, unsigned length, uint8_t flags = kKeepFlags);
    // Hands out the block with the bytes written so far as its size and leaves
    // the buffer empty; the caller frees an owned block.
    void* release(unsigned* size);

    unsigned getRemainedSize() const;
    bool canRead(unsigned length) const;
    bool peek(void* destination, unsigned length) const;
    bool read(void* destination, unsigned length);
    bool write(const void* source, unsigned length);
    bool setPosition(unsigned position);
    void reset(bool clear = false);
    bool isEnd() const { return mPos == mSize; }

    uint8_t* getData() const { return mBuffer; }
    unsigned getSize() const { return mSize; }
    unsigned getPosition() const { return mPos; }
    uint8_t getFlags() const { return mFlags; }
    bool hasFlag(uint8_t flag) const { return (mFlags & flag) != 0; }

private:
    void freeOwned();
    bool growFor(uint64_t neededEnd);
    bool reallocate(unsigned size);

    uint8_t mFlags = 0;
    uint8_t* mBuffer = nullptr;
    unsigned mSize = 0;
    unsigned mPos = 0;
};
