#include "sources/CommonApi/Units/units_changed.h"

#include "sources/CommonApi/PlayerInfo/own_profile.h"
#include "sources/Context/game_event_ids.h"

#include <utility>
#include <vector>

namespace units_logic::api {
namespace {

struct Pass {
    int handle;
    UnitsChangedPass run;
};

bool gChanged = false;
int gLastHandle = 0;
std::vector<Pass> gPasses;

void resetInventoryCaches() {
    gameAPI::own_profile::Facts facts;
    if (!gameAPI::own_profile::get(facts))
        return;
    if (facts.units)
        facts.units->resetCaches();
    if (facts.commanders)
        facts.commanders->resetCaches();
}

} // namespace

void markUnitsChanged() {
    gChanged = true;
}

bool areUnitsChanged() {
    return gChanged;
}

void applyUnitsChanges() {
    if (!std::exchange(gChanged, false))
        return;
    // A pass may add or remove passes; run the ones present at the start.
    const std::vector<Pass> passes = gPasses;
    for (const Pass& pass : passes)
        pass.run();
    resetInventoryCaches();
    event::send<game_event::Id::UnitsChanged>();
}

int addUnitsChangedPass(UnitsChangedPass pass) {
    gPasses.push_back({++gLastHandle, std::move(pass)});
    return gLastHandle;
}

void removeUnitsChangedPass(int handle) {
    std::erase_if(gPasses, [handle](const Pass& pass) { return pass.handle == handle; });
}

} // namespace units_logic::api
