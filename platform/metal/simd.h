// Four- and eight-lane vectors for the rasterizer's inner loops (internal),
// as GCC vector types; the eight-lane ones only inside functions built for
// wide registers. Every operation on them is elementwise IEEE arithmetic, so
// results are the same as one lane at a time, whatever the instruction set.
// Plain values; any thread.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

// Sampling loops whose indices are in range by construction (the address
// modes' wrap arithmetic, tested on its own) are left out of the sanitizers'
// instrumentation, so that they vectorize in sanitized builds too; what calls
// them stays checked.
#if defined(__clang__)
#define MTL_UNINSTRUMENTED_LOOP __attribute__((no_sanitize("address", "undefined", "float-cast-overflow")))
#else
#define MTL_UNINSTRUMENTED_LOOP
#endif

namespace mtl::detail {

using Float4 = float __attribute__((vector_size(16)));
using Int4 = int32_t __attribute__((vector_size(16)));
using Word4 = uint32_t __attribute__((vector_size(16)));
using Float8 = float __attribute__((vector_size(32)));
using Int8 = int32_t __attribute__((vector_size(32)));
using Word8 = uint32_t __attribute__((vector_size(32)));

// The signed integer lanes of as many lanes of floats, width by width: g++
// drops a vector size that depends on a template parameter.
template <class F> struct IntLanes;
template <> struct IntLanes<Float4> { using Type = Int4; };
template <> struct IntLanes<Float8> { using Type = Int8; };

template <class V, class T> V load4(const T* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class V, class T> void store4(T* p, const V& v) {
    std::memcpy(p, &v, sizeof v);
}

// The first `count` (1 to 4) values at p, the other lanes 0: read one by
// one, so that nothing past them is touched, and gathered in a register.
template <class V, class T> V loadFirst4(const T* p, uint32_t count) {
    return V{p[0], count > 1 ? p[1] : T(0), count > 2 ? p[2] : T(0), count > 3 ? p[3] : T(0)};
}

// Lane-wise a where the mask is set, else b.
inline Float4 select(Int4 mask, Float4 a, Float4 b) {
    return std::bit_cast<Float4>((std::bit_cast<Int4>(a) & mask) | (std::bit_cast<Int4>(b) & ~mask));
}

// Clamps to [0, 1], NaN becoming 0, as clampUnit does for one value. The
// SSE forms answer exactly that (a maximum gives its second operand when a
// lane is NaN, a minimum its second unless the first is less), and g++ does
// not make them of the selects itself.
inline Float4 clampUnit4(Float4 c) {
    const Float4 zero = {0, 0, 0, 0}, one = {1, 1, 1, 1};
#if defined(__SSE__)
    return _mm_min_ps(_mm_max_ps(c, zero), one);
#else
    c = select(c > zero, c, zero);
    return select(c < one, c, one);
#endif
}

// Lane i of a varying over a run of `lanes` (a multiple of four): start +
// i × step, as the rasterizer interpolates it.
inline void rampLanes(float start, float step, uint32_t lanes, float* out) {
    const Float4 start4 = {start, start, start, start}, step4 = {step, step, step, step};
    Float4 lane = {0, 1, 2, 3};
    for (uint32_t i = 0; i < lanes; i += 4, lane += Float4{4, 4, 4, 4})
        store4(out + i, start4 + lane * step4);
}

} // namespace mtl::detail
