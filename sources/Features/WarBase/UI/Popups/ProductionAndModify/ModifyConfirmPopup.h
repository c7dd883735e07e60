// The confirmation of an equipment modification: the piece before and after,
// the comparison of its values, the price in emblems and money with the
// player's holdings, and Cancel and Modify. A modification sends event 250
// and opens the result popup at once. Main thread only; the page manager
// owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <cstdint>

namespace war_base::ui {

class ModifyConfirmPopup : public PopupPage {
public:
    static const char* getPageName() { return "ModifyConfirmPopup"; }

    bool _canCreate() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Global_Transition"); }
    using ParamTypes = PageParamTypes<unsigned>;
    // An unsigned uid of a piece the owner has.
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override { return String("background"); }
    uint32_t getEquipUid() const { return mEquipUid; }

protected:
    void _onModify();
    void _showHelp();

private:
    uint32_t mEquipUid = 0;
};

} // namespace war_base::ui
