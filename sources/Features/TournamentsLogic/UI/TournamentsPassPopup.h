// The popup that sells a tournament's pass: the two premium prizes it would
// give (place 1's while the common prize is open, the own place's once it is
// taken), four lines of explanation and the buy button with the store's
// price. Shown with a TournamentType; main thread only; the page manager owns
// the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/TournamentsLogic/UI/tournaments_logic_ui_lib.h"

namespace tournaments_logic::ui {

class TournamentsPassPopup : public PopupPage {
public:
    static const char* getPageName() { return "TournamentsPassPopup"; }
    static void registerPopup();

    using ParamTypes = PageParamTypes<lib::TournamentType>;
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Global_Transition"); }
    String _getBlurElementName() override { return String("background"); }

private:
    void _content();
    void _onBuyPass();

    lib::TournamentType mType = lib::TournamentType::None;
};

} // namespace tournaments_logic::ui
