// Confirms handing the own alliance's leadership to one of its vice
// leaders; the confirm button waits for the guard's countdown.
#pragma once

#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/Features/Alliances/UI/GuardedStepPopup.h"

namespace alliances::ui {

class AppointAllianceLeaderPopup : public GuardedStepPopup {
public:
    static constexpr const char* kPageName = "AppointAllianceLeaderPopup";

    static const char* getPageName() { return kPageName; }
    static void registerPopup();

    AppointAllianceLeaderPopup();
    using ParamTypes = PageParamTypes<gameAPI::AlienProfile>;
    // Takes the member's profile when the parameter holds one; a popup
    // without one shows an empty name.
    bool _validateCreationParam(Params& params) override;

private:
    void _createContent(UIElement* paper) override;
    void _onConfirm() override;

    gameAPI::AlienProfile mMember;
};

} // namespace alliances::ui
