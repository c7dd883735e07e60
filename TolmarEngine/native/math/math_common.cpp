#include "TolmarEngine/native/math/math_common.h"

#include "TolmarEngine/native/core/arc4random.h"
#include "TolmarEngine/native/core/prerequisites.h"

#include <atomic>
#include <cmath>

namespace math {
namespace {

std::atomic<RandomSource> gSource{platform::arc4random};

uint32_t draw() {
    return gSource.load(std::memory_order_relaxed)();
}

} // namespace

float randomFrom(uint32_t draw) {
    return float(draw % 10001u) * 0.0001f;
}

float randomFloatFrom(uint32_t draw, float a, float b) {
    return std::fmaf(randomFrom(draw), b - a, a);
}

int randomIntFrom(uint32_t draw, int min, int max) {
    TOLMAR_ASSERT(max >= min);
    // All in 32-bit unsigned arithmetic: the full int range wraps to 0 and
    // then any draw is fine.
    const uint32_t span = uint32_t(max) - uint32_t(min) + 1u;
    return int(uint32_t(min) + (span ? draw % span : draw));
}

bool randomBoolFrom(uint32_t draw) {
    return (draw & 1u) != 0;
}

float random() {
    return randomFrom(draw());
}

float randomFloat(float a, float b) {
    return randomFloatFrom(draw(), a, b);
}

int randomInt(int min, int max) {
    TOLMAR_ASSERT(max >= min);
    return randomIntFrom(draw(), min, max);
}

bool randomBool() {
    return randomBoolFrom(draw());
}

void setRandomSource(RandomSource source) {
    gSource.store(source ? source : platform::arc4random);
}

} // namespace math
