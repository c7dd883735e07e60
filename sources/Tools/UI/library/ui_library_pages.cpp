#include "sources/Tools/UI/library/ui_library_pages.h"

namespace ui_lib::pages {
namespace ui_library_pages_state {
PageHooks gPageHooks;
AccountHooks gAccountHooks;
HelpHook gHelpHook;
} // namespace ui_library_pages_state

using ui_library_pages_state::gAccountHooks;
using ui_library_pages_state::gHelpHook;
using ui_library_pages_state::gPageHooks;

void setPageHooks(PageHooks hooks) {
    gPageHooks = std::move(hooks);
}

void setAccountHooks(AccountHooks hooks) {
    gAccountHooks = std::move(hooks);
}

bool showPopup(const char* name, const UniParam<1024u>& param) {
    return gPageHooks.showPopup && gPageHooks.showPopup(name, param);
}

bool showPopup(const char* name) {
    return showPopup(name, UniParam<1024u>());
}

void setHelpHook(HelpHook hook) {
    gHelpHook = std::move(hook);
}

bool showHelp(const char* titleKey, const char* textKey) {
    return gHelpHook && gHelpHook(titleKey, textKey);
}

void closeAllPopups() {
    if (gPageHooks.closeAllPopups)
        gPageHooks.closeAllPopups();
}

bool isBattlePage(Page* page) {
    return page && gPageHooks.isBattlePage && gPageHooks.isBattlePage(page);
}

void updateActivePageQuestsMarkers() {
    if (gPageHooks.updateActivePageQuestsMarkers)
        gPageHooks.updateActivePageQuestsMarkers();
}

void removePageNameSuffix(String& name) {
    if (gPageHooks.removePageNameSuffix)
        gPageHooks.removePageNameSuffix(name);
}

void changePage(const String& name, const UniParam<1024u>& param, float fadeTime) {
    if (gPageHooks.changePage)
        gPageHooks.changePage(name, param, fadeTime);
}

void authorize(std::function<void(bool accountChanged, bool loggedIn)> done) {
    if (gAccountHooks.authorize)
        gAccountHooks.authorize(std::move(done));
}

const char* serviceNameKey() {
    const char* key = gAccountHooks.serviceNameKey ? gAccountHooks.serviceNameKey() : nullptr;
    return key ? key : "";
}

} // namespace ui_lib::pages
