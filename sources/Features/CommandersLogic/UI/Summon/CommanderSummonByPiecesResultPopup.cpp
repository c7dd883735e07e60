#include "sources/Features/CommandersLogic/UI/Summon/CommanderSummonByPiecesResultPopup.h"

#include "sources/Features/CommandersLogic/UI/Summon/SummonUIHelper_Commanders.h"
#include "sources/Tools/UI/InGameNotification.h"

namespace commanders_logic::ui {

bool CommanderSummonByPiecesResultPopup::_validateCreationParam(Params& params) {
    if (!params.holds<std::vector<gameAPI::Commander>>())
        return false;
    mCommanders = params.getValue<std::vector<gameAPI::Commander>>();
    return true;
}

SummonUIHelperBase* CommanderSummonByPiecesResultPopup::_prepareHelper() {
    mHelper = SummonUIHelper_Commanders::getInstance();
    mHelper->setSummonedCommanders(mCommanders);
    return mHelper;
}

void CommanderSummonByPiecesResultPopup::_onResultClosing() {
    InGameNotification::setPaused(InGameNotification::Quest, false);
}

} // namespace commanders_logic::ui
