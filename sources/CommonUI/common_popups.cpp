#include "sources/CommonUI/common_popups.h"

#include "sources/CommonUI/HelpPopup.h"
#include "sources/CommonUI/LanguagesPopup.h"
#include "sources/CommonUI/YesNoDialog.h"

namespace common_ui {

void registerPopups() {
    static PopupCreator<HelpPopup> help(HelpPopup::getPageName(), {0, 0});
    static PopupCreator<LanguagesPopup> languages(LanguagesPopup::getPageName());
    static PopupCreator<YesNoDialog> yesNo(YesNoDialog::getPageName(), {0, 0});
    static PopupCreator<ForceYesNoDialog> forceYesNo(ForceYesNoDialog::getPageName(), {0, 0});
}

} // namespace common_ui
