// The screenshot prop's shared render target and material, set up by the UI
// library's set-up and dropped by its release. Main thread only.
#pragma once

class UIPScreenshot {
public:
    static void init();
    static void release();
};
