// The constants the affectors' curves are computed with: pi cut to five
// decimals, as the animations were tuned with it. Constants only.
#pragma once

namespace affector_math {

inline constexpr float kPi = 3.14159f;
inline constexpr float kTwoPi = 6.28318f;

} // namespace affector_math
