// The checked down-cast: where a base pointer must hold a given subclass (a
// prop of a known type id), a wrong type is a hard check, not a bad read.
// Any thread; returns the same object.
#pragma once

#include "TolmarEngine/native/core/prerequisites.h"

#include <type_traits>

template <class To, class From> To down_cast(From* f) {
    static_assert(std::is_pointer_v<To>, "down_cast casts to a pointer type");
    TOLMAR_ASSERT(f == nullptr || dynamic_cast<To>(f) != nullptr);
    return static_cast<To>(f);
}
