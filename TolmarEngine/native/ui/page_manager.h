// The page manager: the one current page and a stack of up to 16 popups over
// it. It makes pages by name, switches the current page at a safe point of
// the frame, updates pages from the top down, routes touches and the back
// action to the topmost page (a gesture's moves and lift only to the page it
// began on) and offers it pending push notifications. Main thread only; the
// manager owns every page it made and deletes them itself.
#pragma once

#include "TolmarEngine/native/ui/Page.h"

namespace page_manager {

constexpr unsigned kMaxPopups = 16;

void init();
void shutdown();

// A new page of that name, neither shown nor initialised; null (logged) when
// no creator has the name. The caller owns it.
Page* createPage(const char* name);
// The switch happens in a later update; a second request replaces the first.
void gotoPage(const char* name, const Page::Params& params = Page::Params());
void showPopup(const char* name, const Page::Params* params = nullptr, bool blocking = false,
               PopupListener* listener = nullptr);
void closePopup(Page* popup);
void closePopups(bool all, bool silent);
void setPopupResult(Page* popup, const Page::Params& result);
bool setPopupListener(Page* popup, PopupListener* listener);
PopupListener* getPopupListener(Page* popup);

Page* getTopPage();
Page* getCurrentPage();
bool isChangingPage();
const char* getPageToGoName();
bool isPopupShown(const Page* popup);
unsigned getPopupsCount();
Page* getPopup(unsigned index, bool fromTop);
Page* findPopup(const char* name);

// While set, touches and the back action are dropped.
void setInputBlocked(bool blocked);
bool isInputBlocked();

void update(float dt);
void _onInputEvent(unsigned short id, void* data);

} // namespace page_manager
