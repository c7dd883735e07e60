// Stand-in for the UI element system: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

class UIElement {
public:
    static void init();
    static void shutdown();
};
