// Whether a draw of six vertices is a box: two triangles of window positions
// that fill the box the positions span.
#pragma once

#include <algorithm>
#include <bit>

namespace mtl::detail {

// Each triangle takes three of the box's corners (numbered by right, 1, and
// bottom, 2), and the two corners they leave out are opposite.
template <class T>
bool twoTrianglesFillTheirBox(const T (&x)[6], const T (&y)[6]) {
    const T left = *std::min_element(x, x + 6), right = *std::max_element(x, x + 6);
    const T top = *std::min_element(y, y + 6), bottom = *std::max_element(y, y + 6);
    int missing[2];
    for (int t = 0; t < 2; ++t) {
        int corners = 0;
        for (int i = 3 * t; i < 3 * t + 3; ++i) {
            if ((x[i] != left && x[i] != right) || (y[i] != top && y[i] != bottom))
                return false;
            corners |= 1 << ((x[i] == right ? 1 : 0) | (y[i] == bottom ? 2 : 0));
        }
        if (std::popcount(unsigned(corners)) != 3)
            return false;
        missing[t] = std::countr_zero(unsigned(~corners & 15));
    }
    return missing[0] == (missing[1] ^ 3);
}

} // namespace mtl::detail
