#include "sources/Features/Battle/Api/Random.h"

#include "TolmarEngine/native/core/arc4random.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/math/math_common.h"

namespace battle {
namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ull;
// The stream constant of PCG32's reference code (an odd number).
constexpr uint64_t kIncrement = 1442695040888963407ull;

std::optional<uint64_t>& fixedSeed() {
    static std::optional<uint64_t> value;
    return value;
}

} // namespace

Random::Random() {
    const std::optional<uint64_t>& fixed = fixedSeed();
    seed(fixed ? *fixed : (uint64_t(platform::arc4random()) << 32) | platform::arc4random());
}

void Random::setFixedSeed(std::optional<uint64_t> value) {
    fixedSeed() = value;
}

void Random::seed(uint64_t value) {
    mSeed = value;
    mScripted.clear();
    mState = 0;
    next();
    mState += value;
    next();
}

void Random::script(std::initializer_list<uint32_t> values) {
    mScripted.insert(mScripted.end(), values);
}

uint32_t Random::next() {
    if (!mScripted.empty()) {
        const uint32_t value = mScripted.front();
        mScripted.pop_front();
        return value;
    }
    const uint64_t old = mState;
    mState = old * kMultiplier + kIncrement;
    const auto xorShifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    const auto rotation = uint32_t(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

float Random::random() {
    return math::randomFrom(next());
}

float Random::randomFloat(float a, float b) {
    return math::randomFloatFrom(next(), a, b);
}

int Random::randomInt(int min, int max) {
    TOLMAR_ASSERT(max >= min);
    return math::randomIntFrom(next(), min, max);
}

bool Random::randomBool() {
    return math::randomBoolFrom(next());
}

} // namespace battle
