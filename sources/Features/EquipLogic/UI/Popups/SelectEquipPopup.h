// The popup that chooses the piece a unit wears in one equipment slot: the
// owner's pieces that fit the slot, rebuilt when equipment arrives; a pick
// puts the piece on, plays the equip sounds and closes. Main thread only; the
// page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"

#include <cstdint>

namespace equip_logic::ui {

class SelectEquipPopup : public PopupPage {
public:
    static const char* getPageName() { return "SelectEquipPopup"; }

    ~SelectEquipPopup() override;
    using ParamTypes = PageParamTypes<lib::EquipFilterInfo>;
    // Takes a lib::EquipFilterInfo only.
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;

    // False, the popup left open and silent, when the piece could not be put
    // on or the popup is already closing.
    bool _onSelect(unsigned int equipUid);

private:
    void _createScroller();

    lib::EquipFilterInfo mFilterInfo;
    // A second tap during the hide effect must not equip again.
    bool mClosing = false;
};

} // namespace equip_logic::ui
