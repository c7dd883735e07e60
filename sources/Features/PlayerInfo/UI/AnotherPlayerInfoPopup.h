// Another player's read-only profile: the header of the profile record it
// was opened with and its main squad, or, when the record carries a second
// squad, two tabs that switch between the squads. Main thread only; the page
// manager owns the popup, and the popup its copy of the record.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"

#include <cstdint>

namespace player_info::ui {

class AnotherPlayerInfoPopup : public PopupPage {
public:
    enum Tab : uint32_t { MainSquad = 0, FeatureSquad = 1, NoTab = 2 };

    static const char* getPageName() { return "AnotherPlayerInfoPopup"; }

    using ParamTypes = PageParamTypes<lib::ProfileInfo>;
    // A lib::ProfileInfo is shown; anything else shows the own profile.
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;
    void _collectAtlases() override;
    // Rebuilds the header and the cards of `tab`; the shown tab again does nothing.
    void _selectTab(uint32_t tab);

private:
    UIElement* _content() const;

    uint32_t mCurrentTab = NoTab;
    lib::ProfileInfo mInfo;
};

// Registers the player info popups (this one, the avatar chooser, the own
// player's popup, the level-up, the rate-us and the name setter popups);
// later calls do nothing.
void registerPopups();

} // namespace player_info::ui
