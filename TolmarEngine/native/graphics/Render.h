// Stand-in for the renderer: the engine starts and stops it, but no instance
// exists yet, so frames draw nothing. Main thread only.
#pragma once

class Render {
public:
    virtual ~Render() = default;
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    virtual void draw() = 0;
    virtual void setScreenSizeCoef(float coef) = 0;
};

namespace render {
bool init(int backendType);
void shutdown();
// Null before init, after shutdown, and while the renderer is a stand-in.
Render* get();
} // namespace render
