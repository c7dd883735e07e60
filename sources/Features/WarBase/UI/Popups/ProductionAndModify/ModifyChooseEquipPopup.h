// The choice of a piece to modify: the owner's units that wear a piece of a
// modifiable tier, by unit type through four tabs, best first; a tap on a
// piece hands its uid to the caller's callback and closes. Rows are built once
// per unit and kept across tabs until the popup closes. Main thread only; the
// page manager owns the popup and its rows.
#pragma once

#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonUI/PopupPage.h"

#include <cstdint>
#include <functional>
#include <map>

namespace war_base::ui {

class ModifyChooseEquipPopup : public PopupPage {
public:
    using OnChoose = std::function<void(unsigned int)>;

    static const char* getPageName() { return "ModifyChooseEquipPopup"; }

    void _onClose() override;
    void _onShow() override;
    using ParamTypes = PageParamTypes<OnChoose>;
    // Takes the callback when the parameter holds one; opens without it too.
    bool _validateCreationParam(Params& params) override;

protected:
    // Type Num (3) lists every type.
    void _updateContent(gameAPI::Unit::Type type);
    UIElement* _getItem(uint32_t unitUid);
    UIElement* _createItem(uint32_t unitUid);
    void _onEquipChosen(uint32_t equipUid);

private:
    OnChoose mOnChoose;
    std::map<uint32_t, UIElement*> mItems;
};

} // namespace war_base::ui
