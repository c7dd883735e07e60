#include "TolmarEngine/native/math/math_common.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <atomic>
#include <cmath>
#include <cstdlib>

namespace math {
namespace {

uint32_t platformRandom() {
    return arc4random();
}

std::atomic<RandomSource> gSource{platformRandom};

uint32_t draw() {
    return gSource.load(std::memory_order_relaxed)();
}

float unitFromDraw() {
    return float(draw() % 10001u) * 0.0001f;
}

} // namespace

float random() {
    return unitFromDraw();
}

float randomFloat(float a, float b) {
    return std::fmaf(unitFromDraw(), b - a, a);
}

int randomInt(int min, int max) {
    TOLMAR_ASSERT(max >= min);
    // All in 32-bit unsigned arithmetic: the full int range wraps to 0 and
    // then any draw is fine.
    const uint32_t span = uint32_t(max) - uint32_t(min) + 1u;
    const uint32_t r = draw();
    return int(uint32_t(min) + (span ? r % span : r));
}

bool randomBool() {
    return (draw() & 1u) != 0;
}

void setRandomSource(RandomSource source) {
    gSource.store(source ? source : platformRandom);
}

} // namespace math
