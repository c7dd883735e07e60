// The uniform shuffle of the battle logic: a Mersenne Twister seeded from the
// battle's own random source and a written-out Fisher-Yates, so a seeded
// battle shuffles alike on every standard library. The battle thread; plain
// values.
#pragma once

#include "sources/Features/Battle/Api/Random.h"

#include <random>
#include <utility>
#include <vector>

namespace battle::api {

template <class T> void shuffleWith(battle::Random& random, std::vector<T>& values) {
    std::mt19937 generator(random.next());
    for (size_t i = values.size(); i > 1; --i) {
        const size_t j = size_t(generator() % i);
        std::swap(values[i - 1], values[j]);
    }
}

} // namespace battle::api
