// The base of every screen of the game: page changes, the atlases every page
// keeps loaded, and the fade that runs a callback when the screen is dark.
// Main thread only; the page manager owns the pages.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/ui/Page.h"

#include <functional>
#include <string>
#include <vector>

class BasePage : public Page {
public:
    // Switches the base page to `name` with `param` after a fade of `fadeTime` seconds.
    static void changePage(const String& name, const UniParam<1024u>& param, float fadeTime);

    // The atlas names appended to every page's atlases: once per name, and
    // removed with every occurrence.
    static void addCommonAtlas(const char* name);
    static void removeCommonAtlas(const char* name);

    // Fades the screen out over `fadeTime`, then runs `callback` (and fades
    // back in when asked); false, with nothing recorded, when the page has no
    // fader.
    bool _fadeAndCall(std::function<void()> callback, bool fadeInAfter, bool playHideEffect, float fadeTime);
};
