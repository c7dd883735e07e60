#include "TolmarEngine/native/tools/MemoryBuffer.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <cstdlib>
#include <cstring>
#include <utility>

MemoryBuffer::MemoryBuffer(void* data, unsigned size, uint8_t flags) {
    setBuffer(data, size, flags);
}

MemoryBuffer::MemoryBuffer(unsigned size, uint8_t flags) {
    allocate(size, flags);
}

MemoryBuffer::MemoryBuffer(MemoryBuffer&& other) noexcept
    : mFlags(other.mFlags), mBuffer(other.mBuffer), mSize(other.mSize), mPos(other.mPos) {
    other.mFlags &= static_cast<uint8_t>(~fOwnsBuffer);
    other.mBuffer = nullptr;
    other.mSize = other.mPos = 0;
}

MemoryBuffer& MemoryBuffer::operator=(MemoryBuffer&& other) noexcept {
    if (this != &other) {
        freeOwned();
        mFlags = std::exchange(other.mFlags, static_cast<uint8_t>(other.mFlags & ~fOwnsBuffer));
        mBuffer = std::exchange(other.mBuffer, nullptr);
        mSize = std::exchange(other.mSize, 0);
        mPos = std::exchange(other.mPos, 0);
    }
    return *this;
}

MemoryBuffer::~MemoryBuffer() {
    freeOwned();
}

void MemoryBuffer::freeOwned() {
    if (hasFlag(fOwnsBuffer) && mBuffer)
        tolmar_free(mBuffer);
    mFlags &= static_cast<uint8_t>(~fOwnsBuffer);
    mBuffer = nullptr;
}

bool MemoryBuffer::setBuffer(void* data, unsigned size, uint8_t flags) {
    freeOwned();
    mPos = 0;
    if (flags != kKeepFlags)
        mFlags = flags;
    mBuffer = static_cast<uint8_t*>(data);
    mSize = size;
    TOLMAR_SOFT_ASSERT((mBuffer || mSize == 0) || hasFlag(fSafeMode));
    return data != nullptr;
}

bool MemoryBuffer::allocate(unsigned size, uint8_t flags) {
    freeOwned();
    mSize = mPos = 0;
    if (flags != kKeepFlags)
        mFlags = flags;
    mBuffer = static_cast<uint8_t*>(tolmar_malloc(size));
    if (!mBuffer)
        return false;
    mSize = size;
    mFlags |= fOwnsBuffer;
    return true;
}

bool MemoryBuffer::copyFrom(const void* data, unsigned length, uint8_t flags) {
    freeOwned();
    mSize = mPos = 0;
    if (!data || !length) {
        TOLMAR_SOFT_ASSERT(hasFlag(fSafeMode));
        return false;
    }
    if (!allocate(length, flags))
        return false;
    std::memcpy(mBuffer, data, length);
    return true;
}

void* MemoryBuffer::release(unsigned* size) {
    void* block = mBuffer;
    if (size)
        *size = mPos;
    mFlags &= static_cast<uint8_t>(~fOwnsBuffer);
    mBuffer = nullptr;
    mSize = mPos = 0;
    return block;
}

unsigned MemoryBuffer::getRemainedSize() const {
    if (mSize >= mPos)
        return mSize - mPos;
    TOLMAR_SOFT_ASSERT(mSize >= mPos || hasFlag(fSafeMode));
    return 0;
}

bool MemoryBuffer::canRead(unsigned length) const {
    return mBuffer && static_cast<uint64_t>(mPos) + length <= mSize;
}

bool MemoryBuffer::peek(void* destination, unsigned length) const {
    if (!canRead(length) || (!destination && length)) {
        TOLMAR_SOFT_ASSERT(hasFlag(fSafeMode));
        return false;
    }
    if (length)
        std::memcpy(destination, mBuffer + mPos, length);
    return true;
}

bool MemoryBuffer::read(void* destination, unsigned length) {
    if (!peek(destination, length))
        return false;
    mPos += length;
    return true;
}

bool MemoryBuffer::write(const void* source, unsigned length) {
    if (hasFlag(fReadOnly)) {
        TOLMAR_SOFT_ASSERT(!hasFlag(fReadOnly) || hasFlag(fSafeMode));
        return false;
    }
    const uint64_t newPos = static_cast<uint64_t>(mPos) + length;
    if (hasFlag(fAutoGrow) && newPos > mSize && !growFor(newPos)) {
        TOLMAR_SOFT_ASSERT(hasFlag(fSafeMode));
        return false;
    }
    if (newPos > mSize || !mBuffer || (!source && length)) {
        TOLMAR_SOFT_ASSERT((newPos <= mSize && mBuffer) || hasFlag(fSafeMode));
        return false;
    }
    if (length)
        std::memcpy(mBuffer + mPos, source, length);
    mPos = static_cast<unsigned>(newPos);
    return true;
}

bool MemoryBuffer::setPosition(unsigned pos) {
    if (hasFlag(fAutoGrow) && pos > mSize && !growFor(pos)) {
        TOLMAR_SOFT_ASSERT(hasFlag(fSafeMode));
        return false;
    }
    if (pos > mSize) {
        TOLMAR_SOFT_ASSERT(pos <= mSize || hasFlag(fSafeMode));
        return false;
    }
    mPos = pos;
    return true;
}

void MemoryBuffer::reset(bool clear) {
    mPos = 0;
    if (clear && mBuffer && !hasFlag(fReadOnly))
        std::memset(mBuffer, 0, mSize);
}

bool MemoryBuffer::growFor(uint64_t neededEnd) {
    // Double while that covers the need, else the need plus the current size.
    uint64_t newSize;
    if (mSize == 0)
        newSize = neededEnd + 1024;
    else if (2ull * mSize > neededEnd)
        newSize = 2ull * mSize;
    else
        newSize = neededEnd + mSize;
    if (newSize > UINT32_MAX) {
        if (neededEnd > UINT32_MAX)
            return false;
        newSize = UINT32_MAX;
    }
    return reallocate(static_cast<unsigned>(newSize));
}

bool MemoryBuffer::reallocate(unsigned size) {
    // An owned block (tolmar_malloc's, which tolmar_free frees) grows in place
    // where the allocator can: a large one's pages move instead of being
    // copied and touched anew.
    if (hasFlag(fOwnsBuffer) && mBuffer) {
        auto* grown = static_cast<uint8_t*>(std::realloc(mBuffer, size));
        if (!grown) {
            LOG_ERROR("Fail to allocate memory buffer with size '%d'\n", static_cast<int>(size));
            return false;
        }
        mBuffer = grown;
        mSize = size;
        return true;
    }
    auto* block = static_cast<uint8_t*>(tolmar_malloc(size));
    if (!block) {
        LOG_ERROR("Fail to allocate memory buffer with size '%d'\n", static_cast<int>(size));
        return false;
    }
    if (mBuffer && mSize)
        std::memcpy(block, mBuffer, mSize);
    if (hasFlag(fOwnsBuffer) && mBuffer)
        tolmar_free(mBuffer);
    mBuffer = block;
    mSize = size;
    mFlags |= fOwnsBuffer;
    return true;
}
