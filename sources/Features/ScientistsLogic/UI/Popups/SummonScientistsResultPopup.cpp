#include "sources/Features/ScientistsLogic/UI/Popups/SummonScientistsResultPopup.h"

#include "sources/Features/ScientistsLogic/UI/Popups/SummonUIHelper_Scientists.h"

namespace scientists_logic::ui {
namespace {

PopupCreator<SummonScientistsResultPopup>
    CreatorSummonScientistsResultPopup(SummonScientistsResultPopup::getPageName(), {2, 2});

} // namespace

void keepResultPopup() {}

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
