// The confirmation of a commander level-up by one level or by as many as the
// player can pay for: the target level, order level, attributes and power
// before and after, and the price. Main thread only; the page manager owns
// the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <cstdint>

namespace commanders_logic::ui {

class CommanderLevelUpPopup : public PopupPage {
public:
    struct PopupParam {
        // 0 one level, 1 as many levels in a row as are affordable.
        int mode = 0;
        unsigned int commanderUID = 0;
    };

    static const char* getPageName() { return "CommanderLevelUpPopup"; }

    void _onShow() override;
    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;

    // The confirm button: levels the commander up by the levels shown, then
    // closes.
    void _levelUp();
    // The levels the popup offers; fixed when it is built.
    uint32_t getLevels() const { return mLevels; }

private:
    uint32_t _computeLevels() const;
    UIElement* _powerRow(uint32_t level, uint32_t tierLevels) const;

    int mMode = 0;
    unsigned int mCommanderUID = 0;
    uint32_t mLevels = 0;
};

// Registers the popup's creator; later calls do nothing.
void registerLevelUpPopup();

} // namespace commanders_logic::ui
