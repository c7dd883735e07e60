// Random numbers for game code, drawn from the platform's generator
// (arc4random; nothing to seed). Any thread; tests may replace the source.
#pragma once

#include <cstdint>

namespace math {

// One of the 10,001 values 0, 0.0001, ..., 1.0.
float random();
// a + random() × (b − a), as one fused multiply-add; a reversed range works.
float randomFloat(float a, float b);
// Uniform in [min, max]; max below min is a hard check.
int randomInt(int min, int max);
bool randomBool();

// The same formulas over a 32-bit value drawn elsewhere, for sources of
// their own (a battle's seeded generator).
float randomFrom(uint32_t draw);
float randomFloatFrom(uint32_t draw, float a, float b);
int randomIntFrom(uint32_t draw, int min, int max);
bool randomBoolFrom(uint32_t draw);

// Where the 32-bit random values come from. Null restores the platform's
// generator; tests install a scripted one.
using RandomSource = uint32_t (*)();
void setRandomSource(RandomSource source);

} // namespace math
