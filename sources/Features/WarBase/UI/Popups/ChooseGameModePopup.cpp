#include "sources/Features/WarBase/UI/Popups/ChooseGameModePopup.h"

namespace war_base::ui {

void ChooseGameModePopup::regPageHook() {}

void ChooseGameModePopup::unregPageHook() {}

} // namespace war_base::ui
