// A fixed-capacity array stored inline: the engine's bookkeeping lists
// (registries, listener lists, stacks). No heap use; overflow and bad indices
// are hard checks. One thread at a time; the array owns its elements.
#pragma once

#include "TolmarEngine/native/core/prerequisites.h"

#include <type_traits>
#include <utility>

template <class T, unsigned N> class SimpleArray {
public:
    bool canAdd() const { return mNumElems < N; }
    bool empty() const { return mNumElems == 0; }
    unsigned size() const { return mNumElems; }
    static constexpr unsigned capacity() { return N; }

    T* begin() { return mElems; }
    T* end() { return mElems + mNumElems; }
    const T* begin() const { return mElems; }
    const T* end() const { return mElems + mNumElems; }

    void clear() {
        if constexpr (std::is_trivially_destructible_v<T>)
            mNumElems = 0;
        while (mNumElems > 0)
            _release(--mNumElems);
    }

    void add(const T& value) {
        TOLMAR_ASSERT(canAdd());
        mElems[mNumElems++] = value;
    }

    // Grows by one and gives the new last element for the caller to fill.
    T& pushBack() {
        TOLMAR_ASSERT(canAdd());
        return mElems[mNumElems++];
    }

    // `value` is taken by copy, so it may be an element of this array.
    void insert(T* where, T value) {
        TOLMAR_ASSERT(canAdd() && where >= begin() && where <= end());
        for (T* p = end(); p > where; --p)
            *p = std::move(*(p - 1));
        *where = std::move(value);
        ++mNumElems;
    }

    // The index of the first element equal to `value`; -1 when none is.
    int find(const T& value) const {
        for (unsigned i = 0; i < mNumElems; ++i) {
            if (mElems[i] == value)
                return int(i);
        }
        return -1;
    }

    T& operator[](unsigned index) {
        TOLMAR_ASSERT(index < mNumElems);
        return mElems[index];
    }
    const T& operator[](unsigned index) const {
        TOLMAR_ASSERT(index < mNumElems);
        return mElems[index];
    }

    // Without keepOrder the last element takes the freed place.
    void removeAt(unsigned index, bool keepOrder) {
        TOLMAR_ASSERT(index < mNumElems);
        if (keepOrder) {
            for (unsigned i = index + 1; i < mNumElems; ++i)
                mElems[i - 1] = std::move(mElems[i]);
        } else if (index != mNumElems - 1) {
            mElems[index] = std::move(mElems[mNumElems - 1]);
        }
        _release(--mNumElems);
    }

    void popBack() {
        TOLMAR_ASSERT(!empty());
        _release(--mNumElems);
    }

    void popFront() {
        TOLMAR_ASSERT(!empty());
        removeAt(0, true);
    }

    T& back() {
        TOLMAR_ASSERT(!empty());
        return mElems[mNumElems - 1];
    }
    const T& back() const {
        TOLMAR_ASSERT(!empty());
        return mElems[mNumElems - 1];
    }

private:
    // A slot that leaves the array lets go of what it held (a string's buffer,
    // a parameter's value) at once rather than when overwritten.
    void _release(unsigned slot) {
        if constexpr (!std::is_trivially_destructible_v<T>)
            mElems[slot] = T();
    }

    T mElems[N] = {};
    unsigned mNumElems = 0;
};
