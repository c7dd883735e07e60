// The units' reset-and-fire logic, owned by the units feature; its operations
// belong to the resets and firings. Main thread only.
#pragma once

namespace units_logic::api {

class UnitResetAndFireLogic {};

} // namespace units_logic::api
