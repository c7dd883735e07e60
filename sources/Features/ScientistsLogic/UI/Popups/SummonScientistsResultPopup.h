// The scientists just opened, as the scientists' summon helper's face-down
// cards; each turned card announces its scientist, and once all are turned a
// tap anywhere closes the popup. Main thread only; the page manager owns the
// popup, which keeps its own copy of the names.
#pragma once

#include "sources/CommonApi/Scientists/Scientist.h"
#include "sources/Features/Summon/UI/SummonCardsResultPopup.h"

#include <vector>

namespace scientists_logic::ui {

class SummonUIHelper_Scientists;

class SummonScientistsResultPopup : public SummonCardsResultPopup {
public:
    static const char* getPageName() { return "SummonScientistsResultPopup"; }

    using ParamTypes = PageParamTypes<std::vector<gameAPI::Scientist::Name>>;
    // Accepts only a std::vector<gameAPI::Scientist::Name>.
    bool _validateCreationParam(Params& params) override;
    String _getOpenSound() override { return String("Open_Recruitment"); }
    String _getBlurElementName() override { return String("journal_bkg"); }

    const std::vector<gameAPI::Scientist::Name>& getScientistNames() const { return mScientistNames; }

protected:
    SummonUIHelperBase* _prepareHelper() override;
    unsigned _getCardQueueCapacity() const override { return SummonUIHelperBase::kCardEffectQueueCapacity; }

private:
    std::vector<gameAPI::Scientist::Name> mScientistNames;
    SummonUIHelper_Scientists* mHelper = nullptr;
};

// Registers the popup's creator; later calls do nothing.
void registerResultPopup();

} // namespace scientists_logic::ui
