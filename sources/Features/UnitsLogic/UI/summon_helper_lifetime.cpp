#include "sources/Features/UnitsLogic/UI/summon_helper_lifetime.h"

namespace units_logic::ui::summon_helper_lifetime {
namespace {

Destroyer gDestroyer = nullptr;

} // namespace

void setDestroyer(Destroyer destroyer) {
    gDestroyer = destroyer;
}

void destroy() {
    if (gDestroyer)
        gDestroyer();
}

} // namespace units_logic::ui::summon_helper_lifetime
