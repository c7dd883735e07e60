#include "sources/PostEffects/SSISpriteBlur.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Shader.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "sources/PostEffects/post_effect_shader.h"

#include <glm/gtc/type_ptr.hpp>

namespace ssi_sprite_blur {

constexpr unsigned kTexCoordOffsets = 0;
const post_effects::Uniform kUniforms[] = {{"texCoordOffsets", 1}};
const post_effects::ShaderDesc kDesc = {"sprite_blur",
                                        "fragmentSpriteBlur",
                                        "shaders/glsl/sprite_blur.ps",
                                        "shaders/hlsl/sprite_blur_ps.hlsl",
                                        kUniforms,
                                        1};
post_effects::EffectProgram gProgram;

} // namespace ssi_sprite_blur

bool SSISpriteBlur::init() {
    using namespace ssi_sprite_blur;
    const post_effects::LoadResult result = gProgram.load(kDesc);
    if (result == post_effects::LoadResult::Loaded)
        return true;
    LOG_ERROR("%s\n", post_effects::failureText(result));
    return false;
}

void SSISpriteBlur::shutdown() {
    ssi_sprite_blur::gProgram.release();
}

SSISpriteBlur* SSISpriteBlur::obtain() {
    if (!ssi_sprite_blur::gProgram.shader()) {
        LOG_ERROR("Fail to obtain, because it's not initialized!\n");
        return nullptr;
    }
    return new SSISpriteBlur();
}

void SSISpriteBlur::computeOffsets(glm::vec2 (&offsets)[kNumOffsets]) const {
    glm::vec2 texel(kDefaultTexel);
    const Render* render = render::get();
    const Texture* texture = render ? render->getRenderState().textures[0] : nullptr;
    if (texture && texture->getWidth() != 0 && texture->getHeight() != 0)
        texel = {1.0f / float(texture->getWidth()), 1.0f / float(texture->getHeight())};
    for (unsigned i = 0; i < kNumOffsets; ++i)
        offsets[i] = float(i + 1) * texel * mStep;
}

void SSISpriteBlur::apply(Sprite*, const glm::mat4& projection, const void* binding) {
    using namespace ssi_sprite_blur;
    if (!gProgram.bind(projection, binding))
        return;
    // Each pass has its own step, so the offsets go with every draw, even
    // while the program stays bound.
    glm::vec2 offsets[kNumOffsets];
    computeOffsets(offsets);
    gProgram.shader()->setUniform(gProgram.ownHandle(kTexCoordOffsets), glm::value_ptr(offsets[0]), SPT_VEC2,
                                  kNumOffsets, true);
}

bool SSISpriteBlur::isCompatible(const SpriteShaderInfo* other) const {
    return other->getType() == kType;
}
