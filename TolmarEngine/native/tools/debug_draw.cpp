#include "TolmarEngine/native/tools/debug_draw.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"

namespace debug_draw {
namespace {

constexpr unsigned kVertexBytes = 32;
constexpr unsigned kBufferBytes = 0x20000;

struct DebugDrawState {
    const RenderHooks* hooks = nullptr;
    void* vertices = nullptr;
    unsigned pendingVertices = 0;
    float pointSize = 1.0f;
    bool shaderMade = false;
    bool inPass = false;
};

DebugDrawState gDebugDraw;

void flush() {
    if (!gDebugDraw.inPass || gDebugDraw.pendingVertices == 0)
        return;
    gDebugDraw.hooks->drawLines(gDebugDraw.vertices, gDebugDraw.pendingVertices);
    gDebugDraw.pendingVertices = 0;
}

} // namespace

static_assert(kBufferBytes / kVertexBytes == 4096, "the buffer holds 4,096 vertices");

void setRenderHooks(const RenderHooks* hooks) {
    gDebugDraw.hooks = hooks;
}

bool isOn() {
    return gDebugDraw.vertices != nullptr;
}

void shutdown() {
    tolmar_free(gDebugDraw.vertices);
    gDebugDraw.vertices = nullptr;
    gDebugDraw.pendingVertices = 0;
    gDebugDraw.pointSize = 1.0f;
    gDebugDraw.inPass = false;
    if (gDebugDraw.shaderMade)
        gDebugDraw.hooks->releaseShader();
    gDebugDraw.shaderMade = false;
}

void init() {
    shutdown();
    if (!gDebugDraw.hooks || !gDebugDraw.hooks->hasRender()) {
        LOG_ERROR("Couldn't initialize debugDraw subsytem because Render system not initialized!!!\n");
        return;
    }
    gDebugDraw.shaderMade = gDebugDraw.hooks->createShader();
    if (gDebugDraw.shaderMade)
        gDebugDraw.vertices = tolmar_malloc(kBufferBytes);
}

void draw() {
    if (!isOn() || gDebugDraw.inPass || !gDebugDraw.hooks->hasRender())
        return;
    const RenderHooks& hooks = *gDebugDraw.hooks;
    gDebugDraw.inPass = true;
    hooks.bindShader(gDebugDraw.vertices);
    setPointSize(1.0f);

    hooks.setViewProjection3D();
    event::send<event::Id::DebugDraw3D>();
    flush();

    hooks.setViewProjection2D();
    event::send<event::Id::DebugDraw2D>();
    flush();

    hooks.unbindShader();
    gDebugDraw.inPass = false;
}

void setPointSize(float size) {
    if (!gDebugDraw.inPass || size == gDebugDraw.pointSize)
        return;
    flush();
    gDebugDraw.pointSize = size;
    gDebugDraw.hooks->setPointSize(size);
}

} // namespace debug_draw
