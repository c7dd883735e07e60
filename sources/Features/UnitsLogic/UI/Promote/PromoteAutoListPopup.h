// Every promotion the rising logic can do at once with spare units or
// commanders, one ticked row each; the ticked rows rise together and the
// automatic result popup lists them. Main thread only; the page manager owns
// the popup, which keeps its own copy of the logic's list.
#pragma once

#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommanderRisingLogic.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitRisingLogic.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

#include <cstdint>
#include <vector>

namespace units_logic::ui {

class PromoteAutoListPopup : public PopupPage {
public:
    static const char* getPageName() { return "PromoteAutoListPopup"; }

    void _onShow() override;
    using ParamTypes = PageParamTypes<lib::UCTabTypes>;
    // A lib::UCTabTypes value.
    bool _validateCreationParam(Params& params) override;

    lib::UCTabTypes getType() const { return mType; }
    // In the order they were ticked.
    const std::vector<uint32_t>& getTickedUids() const { return mTickedUids; }

protected:
    // Copies the logic's list, ticks every row and hands the list its rows.
    void _content();
    // A row's frame: the tick box, the empty donor places and the signs.
    UIElement* _item(unsigned int uid, unsigned int donorsCount, gameAPI::Unit::Tier tier);
    void _onPromote();

private:
    UIElement* _row(uint32_t uid, const std::vector<uint32_t>& donors);
    void _toggle(uint32_t uid, UIElement* checkBox);
    static void _showTicked(UIElement* checkBox, bool ticked);
    bool _isTicked(uint32_t uid) const;

    lib::UCTabTypes mType = static_cast<lib::UCTabTypes>(2);
    std::vector<uint32_t> mTickedUids;
    std::vector<api::UnitRisingLogic::AutoRiseInfo> mUnitInfos;
    std::vector<commanders_logic::api::CommanderRisingLogic::RiseInfo> mCommanderInfos;
};

} // namespace units_logic::ui
