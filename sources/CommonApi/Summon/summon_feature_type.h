// The kinds of summonable goods, one summon screen helper each; pages that
// open the summon popup on a kind's tab hand one of these. Any thread; a
// plain value.
#pragma once

namespace gameAPI {

enum class SummonFeatureType : int {
    Units = 0,
    Equips = 1,
    Medals = 2,
    Amplifiers = 3,
    Commanders = 4,
    Scientists = 5,
    Num = 6,
};

} // namespace gameAPI
