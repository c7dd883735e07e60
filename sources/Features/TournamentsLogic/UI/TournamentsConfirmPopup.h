// The popup offered before a finished tournament's prize is taken without the
// pass: the common prize now against what the pass adds, a button that opens
// the result popup and one that buys the pass. Shown with a TournamentType;
// main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/TournamentsLogic/UI/tournaments_logic_ui_lib.h"

namespace tournaments_logic::ui {

class TournamentsConfirmPopup : public PopupPage {
public:
    static const char* getPageName() { return "TournamentsConfirmPopup"; }
    static void registerPopup();

    using ParamTypes = PageParamTypes<lib::TournamentType>;
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;
    void onPopupClosed(const std::string& name, const Params& result) override;

private:
    void _onBuyBonus();

    lib::TournamentType mType = lib::TournamentType::None;
};

} // namespace tournaments_logic::ui
