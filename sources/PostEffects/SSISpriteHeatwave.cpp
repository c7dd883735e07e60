#include "sources/PostEffects/SSISpriteHeatwave.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/PostEffects/post_effect_shader.h"

namespace ssi_sprite_heatwave {

const post_effects::Uniform kUniforms[] = {{"timeParam", 0}};
const post_effects::ShaderDesc kDesc = {"sprite_heatwave",
                                        "fragmentSpriteHeatWave",
                                        "shaders/glsl/sprite_heatwave.ps",
                                        "shaders/hlsl/sprite_heatwave_ps.hlsl",
                                        kUniforms,
                                        1};
post_effects::EffectProgram gProgram;

} // namespace ssi_sprite_heatwave

bool SSISpriteHeatwave::init() {
    using namespace ssi_sprite_heatwave;
    const post_effects::LoadResult result = gProgram.load(kDesc);
    if (result == post_effects::LoadResult::Loaded)
        return true;
    LOG_ERROR("%s\n", post_effects::failureText(result));
    return false;
}

void SSISpriteHeatwave::shutdown() {
    ssi_sprite_heatwave::gProgram.release();
}
