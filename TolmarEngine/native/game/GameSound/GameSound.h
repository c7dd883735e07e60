// Stand-in for game sounds: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

class GameSound {
public:
    static void init();
    static void shutdown();
};
