#include "sources/Features/PlayerInfo/UI/AnotherPlayerInfoPopup.h"

#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"

namespace player_info::ui {

bool AnotherPlayerInfoPopup::_validateCreationParam(Params& params) {
    return params.holds<lib::ProfileInfo>();
}

void registerAnotherPlayerInfoPopup() {
    static PopupCreator<AnotherPlayerInfoPopup> creator(AnotherPlayerInfoPopup::getPageName(), {},
                                                        PopupParamTypes<lib::ProfileInfo>());
}

} // namespace player_info::ui
