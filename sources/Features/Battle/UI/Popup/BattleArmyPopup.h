// The army popup "BattleArmyPopup": the unit and commander cards of one side
// of the coming battle, each group with its total power, opened with a
// `battle::Team`; a card opens that unit's or commander's details. Main
// thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Battle/Api/BattleTypes.h"

namespace battle::ui {

class BattleArmyPopup : public PopupPage {
public:
    static const char* getPageName() { return "BattleArmyPopup"; }

    void _onShow() override;
    using ParamTypes = PageParamTypes<Team>;
    bool _validateCreationParam(Params& params) override;

    battle::Team getTeam() const { return mTeam; }

private:
    void _createContent(UIElement* parent);

    // No side until a parameter is accepted.
    battle::Team mTeam = battle::Team(2);
};

void registerArmyPopup();

} // namespace battle::ui
