// The per-frame debug overlay pass: sets the 3D then the 2D camera, announcing
// each with its event so listeners can queue primitives, and flushes them as
// lines. Main thread only. The renderer is reached through hooks the owning
// layer installs at start-up; the module owns its vertex buffer.
#pragma once

namespace debug_draw {

// What the pass needs of the renderer. Every member is set.
struct RenderHooks {
    bool (*hasRender)();
    // Makes the "debugDraw" shader and finds its uniforms; false when there
    // is no usable shader.
    bool (*createShader)();
    void (*releaseShader)();
    void (*bindShader)(const void* vertexBuffer);
    void (*unbindShader)();
    // Upload the 3D or the 2D camera's view-projection as "vp".
    void (*setViewProjection3D)();
    void (*setViewProjection2D)();
    void (*setPointSize)(float size);
    // 32-byte vertices: position and colour, four floats each.
    void (*drawLines)(const void* vertices, unsigned vertexCount);
};

// Null removes the hooks; the module then stays off.
void setRenderHooks(const RenderHooks* hooks);

void init();
void shutdown();
// The pass inside app::draw, after the frame is drawn and before it ends.
void draw();
// Inside the pass only: a new size flushes the pending vertices first.
void setPointSize(float size);
bool isOn();

} // namespace debug_draw
