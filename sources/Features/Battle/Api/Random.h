// A battle's own source of random numbers: PCG32 (O'Neill's XSH-RR output
// over a 64-bit linear congruential state), so a seeded battle draws the
// same values on every build, with the engine's random formulas over it.
// One battlefield's thread; the battlefield owns it.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>

namespace battle {

class Random {
public:
    // Seeded with the fixed seed when one is set, else from the platform's
    // generator (one draw of 64 bits).
    Random();
    explicit Random(uint64_t value) { seed(value); }

    // The seed of every source made without one from now on; none: each
    // draws its own. Set at start-up on the main thread, before any battle.
    static void setFixedSeed(std::optional<uint64_t> value);

    void seed(uint64_t value);
    // The value of the last seed: what plays the battle again.
    uint64_t getSeed() const { return mSeed; }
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
    uint64_t mSeed = 0;
    std::deque<uint32_t> mScripted;
};

} // namespace battle
