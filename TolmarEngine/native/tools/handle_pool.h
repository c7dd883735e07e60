// Handles for objects that are kept across frames: an index and a generation
// packed in one integer, so a handle outliving its object resolves to null
// rather than to whatever took its place. One thread at a time; the caller
// owns the objects, the pool only maps handles to them.
#pragma once

#include "TolmarEngine/native/core/prerequisites.h"

#include <cstdint>
#include <vector>

// A reference to a T held by a HandlePool. The value 0 is the invalid handle;
// any other value may be stale, so resolve it with the pool before use.
template <typename T> class Handle {
public:
    constexpr Handle() = default;

    // The handle as one integer, e.g. to carry it in an event's parameter.
    constexpr uint64_t value() const { return mValue; }
    static constexpr Handle fromValue(uint64_t value) {
        Handle handle;
        handle.mValue = value;
        return handle;
    }

    friend constexpr bool operator==(Handle, Handle) = default;

private:
    uint64_t mValue = 0;
};

template <typename T> class HandlePool {
public:
    HandlePool() = default;
    HandlePool(const HandlePool&) = delete;
    HandlePool& operator=(const HandlePool&) = delete;

    // A handle no earlier `add` of this pool gave, for `object`, which must
    // not be null.
    Handle<T> add(T* object) {
        TOLMAR_ASSERT(object != nullptr);
        uint32_t index;
        if (!mFreeSlots.empty()) {
            index = mFreeSlots.back();
            mFreeSlots.pop_back();
        } else {
            TOLMAR_ASSERT(mSlots.size() < kMaxSlots);
            index = static_cast<uint32_t>(mSlots.size());
            mSlots.push_back({});
        }
        mSlots[index].object = object;
        return Handle<T>::fromValue(uint64_t(mSlots[index].generation) << 32 | index);
    }

    // The object of a handle that was added and not removed; null otherwise.
    T* get(Handle<T> handle) const {
        const size_t index = liveIndex(handle);
        return index == kNone ? nullptr : mSlots[index].object;
    }

    // Ends the handle: from now on it, and every copy of it, resolves to null.
    // The object is untouched. False for an invalid or stale handle.
    bool remove(Handle<T> handle) {
        const size_t index = liveIndex(handle);
        if (index == kNone)
            return false;
        Slot& slot = mSlots[index];
        slot.object = nullptr;
        // A slot whose generations are used up is never handed out again, so
        // an old handle can never match a new object.
        if (slot.generation == UINT32_MAX)
            return true;
        ++slot.generation;
        mFreeSlots.push_back(static_cast<uint32_t>(index));
        return true;
    }

private:
    struct Slot {
        T* object = nullptr;
        // Never 0, so no live handle has the value 0.
        uint32_t generation = 1;
    };

    static constexpr size_t kMaxSlots = UINT32_MAX;
    static constexpr size_t kNone = SIZE_MAX;

    // The slot index of a live handle, or kNone.
    size_t liveIndex(Handle<T> handle) const {
        const size_t index = handle.value() & UINT32_MAX;
        const uint64_t generation = handle.value() >> 32;
        if (index >= mSlots.size())
            return kNone;
        const Slot& slot = mSlots[index];
        return slot.object && slot.generation == generation ? index : kNone;
    }

    std::vector<Slot> mSlots;
    // Freed indices, the most recently freed handed out first.
    std::vector<uint32_t> mFreeSlots;
};
