// The units' rising logic as far as the units feature drives it: the
// recollection of the auto-rise list, counted. Main thread only; owned by the
// units feature.
#pragma once

#include <cstdint>

namespace units_logic::api {

class UnitRisingLogic {
public:
    // Rebuilds the auto-rise list.
    void collectUnitsForAutoRise() { ++mCollectCount; }
    // How often the list was rebuilt.
    uint32_t getCollectCount() const { return mCollectCount; }

private:
    uint32_t mCollectCount = 0;
};

} // namespace units_logic::api
