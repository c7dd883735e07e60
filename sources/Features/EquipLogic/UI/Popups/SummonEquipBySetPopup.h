// What an equipment set or faction equipment set offers, as cards grouped by
// unit type; a tap opens the piece's info popup, plain when looking and in
// its take-from-set mode when opening, and the popup closes once a piece was
// taken. Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Tools/UI/library/ui_library_resources_dialogs.h"

#include <vector>

namespace equip_logic::ui {

class SummonEquipBySetPopup : public PopupPage {
public:
    // The set and whether it is only looked at, as the set's content dialog
    // opens the popup.
    using ShowParam = ui_lib::resources::SetPopupParam;

    static const char* getPageName() { return "SummonEquipBySetPopup"; }

    using ParamTypes = PageParamTypes<ShowParam>;
    // Accepts only a ShowParam.
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;

    // The grade-0 pieces the set offers, in the order shown.
    std::vector<gameAPI::Equip::Info> getOfferedItems() const;
    void _onCardTap(const gameAPI::Equip::Info& item);

private:
    UIElement* _createContent();

    gameAPI::resource::Type mSetType = gameAPI::resource::Type::Num;
    bool mLookOnly = false;
};

} // namespace equip_logic::ui
