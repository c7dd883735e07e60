// "VYXBattleHint": one of the three explanatory hints the VYX battle page
// shows at the start of early battles, opened by name with the hint index (an
// unsigned int below 3); showing it advances the saved hint counter. Main
// thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

namespace battle::ui {

class VYXBattleHint : public PopupPage {
public:
    using ParamTypes = PageParamTypes<unsigned>;
    static const char* getPageName() { return "VYXBattleHint"; }

    unsigned getHintIndex() const { return mHintIndex; }

protected:
    void _onShow() override;
    bool _validateCreationParam(Params& params) override;

private:
    unsigned mHintIndex = 1;
};

// Registers the popup's creator; later calls do nothing.
void registerVYXBattleHint();

} // namespace battle::ui
