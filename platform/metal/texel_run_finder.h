// texelRun0 for the many runs of one primitive (internal): prepared once
// with the primitive's derivatives and resources, then given each run's u
// (lane i holds uStart + i × uStep) and its v (the same in every lane). It
// finds the texels texelRun0 would find, or null where texelRun0 may find
// them too (v outside the texture); the caller then takes the general path.
// It finds them as stored: rows where a clear of the texture still waits are
// the caller's to take from that clear. Inline for the rasterizer's loop over
// rows; included by the device's own sources alone, which all evaluate
// floating-point expressions as written. Owned by a rasterizer, on its thread.
#pragma once

#include "platform/metal/shader.h"

namespace mtl::detail {

// Whether the lanes start + i × step (i < n) sample `n` texels of one row
// side by side along an axis of `size` texels, the first at `first`.
bool steppedTexels(float start, float step, uint32_t n, int32_t size, bool linear, int32_t& first);

class TexelRunFinder {
public:
    // False without a texture that can be sampled.
    bool prepare(const FragmentSpan& span, const FragmentResources& resources, uint32_t uVarying,
                 uint32_t vVarying);

    // Inside the texture every address mode leaves an index as it is, so
    // the row is the one the index passes of texelRun0 compute.
    TexelRun find(float uStart, float uStep, float v, uint32_t n) const {
        int32_t y, x;
        if (!row(v, y))
            return {};
        if (!exactSteps(uStart, uStep, n, x) && !steppedTexels(uStart, uStep, n, width_, linear_, x))
            return {};
        return {texelAt(y, x), bgra_, y, x};
    }
    // The row of texels that samples at `v` take, if they all take one.
    bool row(float v, int32_t& y) const {
        const float t = v * height_ - offset_;
        if (!(t >= 0 && t < height_))
            return false;
        y = int32_t(t);
        return !linear_ || int32_t((t - float(y)) * 256.0f + 0.5f) == 0;
    }
    // Whether the lanes uStart + i × uStep take texels side by side, as
    // steppedTexels would find, shown without testing each lane. Then lane
    // i is (s + i) / size exactly for s = uStart × size, a multiple of 1/2
    // below 2^22 on a power-of-two axis, and so is s + i - offset: it is
    // t0 + i for t0 = s - offset, whose texel is first + i and, when t0 is
    // whole, with bilinear weight 0.
    [[gnu::always_inline]] bool exactSteps(float uStart, float uStep, uint32_t n, int32_t& first) const {
        constexpr float kExactLimit = 4194304.0f; // 2^22
        if (!powerOfTwoWidth_ || uStep != unitStep_)
            return false;
        const float t0 = uStart * widthF_ - offset_;
        if (!(t0 >= 0 && t0 < kExactLimit))
            return false;
        const float halves = t0 * 2.0f;
        if (float(int32_t(halves)) != halves || (linear_ && float(int32_t(t0)) != t0))
            return false;
        first = int32_t(t0);
        return int64_t(first) + n <= width_;
    }
    // The rows row() finds for v = vStart + i × vStep (i < n, each exact),
    // when they are first + i, shown without testing each: with a step of
    // one texel row of a power-of-two height and vStart exact, every v is
    // exact and a whole number of rows past vStart, as exactSteps argues.
    [[gnu::always_inline]] bool exactRows(double vStart, double vStep, uint32_t n, int32_t& first) const {
        const auto height = int32_t(height_);
        if ((height & (height - 1)) != 0 || vStep != 1.0 / double(height) || double(float(vStart)) != vStart)
            return false;
        const float t0 = float(vStart) * height_ - offset_;
        if (!(t0 >= 0 && t0 < height_) || float(int32_t(t0)) != t0)
            return false;
        first = int32_t(t0);
        return int64_t(first) + n <= height;
    }
    const uint8_t* texelAt(int32_t y, int32_t x) const {
        return texels_ + (size_t(y) * size_t(width_) + size_t(x)) * 4;
    }
    bool bgra() const { return bgra_; }
    // The colours sampleTexture0 gives for `n` texels found here, times
    // `tint` as a fragment function multiplies them, in lanes [0, lanes);
    // those past `n` are transparent black.
    void tintedColors(const uint8_t* texels, uint32_t n, uint32_t lanes, const float* tint, ColorSpan& out) const;
    // Both find the same texels for the same coordinates.
    bool samples(const TexelRunFinder& other) const {
        return texels_ == other.texels_ && width_ == other.width_ && height_ == other.height_ &&
               linear_ == other.linear_ && bgra_ == other.bgra_;
    }

private:
    const uint8_t* texels_ = nullptr;
    int32_t width_ = 0;
    float widthF_ = 0, height_ = 0;
    // Half a texel for the bilinear filter, else 0.
    float offset_ = 0;
    // One texel of u.
    float unitStep_ = 0;
    bool powerOfTwoWidth_ = false;
    bool linear_ = false, bgra_ = false;
};

} // namespace mtl::detail
