// The popup that announces a finished tournament's final place, shows the
// place's prizes (the premium ones locked without the pass) and collects
// them; it closes only through its button. Shown with a TournamentType; main
// thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/TournamentsLogic/UI/tournaments_logic_ui_lib.h"

#include <cstdint>

namespace tournaments_logic::ui {

class TournamentsResultPopup : public PopupPage {
public:
    static const char* getPageName() { return "TournamentsResultPopup"; }
    static void registerPopup();

    using ParamTypes = PageParamTypes<lib::TournamentType>;
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    void _onShowAnimFinished() override;
    String _getOpenSound() override { return String("Global_Transition"); }
    String _getBlurElementName() override { return String("background"); }
    void onBackButtonPressed() override {}

private:
    UIElement* _content(bool lost, bool purchased, uint32_t place);
    void _startRays();

    uint32_t mRaysColour = 0;
    lib::TournamentType mType = lib::TournamentType::None;
};

} // namespace tournaments_logic::ui
