// The commanders a dog-tag summon brought, as the commanders' summon helper's
// face-down cards; once all are turned a tap anywhere closes the popup and
// lets the toasts the summon paused go on. Main thread only; the page manager
// owns the popup, which keeps its own copies of the commanders.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/Features/Summon/UI/SummonCardsResultPopup.h"

#include <vector>

namespace commanders_logic::ui {

class SummonUIHelper_Commanders;

class CommanderSummonByPiecesResultPopup : public SummonCardsResultPopup {
public:
    static constexpr unsigned kCardQueueCapacity = 64;

    static const char* getPageName() { return "CommanderSummonByPiecesResultPopup"; }

    using ParamTypes = PageParamTypes<std::vector<gameAPI::Commander>>;
    // Accepts only a std::vector<gameAPI::Commander>.
    bool _validateCreationParam(Params& params) override;

    const std::vector<gameAPI::Commander>& getCommanders() const { return mCommanders; }

protected:
    SummonUIHelperBase* _prepareHelper() override;
    unsigned _getCardQueueCapacity() const override { return kCardQueueCapacity; }
    void _onResultClosing() override;

private:
    std::vector<gameAPI::Commander> mCommanders;
    SummonUIHelper_Commanders* mHelper = nullptr;
};

} // namespace commanders_logic::ui
