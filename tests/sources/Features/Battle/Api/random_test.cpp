// A battle's random source: a seed fixes every draw, seeds differ, and the
// engine's formulas keep their ranges over it.
#include "sources/Features/Battle/Api/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace random_test {

std::vector<uint32_t> draws(battle::Random& random, int count) {
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(random.next());
    return values;
}

TEST(BattleRandom, ASeedFixesTheDrawsAndOtherSeedsDiffer) {
    battle::Random a(7), b(7), c(8);
    const auto fromA = draws(a, 64);
    EXPECT_EQ(fromA, draws(b, 64));
    EXPECT_NE(fromA, draws(c, 64));
    a.seed(7);
    EXPECT_EQ(draws(a, 64), fromA);
    // Unseeded sources start apart.
    battle::Random d, e;
    EXPECT_NE(draws(d, 4), draws(e, 4));
    EXPECT_NE(d.getSeed(), e.getSeed());
}

TEST(BattleRandom, AFixedSeedStartsEveryUnseededSourceAndItsSeedIsKept) {
    battle::Random::setFixedSeed(7);
    battle::Random fixed, again;
    battle::Random::setFixedSeed(std::nullopt);
    battle::Random seeded(7);
    const auto fromSeeded = draws(seeded, 16);
    EXPECT_EQ(draws(fixed, 16), fromSeeded);
    EXPECT_EQ(draws(again, 16), fromSeeded);
    EXPECT_EQ(fixed.getSeed(), 7u);
    fixed.seed(9);
    EXPECT_EQ(fixed.getSeed(), 9u) << "a test's own seed is the one a battle reports";
    battle::Random free;
    EXPECT_NE(draws(free, 16), fromSeeded) << "without it each source draws its own";
}

TEST(BattleRandom, TheFormulasKeepTheirRanges) {
    battle::Random random(1);
    std::set<int> ints;
    bool heads = false, tails = false;
    for (int i = 0; i < 2000; ++i) {
        ints.insert(random.randomInt(-1, 1));
        const float value = random.randomFloat(2, 4);
        EXPECT_GE(value, 2.0f);
        EXPECT_LE(value, 4.0f);
        const float unit = random.random();
        EXPECT_GE(unit, 0.0f);
        EXPECT_LE(unit, 1.0f);
        (random.randomBool() ? heads : tails) = true;
    }
    EXPECT_EQ(ints, (std::set<int>{-1, 0, 1}));
    EXPECT_TRUE(heads && tails);
}

} // namespace random_test
