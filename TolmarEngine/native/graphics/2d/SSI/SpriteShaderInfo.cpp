#include "TolmarEngine/native/graphics/2d/SSI/SpriteShaderInfo.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Shader.h"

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

SpriteShaderInfo* SharedKind::obtain() {
    if (!shader) {
        LOG_ERROR("Fail to obtain, because it's not initialized!\n");
        return nullptr;
    }
    instance->addRef();
    return instance;
}

void bindWithProjection(Shader* msShader, const glm::mat4& projection, const void* vertexSource,
                        int projectionHandle, int textureHandle) {
    if (!TOLMAR_SOFT_ASSERT(msShader))
        return;
    Render* render = render::get();
    const bool wasCurrent = render->getRenderState().shader == msShader;
    render->bindShader(msShader, vertexSource);
    if (wasCurrent)
        return;
    msShader->setUniform(projectionHandle, glm::value_ptr(projection), SPT_MAT4, 1, false);
    if (textureHandle >= 0) {
        const int unit = 0;
        msShader->setUniform(textureHandle, &unit, SPT_TEXTURE, 1, true);
    }
}

} // namespace ssi_detail
