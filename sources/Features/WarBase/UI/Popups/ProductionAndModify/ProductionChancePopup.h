// The chances of every equipment tier that an arsenal's level produces, as
// percentages with one decimal, in ascending tier order. Main thread only;
// the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <string>

namespace war_base::ui {

class ProductionChancePopup : public PopupPage {
public:
    static const char* getPageName() { return "ProductionChancePopup"; }

    // A chance in hundredths of a percent as shown: 1234 is "12.3%".
    static std::string chanceText(unsigned int hundredthsOfPercent);

    void _onShow() override;
    using ParamTypes = PageParamTypes<unsigned>;
    // Any unsigned id but one of a building that is not an arsenal.
    bool _validateCreationParam(Params& params) override;

private:
    unsigned int mBuildingId = 0;
};

} // namespace war_base::ui
