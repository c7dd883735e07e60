// The units the level-up logic would raise now, as the inventory's cards mark
// them, kept while everything the logic reads stays: the units' kinds, tiers
// and levels, the owner's resources, the war base level, the units config, the
// gameplay and the power revision. A list shown again after none of them moved
// is the one a fresh collection would give, at the cost of comparing them.
// Main thread only.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Units/Unit.h"

#include <cstdint>
#include <tuple>
#include <vector>

namespace gameAPI {
class UnitsInventory;
} // namespace gameAPI

namespace units_logic::ui {

class UnitsUpgrades {
public:
    // The list for `units` as they are; collected anew when what it reads
    // moved since the last call.
    const std::vector<uint32_t>& get(gameAPI::UnitsInventory& units);

private:
    struct Inputs {
        // uid, kind, tier and level of each unit, in the inventory's order.
        std::vector<std::tuple<uint32_t, gameAPI::Unit::Name, gameAPI::Unit::Tier, uint32_t>> units;
        gameAPI::Resources resources;
        uint32_t warBaseLevel = 0;
        uint64_t configVersion = 0;
        uint64_t powerRevision = 0;
        int gameplay = 0;

        bool operator==(const Inputs&) const = default;
    };
    static void read(const gameAPI::UnitsInventory& units, Inputs& inputs);

    bool mKept = false;
    Inputs mInputs;
    std::vector<uint32_t> mUids;
};

} // namespace units_logic::ui
