// The least of the rating arena that the campaign and the alliances' war
// rating need: the arena re-checks its unlock after a campaign victory
// (the calls are counted), and it owns the alliances war rating logic,
// whose list its clear and its load mark not loaded. Main thread only; the
// module owns the arena.
#pragma once

#include "sources/Features/Arenas/RatingArena/Api/Logics/AlliancesWarRatingLogic.h"

#include <cstdint>

namespace rating_arena::api {

class RatingArena {
public:
    // The arena; null before one is made.
    static RatingArena* get();
    // A campaign victory may have met the arena's unlock condition.
    static void checkUnlock();

    void clear() { mAlliancesWarRatingLogic.setNotLoaded(); }
    void load() { mAlliancesWarRatingLogic.setNotLoaded(); }
    AlliancesWarRatingLogic& getAlliancesWarRatingLogic() { return mAlliancesWarRatingLogic; }

    struct testing {
        static uint32_t checkUnlockCalls();
        static void reset();
        static RatingArena* create();
        static void remove();
    };

private:
    AlliancesWarRatingLogic mAlliancesWarRatingLogic;
};

} // namespace rating_arena::api
