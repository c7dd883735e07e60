// A 32-bit value held masked in memory, so a memory editor finds no plain
// number to change; reading gives the plain value back. Any thread; a plain
// value.
#pragma once

#include <bit>
#include <cstdint>

namespace battle::api {

template <class T> class Masked {
    static_assert(sizeof(T) == sizeof(uint32_t), "32-bit values only");

public:
    Masked(T value = T()) { *this = value; }
    Masked& operator=(T value) {
        mBits = std::bit_cast<uint32_t>(value) ^ key();
        return *this;
    }
    operator T() const { return std::bit_cast<T>(mBits ^ key()); }
    Masked& operator+=(T value) { return *this = T(*this) + value; }
    Masked& operator-=(T value) { return *this = T(*this) - value; }
    Masked& operator*=(T value) { return *this = T(*this) * value; }

private:
    // One key per process, taken from where the key lives, so it moves with
    // every start.
    static uint32_t key() {
        static const uint32_t value = 0x9e3779b9u ^ uint32_t(reinterpret_cast<uintptr_t>(&value) >> 4);
        return value;
    }

    uint32_t mBits;
};

} // namespace battle::api
