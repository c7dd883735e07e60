// The least of the rating arena's main popup that other screens ask: the way
// into it with its parameter (least neighbour: records the values). Main
// thread only.
#pragma once

#include <vector>

namespace rating_arena::ui {

class RatingArenaMainPopup {
public:
    static constexpr const char* kPageName = "RatingArenaMainPopup";

    // Opens the popup with `value` as its parameter, through a context
    // refresh to the mode map when the feature is out of date.
    static void open(int value);

    struct testing {
        static const std::vector<int>& openedWith();
        static void reset();
    };
};

} // namespace rating_arena::ui
