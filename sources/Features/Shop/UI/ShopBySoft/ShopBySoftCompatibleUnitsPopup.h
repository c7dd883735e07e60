// "ShopBySoftCompatibleUnitsPopup": the player's units that an equipment
// offered in the soft shop would improve, strongest first, as small cards in
// a scroller. Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonUI/PopupPage.h"

#include <memory>
#include <vector>

namespace shop::ui {

class ShopBySoftCompatibleUnitsPopup : public PopupPage {
public:
    static const char* getPageName() { return "ShopBySoftCompatibleUnitsPopup"; }
    // Registers the popup the first time; later calls do nothing.
    static void registerPage();

    // Higher tier, then higher level, then higher present power, then lower
    // uid first; each unit's power is computed once.
    static void sortUnits(std::vector<std::shared_ptr<gameAPI::Unit>>& units);

    ShopBySoftCompatibleUnitsPopup();
    ~ShopBySoftCompatibleUnitsPopup() override;

    void _onShow() override;
    using ParamTypes = PageParamTypes<gameAPI::Equip::Info>;
    bool _validateCreationParam(Params& params) override;

private:
    gameAPI::Equip::Info mInfo;
};

} // namespace shop::ui
