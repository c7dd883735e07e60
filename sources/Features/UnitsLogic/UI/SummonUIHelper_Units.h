// The units summon UI helper, a singleton the UI library destroys at its
// shut-down. Main thread only.
#pragma once

namespace units_logic::ui {

class SummonUIHelper_Units {
public:
    // Destroys the singleton when it exists and clears it.
    static void destroy();
};

} // namespace units_logic::ui
