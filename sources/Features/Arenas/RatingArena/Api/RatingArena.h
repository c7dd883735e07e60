// The least of the rating arena that the campaign tells of a won mission:
// the arena re-checks its unlock. Main thread only; the calls are counted.
#pragma once

#include <cstdint>

namespace rating_arena::api {

class RatingArena {
public:
    // A campaign victory may have met the arena's unlock condition.
    static void checkUnlock();

    struct testing {
        static uint32_t checkUnlockCalls();
        static void reset();
    };
};

} // namespace rating_arena::api
