// The uid orders a collection's load is measured in: the server sends them
// ascending, but loads must not depend on it. Any thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace bench_support {

enum UidOrder { Shuffled = 0, Ascending = 1, Descending = 2 };

// The uids 1..count in `order`; a shuffle is the same for the same seed.
inline std::vector<uint32_t> uidsIn(UidOrder order, int count, uint32_t seed) {
    std::vector<uint32_t> uids(static_cast<size_t>(count));
    std::iota(uids.begin(), uids.end(), 1u);
    if (order == Descending)
        std::reverse(uids.begin(), uids.end());
    else if (order == Shuffled)
        std::shuffle(uids.begin(), uids.end(), std::mt19937(seed));
    return uids;
}

} // namespace bench_support
