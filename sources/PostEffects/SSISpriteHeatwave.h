// The heatwave sprite program ("sprite_heatwave", time uniform "timeParam"):
// loaded at game start and released at shutdown; no shader-info kind draws
// with it. Main thread only.
#pragma once

class SSISpriteHeatwave {
public:
    // True when loaded, also when it already was.
    static bool init();
    static void shutdown();
};
