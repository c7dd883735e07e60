// Stand-in for the JPG loader's start and stop: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

class JPGTextureLoader {
public:
    static void init();
    static void shutdown();
};
