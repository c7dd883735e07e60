// The popup "BattleAurasPopup": for one side of a battle, the auras acting on
// it and its commanders with the bonuses they add up to; a commander card
// opens that commander's info. Main thread only; the page manager owns the
// popup, the popup its copy of the parameter (the commanders are shared).
#pragma once

#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonUI/PopupPage.h"

#include <memory>
#include <vector>

namespace battle::ui {

class BattleAurasPopup : public PopupPage {
public:
    static constexpr const char* kPageName = "BattleAurasPopup";

    struct AuraEntry {
        gameAPI::Unit::AuraType type;
        unsigned level = 0;
    };
    using Auras = SimpleArray<AuraEntry, 32>;
    using Commanders = std::vector<std::shared_ptr<gameAPI::Commander>>;
    struct Info {
        // 0 the player's side, 1 the opponent's; others give empty titles.
        int side = 2;
        Auras auras;
        // In slot order.
        Commanders commanders;
    };

    using ParamTypes = PageParamTypes<Info>;
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;

    // The items of the side, top to bottom, into the scroller.
    void _scrollerContent(UIElement* scroller);

private:
    int mSide = 2;
    Auras mAuras;
    Commanders mCommanders;
};

} // namespace battle::ui
