#include "sources/Features/UnitsLogic/UI/SummonUIHelper_Units.h"

namespace units_logic::ui {

void SummonUIHelper_Units::destroy() {}

} // namespace units_logic::ui
