// The celebration of a finished equipment modification: the old card with its
// glows, then the modified card bursting in with rays and a wreath, then the
// panel of its values before and after with OK; a sound by the piece's tier
// plays 0.75 s after opening. Main thread only; the page manager owns the
// popup.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonUI/PopupPage.h"

#include <cstdint>

namespace war_base::ui {

class ModifyResultPopup : public PopupPage {
public:
    static const char* getPageName() { return "ModifyResultPopup"; }

    // The sound event of a tier and the "Global_Item_Rarity" it sets (-1:
    // none).
    struct Sound {
        const char* event;
        int rarity;
    };
    static Sound soundFor(gameAPI::Equip::Tier tier);

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    using ParamTypes = PageParamTypes<unsigned>;
    // An unsigned uid of a piece the owner has.
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override { return String("background"); }

protected:
    void _startResultRays();
    void _playResultSound();

private:
    uint32_t mEquipUid = 0;
    Timer::Owner mUpdateTimer;
};

} // namespace war_base::ui
