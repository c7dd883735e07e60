#include "TolmarEngine/native/graphics/2d/SSI/SpriteShaderInfo.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Shader.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace ssi_detail {

bool SharedKind::init(const char* name, const char* vertexFunction, const char* fragmentFunction,
                      const VertexDecl& decl, const char* const* attribNames, unsigned numAttribs,
                      SpriteShaderInfo* (*makeInstance)()) {
    if (shader)
        return true;
    shader = shader::createFromFunctions(name, vertexFunction, 0, fragmentFunction, 0, decl, attribNames,
                                         numAttribs);
    if (!shader)
        return false;
    if (makeInstance)
        instance = makeInstance();
    return true;
}

void SharedKind::shutdown() {
    if (shader)
        shader->release();
    shader = nullptr;
    if (instance)
        instance->release();
    instance = nullptr;
}

bool SharedKind::checkInitialised() const {
    if (shader)
        return true;
    LOG_ERROR("Fail to obtain, because it's not initialized!\n");
    return false;
}

SpriteShaderInfo* SharedKind::obtain() {
    if (!checkInitialised())
        return nullptr;
    instance->addRef();
    return instance;
}

bool bind(Shader* shader, const void* vertexSource) {
    Render* render = render::get();
    const bool wasCurrent = render->getRenderState().shader == shader;
    render->bindShader(shader, vertexSource);
    return !wasCurrent;
}

void bindWithProjection(Shader* msShader, const glm::mat4& projection, const void* vertexSource,
                        int projectionHandle, int textureHandle) {
    if (!TOLMAR_SOFT_ASSERT(msShader))
        return;
    if (!bind(msShader, vertexSource))
        return;
    msShader->setUniform(projectionHandle, glm::value_ptr(projection), SPT_MAT4, 1, false);
    if (textureHandle >= 0) {
        const int unit = 0;
        msShader->setUniform(textureHandle, &unit, SPT_TEXTURE, 1, true);
    }
}

void applyMesh(Shader* msShader, Sprite* sprite, const glm::mat4& projection, const void* vertexSource,
               int mvpHandle, int colorHandle) {
    if (!TOLMAR_SOFT_ASSERT(msShader))
        return;
    if (bind(msShader, vertexSource)) {
        const int unit = 0;
        msShader->setUniform(0, &unit, SPT_TEXTURE, 1, true);
    }
    Render* render = render::get();
    const float layerScale = render->getLayerScaleProduct(sprite->getLayer());
    glm::vec2 t = sprite->getPosition() * layerScale;
    if (sprite->hasFlag(SPRITE_FLAG_CAMERA)) {
        const Camera2D& camera = render->getCamera2D();
        t += camera.getPosition() + camera.getOffset() - render->getScreenSize() * 0.5f;
    }
    glm::mat4 m = glm::translate(projection, glm::vec3(t, 0.0f));
    if (sprite->getRotation() != 0.0f)
        m = glm::rotate(m, glm::radians(sprite->getRotation()), glm::vec3(0.0f, 0.0f, 1.0f));
    if (sprite->getScale() != glm::vec2(1.0f))
        m = glm::scale(m, glm::vec3(sprite->getScale(), 1.0f));
    m = glm::scale(m, glm::vec3(layerScale, layerScale, 1.0f));
    msShader->setUniform(mvpHandle, glm::value_ptr(m), SPT_MAT4, 1, false);
    msShader->setUniform(colorHandle, glm::value_ptr(sprite->getColor()), SPT_VEC4, 1, true);
}

} // namespace ssi_detail
