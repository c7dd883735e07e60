// A typed parameter block of fixed size: one value of any type that fits in N
// bytes, stored in place with its type id (pages' and popups' parameters and
// results, effect parameters). Reading it as another type is a hard check.
// One thread at a time; the block owns its value, and copies copy the value.
#pragma once

#include "TolmarEngine/native/core/prerequisites.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

namespace uni_param_detail {

inline unsigned nextTypeId() {
    static std::atomic<unsigned> counter{0};
    return ++counter;
}

} // namespace uni_param_detail

// Each value type gets its id on first use, from one counter starting at 1, so
// ids depend on the order in which types are first used in a run.
template <class T> unsigned uniParamTypeId() {
    static const unsigned id = uni_param_detail::nextTypeId();
    return id;
}

template <unsigned N> class UniParam {
public:
    UniParam() { _zero(); }

    template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, UniParam>) explicit UniParam(const T& value) {
        _storeValue(value);
    }

    UniParam(const UniParam& other) {
        _zero();
        _copyFrom(other);
    }

    UniParam& operator=(const UniParam& other) {
        if (this != &other) {
            clear();
            _copyFrom(other);
        }
        return *this;
    }

    ~UniParam() { clear(); }

    // Destroys the value; the block is empty afterwards.
    void clear() {
        if (mDestroy)
            mDestroy(mStorage);
        _zero();
    }

    bool empty() const { return mTypeId == 0; }
    unsigned getTypeId() const { return mTypeId; }
    unsigned getSize() const { return mSize; }

    template <class T> bool holds() const {
        return mTypeId != 0 && mTypeId == uniParamTypeId<std::remove_cv_t<T>>();
    }

    template <class T> T& getValue() {
        if (!holds<T>())
            TOLMAR_ASSERT(!"Invalid value type!");
        return *std::launder(reinterpret_cast<T*>(mStorage));
    }

    template <class T> const T& getValue() const { return const_cast<UniParam*>(this)->getValue<T>(); }

private:
    using DestroyFn = void (*)(void* storage);
    using CopyFn = void (*)(const UniParam& source, UniParam& target);

    void _zero() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

    template <class T> void _storeValue(const T& value) {
        static_assert(sizeof(T) <= N, "the value does not fit the parameter block");
        static_assert(alignof(T) <= alignof(std::max_align_t), "the value needs a stricter alignment");
        _zero();
        new (mStorage) T(value);
        mSize = sizeof(T);
        mTypeId = uniParamTypeId<T>();
        // Plain bytes (pointers, numbers, plain records) need no callbacks.
        if constexpr (!std::is_trivially_copyable_v<T> || !std::is_trivially_destructible_v<T>) {
            mDestroy = [](void* storage) { std::launder(static_cast<T*>(storage))->~T(); };
            mCopy = [](const UniParam& source, UniParam& target) {
                target._storeValue(*std::launder(reinterpret_cast<const T*>(source.mStorage)));
            };
        }
    }

    void _copyFrom(const UniParam& other) {
        if (other.mCopy) {
            other.mCopy(other, *this);
            return;
        }
        mTypeId = other.mTypeId;
        mSize = other.mSize;
        std::memcpy(mStorage, other.mStorage, other.mSize);
    }

    unsigned mTypeId;
    alignas(std::max_align_t) unsigned char mStorage[N];
    unsigned mSize;
    DestroyFn mDestroy;
    CopyFn mCopy;
};
