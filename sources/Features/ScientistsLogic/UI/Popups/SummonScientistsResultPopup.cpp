#include "sources/Features/ScientistsLogic/UI/Popups/SummonScientistsResultPopup.h"

#include "sources/Features/ScientistsLogic/UI/Popups/SummonUIHelper_Scientists.h"

namespace scientists_logic::ui {
void registerResultPopup() {
    static PopupCreator<SummonScientistsResultPopup> summonScientistsResultPopup(
        SummonScientistsResultPopup::getPageName(), {2, 2});
}

bool SummonScientistsResultPopup::_validateCreationParam(Params& params) {
    if (!params.holds<std::vector<gameAPI::Scientist::Name>>())
        return false;
    mScientistNames = params.getValue<std::vector<gameAPI::Scientist::Name>>();
    return true;
}

SummonUIHelperBase* SummonScientistsResultPopup::_prepareHelper() {
    mHelper = SummonUIHelper_Scientists::getInstance();
    mHelper->setSummonedScientists(mScientistNames);
    return mHelper;
}

} // namespace scientists_logic::ui
