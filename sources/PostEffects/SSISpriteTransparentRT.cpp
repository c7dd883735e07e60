#include "sources/PostEffects/SSISpriteTransparentRT.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/PostEffects/post_effect_shader.h"

namespace ssi_sprite_transparent_rt {

// The file-built program draws with the ordinary sprite pixel shader on HLSL.
const post_effects::ShaderDesc kDesc = {"sprite_transparent_rt",
                                        "fragmentSpriteTransparentRT",
                                        "shaders/glsl/sprite_transparent_rt.ps",
                                        "shaders/hlsl/sprite_ps.hlsl",
                                        nullptr,
                                        0};
post_effects::EffectProgram gProgram;
// Made by the first successful init and kept for the rest of the run, so a
// later init reuses it.
SSISpriteTransparentRT* gShared = nullptr;

} // namespace ssi_sprite_transparent_rt

bool SSISpriteTransparentRT::init() {
    using namespace ssi_sprite_transparent_rt;
    const post_effects::LoadResult result = gProgram.load(kDesc);
    if (result != post_effects::LoadResult::Loaded) {
        LOG_ERROR("%s", post_effects::failureText(result));
        return false;
    }
    if (!gShared)
        gShared = new SSISpriteTransparentRT();
    return true;
}

void SSISpriteTransparentRT::shutdown() {
    ssi_sprite_transparent_rt::gProgram.release();
}

SSISpriteTransparentRT* SSISpriteTransparentRT::obtain() {
    using namespace ssi_sprite_transparent_rt;
    if (!gShared || !gProgram.shader()) {
        LOG_ERROR("Fail to obtain, because it's not initialized!");
        return nullptr;
    }
    gShared->addRef();
    return gShared;
}

void SSISpriteTransparentRT::apply(Sprite*, const glm::mat4& projection, const void* binding) {
    ssi_sprite_transparent_rt::gProgram.bind(projection, binding);
}

bool SSISpriteTransparentRT::isCompatible(const SpriteShaderInfo* other) const {
    return other->getType() == kType;
}
