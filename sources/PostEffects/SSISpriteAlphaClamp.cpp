#include "sources/PostEffects/SSISpriteAlphaClamp.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/render/Shader.h"
#include "sources/PostEffects/post_effect_shader.h"

#include <cmath>

namespace ssi_sprite_alpha_clamp {

constexpr unsigned kMaxAlpha = 0;
constexpr unsigned kMinAlpha = 1;
const post_effects::Uniform kUniforms[] = {{"maxalpha", 2}, {"minalpha", 3}};
const post_effects::ShaderDesc kDesc = {"clamp_alpha_sprite",
                                        "fragmentSpriteClampAlpha",
                                        "shaders/glsl/clamp_alpha.ps",
                                        "shaders/hlsl/clamp_alpha_ps.hlsl",
                                        kUniforms,
                                        2};
post_effects::EffectProgram gProgram;

} // namespace ssi_sprite_alpha_clamp

bool SSISpriteAlphaClamp::init() {
    using namespace ssi_sprite_alpha_clamp;
    const post_effects::LoadResult result = gProgram.load(kDesc);
    if (result == post_effects::LoadResult::Loaded)
        return true;
    LOG_ERROR("%s\n", post_effects::failureText(result));
    return false;
}

void SSISpriteAlphaClamp::shutdown() {
    ssi_sprite_alpha_clamp::gProgram.release();
}

SSISpriteAlphaClamp* SSISpriteAlphaClamp::obtain() {
    if (!ssi_sprite_alpha_clamp::gProgram.shader()) {
        LOG_ERROR("Fail to obtain, because it's not initialized!\n");
        return nullptr;
    }
    return new SSISpriteAlphaClamp();
}

void SSISpriteAlphaClamp::apply(Sprite*, const glm::mat4& projection, const void* binding) {
    using namespace ssi_sprite_alpha_clamp;
    if (!gProgram.bind(projection, binding))
        return;
    // The bounds change per sprite, so they go with every draw.
    gProgram.shader()->setUniform(gProgram.ownHandle(kMaxAlpha), &mMaxAlpha, SPT_FLOAT, 1, true);
    gProgram.shader()->setUniform(gProgram.ownHandle(kMinAlpha), &mMinAlpha, SPT_FLOAT, 1, true);
}

bool SSISpriteAlphaClamp::isCompatible(const SpriteShaderInfo* other) const {
    if (other->getType() != kType)
        return false;
    const auto* clamp = static_cast<const SSISpriteAlphaClamp*>(other);
    return std::fabs(mMaxAlpha - clamp->mMaxAlpha) < kTolerance &&
           std::fabs(mMinAlpha - clamp->mMinAlpha) < kTolerance;
}
