// The result of a summon by dog tags: the units summon helper's cards, opened
// one by one or all at once; once every card is open a tap anywhere closes
// the popup and lets the toasts the summon paused go on. Main thread only;
// the page manager owns the popup, which keeps its own copies of the units.
#pragma once

#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Summon/UI/SummonUIHelperBase.h"

#include <vector>

namespace units_logic::ui {

class SummonUIHelper_Units;

class SummonByPiecesResultPopup : public PopupPage, public SummonUIHelperBase::Listener {
public:
    static const char* getPageName() { return "SummonByPiecesResultPopup"; }

    void _onClose() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    using ParamTypes = PageParamTypes<std::vector<gameAPI::Unit>>;
    bool _validateCreationParam(Params& params) override;

    // ---- The helpers' listener
    UIElement* getRootElement() override { return getRoot(); }
    void onSummonButton() override {}
    void refresh() override {}
    void closeResult() override {}
    // Sets or clears the page's input block, uncounted.
    void lockInput(bool lock) override { setInputBlocked(lock); }
    void onAllCardsOpened() override { _showResultAnim(); }
    void onCardAnimStarted() override {}
    void onCardAnimFinished() override {}

    const std::vector<gameAPI::Unit>& getUnits() const { return mUnits; }

private:
    void _createContent();
    void _showResultAnim();
    void _onTapAnywhere();

    std::vector<gameAPI::Unit> mUnits;
    SummonUIHelper_Units* mHelper = nullptr;
    bool mUsesCardQueue = false;
};

} // namespace units_logic::ui
