#include "sources/CommonUI/common_popups.h"

#include "sources/CommonUI/HelpPopup.h"
#include "sources/CommonUI/IRIPopup.h"
#include "sources/CommonUI/InventoryPopup.h"
#include "sources/CommonUI/LanguagesPopup.h"
#include "sources/CommonUI/SetNamePopup.h"
#include "sources/CommonUI/YesNoDialog.h"

namespace common_ui {

void registerPopups() {
    static PopupCreator<HelpPopup> help(HelpPopup::getPageName(), {0, 0});
    static PopupCreator<iri::IRIPopup> iri(iri::IRIPopup::getPageName(), {0, 0});
    static PopupCreator<iri::IRIFullImagePopup> iriFullImage(iri::IRIFullImagePopup::getPageName(), {0, 0});
    static PopupCreator<InventoryPopup> inventory(InventoryPopup::getPageName());
    static PopupCreator<LanguagesPopup> languages(LanguagesPopup::getPageName());
    static PopupCreator<SetNamePopup> setName(SetNamePopup::getPageName());
    static PopupCreator<YesNoDialog> yesNo(YesNoDialog::getPageName(), {0, 0});
    static PopupCreator<ForceYesNoDialog> forceYesNo(ForceYesNoDialog::getPageName(), {0, 0});
}

} // namespace common_ui
