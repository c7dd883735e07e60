#include "TolmarEngine/native/graphics/render/debug_draw_render.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Camera.h"
#include "TolmarEngine/native/graphics/render/Mesh.h"
#include "TolmarEngine/native/graphics/render/Shader.h"

#include <glm/gtc/type_ptr.hpp>

namespace render {
namespace {

constexpr int kMetalBackend = 1;
constexpr int kHlslBackend = 2;
// The built-in functions read their parameters from fixed buffer slots.
constexpr int kMetalVPHandle = 2;
constexpr int kMetalPointSizeHandle = 3;

Shader* gDebugShader = nullptr;
int gShaderVPHandle = -1;
int gShaderPointSizeHandle = -1;

Shader* makeShader(const Render& renderer) {
    static const char* const kAttribs[] = {"position", "color"};
    const VertexDecl decl = VertexDecl::make({{VU_POSITION, 4}, {VU_COLOR, 4}});
    if (renderer.backendType() == kMetalBackend)
        return shader::createFromFunctions("debugDraw", "vertexDebugDraw", 0, "fragmentDebugDraw", 0, decl,
                                           kAttribs, 2);
    if (renderer.backendType() == kHlslBackend)
        return shader::createFromFiles("debugDraw", "shaders/hlsl/debugDraw_vs.hlsl",
                                       "shaders/hlsl/debugDraw_ps.hlsl", file::stData, decl, kAttribs, 2);
    return shader::createFromFiles("debugDraw", "shaders/glsl/debugDraw.vs", "shaders/glsl/debugDraw.ps",
                                   file::stData, decl, kAttribs, 2);
}

bool hasRender() {
    return get() != nullptr;
}

void releaseShader() {
    if (gDebugShader)
        gDebugShader->release();
    gDebugShader = nullptr;
    gShaderVPHandle = -1;
    gShaderPointSizeHandle = -1;
}

bool createShader() {
    Render* renderer = get();
    if (!renderer)
        return false;
    gDebugShader = makeShader(*renderer);
    if (!gDebugShader)
        return false;
    if (renderer->backendType() == kMetalBackend) {
        gShaderVPHandle = kMetalVPHandle;
        gShaderPointSizeHandle = kMetalPointSizeHandle;
    } else {
        gShaderVPHandle = gDebugShader->getUniformLocation("vp");
        gShaderPointSizeHandle = gDebugShader->getUniformLocation("pointSize");
        TOLMAR_SOFT_ASSERT(gShaderVPHandle >= 0);
    }
    if (gDebugShader->getState() == SS_OK)
        return true;
    releaseShader();
    return false;
}

void bindShader(const void* vertexBuffer) {
    gDebugShader->bind(vertexBuffer);
}

void unbindShader() {
    gDebugShader->unbind();
}

void setViewProjection(const glm::mat4& viewProjection) {
    gDebugShader->setUniform(gShaderVPHandle, glm::value_ptr(viewProjection), SPT_MAT4, 1, false);
}

void setViewProjection3D() {
    const Camera3D& camera = get()->getCamera3D();
    setViewProjection(camera.getPerspective() * camera.getView());
}

void setViewProjection2D() {
    setViewProjection(get()->getCamera2D().getViewProjection());
}

void setPointSize(float size) {
    gDebugShader->setUniform(gShaderPointSizeHandle, &size, SPT_FLOAT, 1, false);
}

void drawLines(const void* vertices, unsigned vertexCount) {
    mesh::drawVertices(vertices, vertexCount, PK_LINES);
}

constexpr debug_draw::RenderHooks kDebugDrawHooks = {
    hasRender,           createShader,        releaseShader, bindShader, unbindShader,
    setViewProjection3D, setViewProjection2D, setPointSize,  drawLines,
};

} // namespace

const debug_draw::RenderHooks& debugDrawHooks() {
    return kDebugDrawHooks;
}

} // namespace render
