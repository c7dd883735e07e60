// The page and account calls of the toolkit, which lives below the page bases
// and the game account: the page bases install the page calls and the page
// context the account calls at start-up; without them each call does nothing
// and answers false or an empty text. Main thread only.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/uni_param.h"

#include <functional>

class Page;

namespace ui_lib::pages {

struct PageHooks {
    // Opens the popup registered under the name, without a listener.
    std::function<bool(const char* name, const UniParam<1024u>& param)> showPopup;
    std::function<void()> closeAllPopups;
    // Battle pages return to the mode map before a toast's action runs.
    std::function<bool(Page* page)> isBattlePage;
    std::function<void()> updateActivePageQuestsMarkers;
    std::function<void(String& name)> removePageNameSuffix;
    // Switches the base page in the next update, with a fade of that length.
    std::function<void(const String& name, const UniParam<1024u>& param, float fadeTime)> changePage;
};

struct AccountHooks {
    // The sign-in to the platform's account service; the completion hears
    // whether the account changed and whether the player ended signed in.
    std::function<void(std::function<void(bool accountChanged, bool loggedIn)> done)> authorize;
    // The localization key of the platform's account service's name.
    std::function<const char*()> serviceNameKey;
};

void setPageHooks(PageHooks hooks);
void setAccountHooks(AccountHooks hooks);
// Opens the help popup with a title key and a text key.
using HelpHook = std::function<bool(const char* titleKey, const char* textKey)>;
void setHelpHook(HelpHook hook);

bool showPopup(const char* name, const UniParam<1024u>& param);
bool showPopup(const char* name);
bool showHelp(const char* titleKey, const char* textKey);
void closeAllPopups();
bool isBattlePage(Page* page);
void updateActivePageQuestsMarkers();
void removePageNameSuffix(String& name);
void changePage(const String& name, const UniParam<1024u>& param, float fadeTime);
void authorize(std::function<void(bool accountChanged, bool loggedIn)> done);
const char* serviceNameKey();

} // namespace ui_lib::pages
