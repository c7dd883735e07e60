// The game's sprite effect functions, all paired with vertexSprite (varyings:
// texCoord, then colour). Parameter buffers, one per uniform:
//   fragmentSpriteClampAlpha     maxalpha (float) at fragment buffer 2, minalpha at 3:
//                                texel × vertex colour, alpha clamped to [minalpha, maxalpha]
//   fragmentSpriteBlur           texCoordOffsets (four float2) at fragment buffer 1: nine taps,
//                                the centre and ± each offset, with binomial-like weights that
//                                sum to 1; then × vertex colour
//   fragmentSpriteHeatWave       timeParam (float) at fragment buffer 0: the texel is taken
//                                from a row-wise horizontal shift that moves with the time
//   fragmentSpriteTransparentRT  the render target's texel as it is stored × vertex colour
#include "platform/metal/game_library.h"

#include <algorithm>
#include <cmath>

namespace mtl::detail {
namespace {

constexpr uint32_t kTimeParamBuffer = 0;
constexpr uint32_t kTexCoordOffsetsBuffer = 1;
constexpr uint32_t kMaxAlphaBuffer = 2;
constexpr uint32_t kMinAlphaBuffer = 3;
constexpr uint32_t kBlurOffsets = 4;
constexpr uint32_t kBlurTaps = 1 + 2 * kBlurOffsets;
// The centre's weight, then the weight of each pair of taps at ± offset i.
constexpr float kBlurWeights[kBlurOffsets + 1] = {0.2270270270f, 0.1945945946f, 0.1216216216f, 0.0540540541f,
                                                  0.0162162162f};
constexpr float kHeatwaveAmplitude = 0.004f;
constexpr float kHeatwaveRowFrequency = 40.0f;
constexpr float kHeatwaveSpeed = 6.0f;

void multiplyByVertexColor(const FragmentSpan& span, ColorSpan& out) {
    for (uint32_t i = 0; i < span.count; ++i) {
        out.r[i] *= span.varyings[2][i];
        out.g[i] *= span.varyings[3][i];
        out.b[i] *= span.varyings[4][i];
        out.a[i] *= span.varyings[5][i];
    }
}

void fragmentSpriteClampAlpha(const FragmentSpan& span, const FragmentResources& resources, ColorSpan& out) {
    sampleTexture0(span, resources, 0, 1, out);
    multiplyByVertexColor(span, out);
    const float maxAlpha = resources.buffers.load<float>(kMaxAlphaBuffer);
    const float minAlpha = resources.buffers.load<float>(kMinAlphaBuffer);
    for (uint32_t i = 0; i < span.count; ++i)
        out.a[i] = std::min(std::max(out.a[i], minAlpha), maxAlpha);
}

void fragmentSpriteBlur(const FragmentSpan& span, const FragmentResources& resources, ColorSpan& out) {
    float offsets[kBlurOffsets][2];
    resources.buffers.read(kTexCoordOffsetsBuffer, 0, offsets, sizeof offsets);
    // The centre, then each offset forward and back.
    float shifts[kBlurTaps][2] = {};
    float weights[kBlurTaps] = {kBlurWeights[0]};
    for (uint32_t k = 0; k < kBlurOffsets; ++k)
        for (uint32_t side = 0; side < 2; ++side) {
            const float sign = side == 0 ? 1.0f : -1.0f;
            shifts[1 + 2 * k + side][0] = sign * offsets[k][0];
            shifts[1 + 2 * k + side][1] = sign * offsets[k][1];
            weights[1 + 2 * k + side] = kBlurWeights[k + 1];
        }
    sampleTexture0Taps(span, resources, 0, 1, shifts, weights, kBlurTaps, out);
    multiplyByVertexColor(span, out);
}

void fragmentSpriteHeatWave(const FragmentSpan& span, const FragmentResources& resources, ColorSpan& out) {
    // Nothing need set the time before the first draw.
    const float time = resources.buffers.bindings[kTimeParamBuffer].buffer
                           ? resources.buffers.load<float>(kTimeParamBuffer)
                           : 0.0f;
    // A span is one row, so one shift serves it.
    const float du =
        kHeatwaveAmplitude * std::sin(span.varyings[1][0] * kHeatwaveRowFrequency + time * kHeatwaveSpeed);
    const float shift[1][2] = {{du, 0.0f}};
    const float weight = 1.0f;
    sampleTexture0Taps(span, resources, 0, 1, shift, &weight, 1, out);
    multiplyByVertexColor(span, out);
}

void fragmentSpriteTransparentRT(const FragmentSpan& span, const FragmentResources& resources,
                                 ColorSpan& out) {
    sampleTexture0(span, resources, 0, 1, out);
    multiplyByVertexColor(span, out);
}

} // namespace

std::vector<Function> gameFunctions() {
    return {
        {"fragmentSpriteClampAlpha", nullptr, fragmentSpriteClampAlpha, 6,
         BufferReads::of({{kMaxAlphaBuffer, sizeof(float)}, {kMinAlphaBuffer, sizeof(float)}})},
        {"fragmentSpriteBlur", nullptr, fragmentSpriteBlur, 6,
         BufferReads::of({{kTexCoordOffsetsBuffer, sizeof(float[kBlurOffsets][2])}})},
        {"fragmentSpriteHeatWave", nullptr, fragmentSpriteHeatWave, 6,
         BufferReads::of({{kTimeParamBuffer, sizeof(float)}})},
        {"fragmentSpriteTransparentRT", nullptr, fragmentSpriteTransparentRT, 6, BufferReads::none()},
    };
}

} // namespace mtl::detail
