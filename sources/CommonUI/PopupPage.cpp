#include "sources/CommonUI/PopupPage.h"

#include "TolmarEngine/native/ui/page_manager.h"

bool PopupPage::show(const char* name, const UniParam<1024u>& param, PopupListener* listener) {
    const unsigned before = page_manager::getPopupsCount();
    page_manager::showPopup(name, &param, false, listener);
    return page_manager::getPopupsCount() > before;
}
