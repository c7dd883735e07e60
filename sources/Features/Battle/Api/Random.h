// A battle's own source of random numbers: PCG32 (O'Neill's XSH-RR output
// over a 64-bit linear congruential state), so a seeded battle draws the
// same values on every build, with the engine's random formulas over it.
// One battlefield's thread; the battlefield owns it.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>

namespace battle {

class Random {
public:
    // Seeded from the platform's generator: battles are not reproducible.
    Random();
    explicit Random(uint64_t value) { seed(value); }

    void seed(uint64_t value);
    uint32_t next();
    // The next draws give these values, in order, before the generator
    // goes on: a test's way to script single rolls.
    void script(std::initializer_list<uint32_t> values);

    // math::random, randomFloat, randomInt and randomBool over this source.
    float random();
    float randomFloat(float a, float b);
    int randomInt(int min, int max);
    bool randomBool();

private:
    uint64_t mState = 0;
    std::deque<uint32_t> mScripted;
};

} // namespace battle
