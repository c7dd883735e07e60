// A typed parameter block of fixed size: one value of any type that fits in N
// bytes, stored in place with its type id (pages' and popups' parameters and
// results, effect parameters). Reading it as another type is a hard check.
// One thread at a time; the block owns its value, and copies copy the value.
#pragma once

#include "TolmarEngine/native/core/prerequisites.h"

#include <cstddef>
#include <cstring>
#include <mutex>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

namespace uni_param_detail {

// The type as the compiler spells it in this function's signature.
template <class T> std::string_view typeName() {
    const std::string_view signature = __PRETTY_FUNCTION__;
    const size_t start = signature.find("T = ");
    if (start == std::string_view::npos)
        return signature;
    const size_t end = signature.find_first_of("];", start);
    return signature.substr(start + 4, end - start - 4);
}

struct TypeNames {
    std::mutex mutex;
    std::vector<std::string_view> names;
};

inline TypeNames& typeNames() {
    static TypeNames table;
    return table;
}

// The next id, from 1, kept with the type's name.
inline unsigned addType(std::string_view name) {
    TypeNames& table = typeNames();
    const std::lock_guard<std::mutex> lock(table.mutex);
    table.names.push_back(name);
    return unsigned(table.names.size());
}

} // namespace uni_param_detail

// Each value type gets its id on first use, from one counter starting at 1, so
// ids depend on the order in which types are first used in a run.
template <class T> unsigned uniParamTypeId() {
    static const unsigned id = uni_param_detail::addType(uni_param_detail::typeName<T>());
    return id;
}

// The readable name of the type with this id; empty for an id never given.
inline std::string_view uniParamTypeName(unsigned id) {
    uni_param_detail::TypeNames& table = uni_param_detail::typeNames();
    const std::lock_guard<std::mutex> lock(table.mutex);
    return id >= 1 && id <= table.names.size() ? table.names[id - 1] : std::string_view();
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
