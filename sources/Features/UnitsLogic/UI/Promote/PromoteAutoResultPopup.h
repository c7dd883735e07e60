// What an automatic promotion has just done: one row per promoted unit or
// commander with its card before and after. Main thread only; the page
// manager owns the popup, which keeps a copy of the uids.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <cstdint>
#include <vector>

namespace units_logic::ui {

class PromoteAutoResultPopup : public PopupPage {
public:
    static const char* getPageName() { return "PromoteAutoResultPopup"; }

    struct PopupParam {
        // In the order to show.
        std::vector<uint32_t> uids;
        // 0 units, 1 commanders.
        int32_t type = 2;
    };

    void _onShow() override;
    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;

private:
    UIElement* _row(uint32_t uid) const;

    std::vector<uint32_t> mUids;
    int32_t mType = 2;
};

} // namespace units_logic::ui
