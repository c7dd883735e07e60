#include "sources/Features/TournamentsLogic/UI/tournaments_logic_ui_lib.h"

namespace tournaments_logic::ui::lib {

void queueRunningStringMessages() {}

} // namespace tournaments_logic::ui::lib
