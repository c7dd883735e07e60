// Sprite shader infos: which shader draws a sprite, the uniforms it sets for a
// draw, and whether two sprites may share one batch. Reference counted; each
// kind's `obtain` hands the caller one reference. Main thread only.
#pragma once

#include "TolmarEngine/native/tools/RefCount.h"

#include <glm/mat4x4.hpp>

class Sprite;
class Shader;

enum SpriteShaderInfoType : int {
    SSIT_DEFAULT = 1,
    SSIT_COLOR_MATRIX = 2,
    SSIT_MESH = 3,
    SSIT_BATCHING = 4,
    SSIT_STENCIL = 6,
};

class SpriteShaderInfo : public RefCount {
public:
    // Binds the shader for `vertexSource` and sets the uniforms of one draw;
    // the sprite is given only for mesh sprites.
    virtual void apply(Sprite* sprite, const glm::mat4& projection, const void* vertexSource) = 0;
    virtual bool isCompatible(const SpriteShaderInfo* other) const = 0;
    virtual int getType() const = 0;
};

struct VertexDecl;

namespace ssi_detail {

// The class-wide state of a kind with one shared instance: its shader and the
// instance that obtain hands out.
struct SharedKind {
    Shader* shader = nullptr;
    SpriteShaderInfo* instance = nullptr;

    // Creates the shader from the back end's function names and, when that
    // worked and `makeInstance` is given, the instance; true when initialised.
    bool init(const char* name, const char* vertexFunction, const char* fragmentFunction,
              const VertexDecl& decl, const char* const* attribNames, unsigned numAttribs,
              SpriteShaderInfo* (*makeInstance)());
    void shutdown();
    // One more reference to the instance; null (logged) while not initialised.
    SpriteShaderInfo* obtain();
    // Logs and gives false while not initialised.
    bool checkInitialised() const;
};

// Binds `shader` for `vertexSource` through the renderer; true when it was not
// current before, so its once-per-binding uniforms must be set.
bool bind(Shader* shader, const void* vertexSource);

// The shared step of the plain kinds: binds `shader` through the renderer and,
// when it was not current before, uploads the projection at vertex buffer
// `projectionHandle` and, with `textureHandle` ≥ 0, the texture unit 0.
// Reports "msShader" and does nothing for a null shader.
void bindWithProjection(Shader* msShader, const glm::mat4& projection, const void* vertexSource,
                        int projectionHandle, int textureHandle);

// The shared apply of the mesh kinds: binds `shader` (texture unit 0 when newly
// current) and sets the sprite's model-view-projection at vertex buffer
// `mvpHandle` and its colour at fragment buffer `colorHandle`. The mesh turns
// and scales about the sprite's position. Reports "msShader" and does nothing
// for a null shader.
void applyMesh(Shader* msShader, Sprite* sprite, const glm::mat4& projection, const void* vertexSource,
               int mvpHandle, int colorHandle);
} // namespace ssi_detail
