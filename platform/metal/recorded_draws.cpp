#include "platform/metal/recorded_draws.h"

#include "platform/metal/band_workers.h"
#include "platform/metal/box_quad.h"
#include "platform/metal/damage.h"
#include "platform/metal/damage_region.h"
#include "platform/metal/shortcuts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mtl::detail {
namespace {

// Bands lower than this cost more to hand out than they save.
constexpr int32_t kMinBandRows = 16;

void addOutcome(DrawOutcome& totals, const DrawOutcome& outcome) {
    totals.fragments += outcome.fragments;
    totals.copiedFragments += outcome.copiedFragments;
    totals.blendedTexelFragments += outcome.blendedTexelFragments;
}

bool keepsPixelsWithoutInk(const RecordedState& state);

} // namespace

RecordedState& RecordedDraws::newState() {
    states_.emplace_back();
    return states_.back();
}

VertexOut* RecordedDraws::addDraw(PrimitiveType type, size_t vertexCount) {
    // Shading writes every vertex whole, so vertices kept from earlier
    // frames are written over rather than made anew.
    const size_t first = usedVertices_;
    usedVertices_ += vertexCount;
    if (vertices_.size() < usedVertices_)
        vertices_.resize(usedVertices_);
    const RasterTarget& target = states_.back().target;
    draws_.push_back(Draw{uint32_t(states_.size() - 1), type, first, vertexCount, target.top, target.bottom});
    return vertices_.data() + first;
}

void RecordedDraws::finishDraw() {
    Draw& draw = draws_.back();
    const Viewport& viewport = states_[draw.state].target.viewport;
    // Clipping keeps a primitive within the hull of its vertices when all
    // lie in front (w > 0); lines and points reach a little beyond them.
    double low = INFINITY, high = -INFINITY, leftmost = INFINITY, rightmost = -INFINITY, margin = 2;
    for (size_t i = draw.firstVertex; i < draw.firstVertex + draw.vertexCount; ++i) {
        const VertexOut& v = vertices_[i];
        if (!(v.position.w > 0) || !std::isfinite(v.position.x) || !std::isfinite(v.position.y) ||
            !std::isfinite(v.position.w))
            return;
        const double x =
            viewport.originX + (double(v.position.x) / v.position.w + 1.0) * 0.5 * viewport.width;
        const double y =
            viewport.originY + (1.0 - double(v.position.y) / v.position.w) * 0.5 * viewport.height;
        leftmost = std::min(leftmost, x);
        rightmost = std::max(rightmost, x);
        low = std::min(low, y);
        high = std::max(high, y);
        if (draw.type == PrimitiveType::Point && std::isfinite(v.pointSize))
            margin = std::max(margin, double(std::min(v.pointSize, 512.0f)) * 0.5 + 2);
    }
    if (!(low <= high))
        return;
    draw.top = int32_t(std::clamp(std::floor(low - margin), double(draw.top), double(draw.bottom)));
    draw.bottom = int32_t(std::clamp(std::ceil(high + margin), double(draw.top), double(draw.bottom)));
    // Clamped into int32_t's range; columns past the target's are clipped anyway.
    constexpr double kWidest = 1 << 30;
    draw.left = int32_t(std::clamp(std::floor(leftmost - margin), -kWidest, kWidest));
    draw.right = int32_t(std::clamp(std::ceil(rightmost + margin), -kWidest, kWidest));
}

bool RecordedDraws::runsAlone(const Draw& draw) const {
    const RecordedState& state = states_[draw.state];
    const Texture* source = state.texture0.get();
    if (!source)
        return false;
    const PendingClear* clear = source->existingPendingClear();
    return source == state.target.color || (clear && clear->active());
}

void RecordedDraws::execute(BandWorkers* workers, uint32_t bands, Rasterizer& serial, const DrawsPart& part) {
    region_ = part.region;
    into_ = part.into;
    totals_ = {};
    faults_.clear();
    const uint32_t count = std::min(part.last, uint32_t(draws_.size()));
    // Taken here, before the bands share the states, for states with a draw
    // whose box is large enough for its rows to be cut to the ink.
    if (shortcutsEnabled()) {
        std::vector<uint8_t> large(states_.size());
        for (const Draw& draw : draws_)
            if (int64_t(draw.bottom - draw.top) * (int64_t(draw.right) - draw.left) >=
                Rasterizer::kInkTrimmedPixels)
                large[draw.state] = 1;
        for (size_t i = 0; i < states_.size(); ++i)
            states_[i].ink =
                large[i] && keepsPixelsWithoutInk(states_[i]) ? states_[i].texture0->ink() : nullptr;
    }
    for (uint32_t first = part.first; first < count;) {
        uint32_t last = first;
        while (last < count && !runsAlone(draws_[last]))
            ++last;
        if (last > first)
            runBands(workers, bands, first, last);
        if (last < count) {
            const Draw& draw = draws_[last];
            RecordedState& state = states_[draw.state];
            runDraw(serial, last, 0, draw.top, draw.bottom, state.fragmentBuffers, totals_, faults_);
            ++last;
        }
        first = last;
    }
    region_ = nullptr;
    into_ = nullptr;
    mergeFaults();
}

void RecordedDraws::runBands(BandWorkers* workers, uint32_t bands, uint32_t first, uint32_t last) {
    int32_t top = INT32_MAX, bottom = INT32_MIN;
    for (uint32_t i = first; i < last; ++i)
        if (draws_[i].top < draws_[i].bottom) {
            top = std::min(top, draws_[i].top);
            bottom = std::max(bottom, draws_[i].bottom);
        }
    if (region_) {
        top = std::max(top, region_->bounds().top);
        bottom = std::min(bottom, region_->bounds().bottom);
    }
    if (top >= bottom)
        return;
    const int32_t rows = bottom - top;
    const uint32_t used = std::clamp<uint32_t>(uint32_t(rows / kMinBandRows), 1, workers ? bands : 1);
    while (bands_.size() < used)
        bands_.push_back(std::make_unique<Band>());
    for (uint32_t b = 0; b < used; ++b) {
        bands_[b]->totals = {};
        bands_[b]->faults.clear();
    }
    Segment segment{this, first, last, top, rows, int32_t(used)};
    if (workers)
        workers->run(used, &RecordedDraws::runBand, &segment);
    else
        runBand(&segment, 0);
    for (uint32_t b = 0; b < used; ++b) {
        addOutcome(totals_, bands_[b]->totals);
        faults_.insert(faults_.end(), bands_[b]->faults.begin(), bands_[b]->faults.end());
    }
}

void RecordedDraws::runBand(void* context, uint32_t index) {
    const Segment& segment = *static_cast<const Segment*>(context);
    RecordedDraws& self = *segment.draws;
    Band& band = *self.bands_[index];
    const int32_t top = segment.top + int32_t(int64_t(segment.rows) * index / segment.bands);
    const int32_t bottom = segment.top + int32_t(int64_t(segment.rows) * (index + 1) / segment.bands);
    // The bindings without their owners' counts, which the states hold.
    StageBuffers buffers;
    uint32_t boundState = UINT32_MAX;
    for (uint32_t i = segment.first; i < segment.last; ++i) {
        const Draw& draw = self.draws_[i];
        if (draw.bottom <= top || draw.top >= bottom)
            continue;
        if (draw.state != boundState) {
            boundState = draw.state;
            const StageBuffers& owned = self.states_[draw.state].fragmentBuffers;
            for (uint32_t k = 0; k < kMaxBufferBindings; ++k)
                buffers.bindings[k] = {
                    std::shared_ptr<Buffer>(std::shared_ptr<Buffer>(), owned.bindings[k].buffer.get()),
                    owned.bindings[k].offset};
        }
        self.runDraw(band.rasterizer, i, index, std::max(top, draw.top), std::min(bottom, draw.bottom),
                     buffers, band.totals, band.faults);
    }
}

void RecordedDraws::runDraw(Rasterizer& rasterizer, uint32_t index, uint32_t band, int32_t top,
                            int32_t bottom, StageBuffers& buffers, DrawOutcome& totals,
                            std::vector<RecordedFault>& faults) {
    const Draw& draw = draws_[index];
    const RecordedState& recorded = states_[draw.state];
    RasterTarget target = recorded.target;
    if (region_) {
        top = std::max(top, region_->bounds().top);
        bottom = std::min(bottom, region_->bounds().bottom);
        if (top >= bottom || !region_->touches({draw.left, top, draw.right, bottom}))
            return;
        target.region = region_;
    }
    if (top >= bottom)
        return;
    target.top = top;
    target.bottom = bottom;
    if (into_) {
        target.color = into_;
        target.pendingClear = nullptr;
    }
    RasterState state;
    state.pipeline = recorded.pipeline.get();
    state.depthStencil = recorded.depthStencil.get();
    state.stencilReference = recorded.stencilReference;
    state.cullMode = recorded.cullMode;
    state.fragmentBuffers = &buffers;
    state.texture0 = recorded.texture0.get();
    state.sampler0 = recorded.sampler0.get();
    state.ink = recorded.ink.get();
    buffers.faulted = false;
    const DrawOutcome outcome = rasterizer.drawShaded(target, state, draw.type,
                                                      vertices_.data() + draw.firstVertex, draw.vertexCount);
    addOutcome(totals, outcome);
    if (buffers.faulted || outcome.outsideStencil)
        faults.push_back(
            RecordedFault{index, band, buffers.faulted, buffers.faultIndex, outcome.outsideStencil});
}

void RecordedDraws::mergeFaults() {
    std::sort(faults_.begin(), faults_.end(), [](const RecordedFault& a, const RecordedFault& b) {
        return a.draw != b.draw ? a.draw < b.draw : a.band < b.band;
    });
    size_t kept = 0;
    for (const RecordedFault& fault : faults_) {
        if (kept > 0 && faults_[kept - 1].draw == fault.draw) {
            RecordedFault& merged = faults_[kept - 1];
            if (!merged.fragmentBuffers && fault.fragmentBuffers)
                merged.fragmentBufferIndex = fault.fragmentBufferIndex;
            merged.fragmentBuffers = merged.fragmentBuffers || fault.fragmentBuffers;
            merged.outsideStencil = merged.outsideStencil || fault.outsideStencil;
        } else {
            faults_[kept++] = fault;
        }
    }
    faults_.resize(kept);
}

void RecordedDraws::clear() {
    states_.clear();
    draws_.clear();
    usedVertices_ = 0;
    faults_.clear();
}

namespace {

template <class T> void appendBytes(std::vector<uint8_t>& key, const T& value) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    key.insert(key.end(), bytes, bytes + sizeof value);
}

// The bytes the state's fragment function reads of its fragment buffers;
// false when it does not say which.
bool appendBufferReads(std::vector<uint8_t>& key, const RecordedState& state) {
    const Function* function = state.pipeline ? state.pipeline->descriptor().fragmentFunction.get() : nullptr;
    const std::array<BufferBinding, kMaxBufferBindings>& bindings = state.fragmentBuffers.bindings;
    if (!function || !function->bufferReads().known)
        return std::none_of(bindings.begin(), bindings.end(),
                            [](const BufferBinding& binding) { return binding.buffer != nullptr; });
    for (uint32_t index = 0; index < kMaxBufferBindings; ++index) {
        const uint32_t bytes = function->bufferReads().bytes[index];
        if (bytes == 0)
            continue;
        const BufferBinding& binding = bindings[index];
        const bool inside = binding.buffer && binding.offset <= binding.buffer->length() &&
                            bytes <= binding.buffer->length() - binding.offset;
        appendBytes(key, inside);
        if (inside) {
            const auto* first = static_cast<const uint8_t*>(binding.buffer->contents()) + binding.offset;
            key.insert(key.end(), first, first + bytes);
        }
    }
    return true;
}

// `tracked`: the texture's changes are left to the pieces (see damage.h).
bool appendStateKey(std::vector<uint8_t>& key, std::vector<std::shared_ptr<const void>>& held,
                    const RecordedState& state, bool tracked = false) {
    if (!appendBufferReads(key, state))
        return false;
    const Texture* texture = state.texture0.get();
    if (texture && (texture == state.target.color || texture == state.target.stencil))
        return false;
    held.push_back(state.pipeline);
    held.push_back(state.depthStencil);
    held.push_back(state.sampler0);
    appendBytes(key, state.pipeline.get());
    appendBytes(key, state.depthStencil.get());
    appendBytes(key, state.sampler0.get());
    appendBytes(key, texture ? texture->id() : uint64_t(0));
    appendBytes(key, tracked);
    appendBytes(key, texture && !tracked ? texture->changes() : uint64_t(0));
    appendBytes(key, state.stencilReference);
    appendBytes(key, state.cullMode);
    const RasterTarget& target = state.target;
    for (double value : {target.viewport.originX, target.viewport.originY, target.viewport.width,
                         target.viewport.height, target.viewport.znear, target.viewport.zfar})
        appendBytes(key, value);
    for (int32_t value : {target.left, target.top, target.right, target.bottom})
        appendBytes(key, value);
    return true;
}

// 64 bits of `bytes` mixed into `hash`, eight bytes at a time in four
// lanes, whose multiplications overlap, folded into one at the end.
uint64_t mix(uint64_t hash, const uint8_t* bytes, size_t size) {
    constexpr uint64_t kMultiplier = 0x9e3779b97f4a7c15ull;
    auto step = [](uint64_t h, uint64_t word) {
        h ^= word + kMultiplier + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
        return h ^ (h >> 33);
    };
    uint64_t lanes[4] = {hash, step(hash, 1), step(hash, 2), step(hash, 3)};
    size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        uint64_t words[4];
        std::memcpy(words, bytes + i, 32);
        for (int j = 0; j < 4; ++j)
            lanes[j] = step(lanes[j], words[j]);
    }
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        lanes[0] = step(lanes[0], word);
    }
    hash = lanes[0];
    for (int j = 1; j < 4; ++j)
        hash = step(hash, lanes[j]);
    uint64_t tail = size;
    std::memcpy(&tail, bytes + i, size - i);
    return step(hash, tail ^ (uint64_t(size) << 56));
}

// The pixels the vertices' primitives may touch, within the target's.
PixelRect reach(const RasterTarget& target, PrimitiveType type, const VertexOut* vertices, size_t count) {
    const PixelRect whole{target.left, target.top, target.right, target.bottom};
    const Viewport& viewport = target.viewport;
    double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY, margin = 2;
    for (size_t i = 0; i < count; ++i) {
        const VertexOut& v = vertices[i];
        // Clipping keeps a primitive within the hull of its vertices when
        // all lie in front.
        if (!(v.position.w > 0) || !std::isfinite(v.position.x) || !std::isfinite(v.position.y) ||
            !std::isfinite(v.position.w))
            return whole;
        const double x = viewport.originX + (1.0 + double(v.position.x) / v.position.w) * 0.5 * viewport.width;
        const double y = viewport.originY + (1.0 - double(v.position.y) / v.position.w) * 0.5 * viewport.height;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        if (type == PrimitiveType::Point) {
            if (!std::isfinite(v.pointSize))
                return whole;
            margin = std::max(margin, double(std::min(v.pointSize, 512.0f)) * 0.5 + 2);
        }
    }
    if (!(left <= right && top <= bottom))
        return {};
    auto within = [](double value, int32_t low, int32_t high) {
        return int32_t(std::clamp(value, double(low), double(high)));
    };
    return PixelRect{within(std::floor(left - margin), whole.left, whole.right),
                     within(std::floor(top - margin), whole.top, whole.bottom),
                     within(std::ceil(right + margin), whole.left, whole.right),
                     within(std::ceil(bottom + margin), whole.top, whole.bottom)};
}

// Whether the state's pixels each read only texels of texture 0 around
// where its texture coordinates put the pixel's centre, clamped to edge.
bool samplesAtCoordinates(const RecordedState& state) {
    const auto& fragment = state.pipeline->descriptor().fragmentFunction;
    if (fragment->form() != FragmentForm::SampledTimesColor)
        return false;
    if (!state.sampler0)
        return true;
    const SamplerDescriptor& sampler = state.sampler0->descriptor();
    return sampler.sAddressMode == SamplerAddressMode::ClampToEdge &&
           sampler.tAddressMode == SamplerAddressMode::ClampToEdge;
}

// Past this many texels a pixel, rounding of positions may move samples by
// more than a texel.
constexpr double kMaxTexelsPerPixel = 64;

// The affine map from texel coordinates of `texture` to window positions
// that the triangles' vertices (in front, at w 1) agree on; false when
// there is none.
bool textureToWindow(const RasterTarget& target, const Texture& texture, const VertexOut* vertices, size_t count,
                     double map[6]) {
    if (count < 3)
        return false;
    const Viewport& viewport = target.viewport;
    double x[6], y[6], s[6], t[6];
    for (size_t i = 0; i < count; ++i) {
        const VertexOut& v = vertices[i];
        if (v.position.w != 1.0f)
            return false;
        x[i] = viewport.originX + (1.0 + double(v.position.x)) * 0.5 * viewport.width;
        y[i] = viewport.originY + (1.0 - double(v.position.y)) * 0.5 * viewport.height;
        s[i] = double(v.varyings[0]) * texture.width();
        t[i] = double(v.varyings[1]) * texture.height();
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]) || !InkMap::near(s[i], t[i]))
            return false;
    }
    const double ds1 = s[1] - s[0], dt1 = t[1] - t[0], ds2 = s[2] - s[0], dt2 = t[2] - t[0];
    const double det = ds1 * dt2 - ds2 * dt1;
    if (!(std::abs(det) > 1e-9))
        return false;
    const double dx1 = x[1] - x[0], dx2 = x[2] - x[0], dy1 = y[1] - y[0], dy2 = y[2] - y[0];
    map[0] = (dx1 * dt2 - dx2 * dt1) / det;
    map[1] = (ds1 * dx2 - ds2 * dx1) / det;
    map[3] = (dy1 * dt2 - dy2 * dt1) / det;
    map[4] = (ds1 * dy2 - ds2 * dy1) / det;
    map[2] = x[0] - map[0] * s[0] - map[1] * t[0];
    map[5] = y[0] - map[3] * s[0] - map[4] * t[0];
    // Texels a pixel: the inverse's entries.
    const double windowDet = map[0] * map[4] - map[1] * map[3];
    if (!(std::abs(windowDet) > 1e-12) ||
        std::max({std::abs(map[4]), std::abs(map[1]), std::abs(map[3]), std::abs(map[0])}) / std::abs(windowDet) >
            kMaxTexelsPerPixel)
        return false;
    for (size_t i = 3; i < count; ++i)
        if (std::abs(map[0] * s[i] + map[1] * t[i] + map[2] - x[i]) > 1e-3 ||
            std::abs(map[3] * s[i] + map[4] * t[i] + map[5] - y[i]) > 1e-3)
            return false;
    return true;
}

// Whether where texture 0's alpha is 0 the state's fragments leave their
// pixels as they were: texels times a colour, blended so that a source
// alpha of 0 keeps the destination's colour and alpha, no stencil value
// changed, and coordinates clamped to the edge.
bool keepsPixelsWithoutInk(const RecordedState& state) {
    if (!samplesAtCoordinates(state))
        return false;
    const RenderPipelineColorAttachmentDescriptor& blend = state.pipeline->colorAttachment();
    auto keepsDestination = [](BlendFactor factor) {
        return factor == BlendFactor::One || factor == BlendFactor::OneMinusSourceAlpha;
    };
    // The source alpha is 0, so is any factor times it.
    if (!blend.blendingEnabled ||
        !(blend.sourceRGBBlendFactor == BlendFactor::SourceAlpha || blend.sourceRGBBlendFactor == BlendFactor::Zero) ||
        !keepsDestination(blend.destinationRGBBlendFactor) || !keepsDestination(blend.destinationAlphaBlendFactor))
        return false;
    if (state.target.stencil && state.depthStencil)
        for (const bool front : {true, false})
            if (const StencilDescriptor* stencil = state.depthStencil->stencilFor(front);
                stencil && stencil->writeMask != 0 &&
                (stencil->depthStencilPassOperation != StencilOperation::Keep ||
                 stencil->stencilFailureOperation != StencilOperation::Keep))
                return false;
    const Texture* texture = state.texture0.get();
    return texture && !(texture->usage() & TextureUsageRenderTarget) && texture != state.target.color;
}

// Whether the state's fragments set their pixels' colour whatever they held
// where texture 0 is opaque (or anywhere, without blending): texels times a
// colour, every channel written, no stencil, coordinates clamped to edge,
// and a blend that with a source alpha of 1 takes the source alone.
bool coversPixels(const RecordedState& state) {
    if (!samplesAtCoordinates(state) || state.target.stencil)
        return false;
    const RenderPipelineColorAttachmentDescriptor& blend = state.pipeline->colorAttachment();
    if (blend.writeMask != ColorWriteMaskAll || state.texture0.get() == state.target.color)
        return false;
    if (!blend.blendingEnabled)
        return true;
    using F = BlendFactor;
    auto oneOf = [](F f, F a, F b) { return f == a || f == b; };
    // Alpha from the source alone, or clamped to 1 over the destination's.
    const bool alpha = oneOf(blend.destinationAlphaBlendFactor, F::Zero, F::OneMinusSourceAlpha) ||
                       (blend.destinationAlphaBlendFactor == F::One &&
                        oneOf(blend.sourceAlphaBlendFactor, F::One, F::SourceAlpha));
    return alpha && oneOf(blend.sourceRGBBlendFactor, F::SourceAlpha, F::One) &&
           oneOf(blend.destinationRGBBlendFactor, F::Zero, F::OneMinusSourceAlpha);
}

// Whether the six vertices, in front, are two triangles that fill the box
// of their window positions: each takes three of its corners, and the two
// corners they leave out are opposite.
bool fillsBox(const RasterTarget& target, const VertexOut* vertices, size_t count) {
    if (count != 6)
        return false;
    const Viewport& viewport = target.viewport;
    double x[6], y[6];
    for (size_t i = 0; i < 6; ++i) {
        const VertexOut& v = vertices[i];
        if (v.position.w != 1.0f || !std::isfinite(v.position.x) || !std::isfinite(v.position.y))
            return false;
        x[i] = viewport.originX + (1.0 + double(v.position.x)) * 0.5 * viewport.width;
        y[i] = viewport.originY + (1.0 - double(v.position.y)) * 0.5 * viewport.height;
    }
    return twoTrianglesFillTheirBox(x, y);
}

// The convex hull of the vertices in window coordinates, when all lie in
// front and it is not their bounding box: it then holds every pixel centre
// their triangles take.
void outline(const RasterTarget& target, const VertexOut* vertices, size_t count, DrawPiece& piece) {
    if (count < 3 || count > DrawPiece::kMaxCorners)
        return;
    const Viewport& viewport = target.viewport;
    float x[DrawPiece::kMaxCorners], y[DrawPiece::kMaxCorners];
    float left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    for (size_t i = 0; i < count; ++i) {
        const VertexOut& v = vertices[i];
        if (!(v.position.w > 0) || !std::isfinite(v.position.x) || !std::isfinite(v.position.y) ||
            !std::isfinite(v.position.w))
            return;
        x[i] = float(viewport.originX + (1.0 + double(v.position.x) / v.position.w) * 0.5 * viewport.width);
        y[i] = float(viewport.originY + (1.0 - double(v.position.y) / v.position.w) * 0.5 * viewport.height);
        left = std::min(left, x[i]), right = std::max(right, x[i]);
        top = std::min(top, y[i]), bottom = std::max(bottom, y[i]);
    }
    bool boxed = true;
    for (size_t i = 0; i < count; ++i)
        boxed = boxed && (x[i] == left || x[i] == right) && (y[i] == top || y[i] == bottom);
    if (boxed)
        return;
    // Monotone chain, by x then y; collinear points left out.
    size_t order[DrawPiece::kMaxCorners];
    for (size_t i = 0; i < count; ++i)
        order[i] = i;
    std::sort(order, order + count, [&](size_t a, size_t b) { return x[a] != x[b] ? x[a] < x[b] : y[a] < y[b]; });
    auto cross = [&](size_t o, size_t a, size_t b) {
        return (double(x[a]) - x[o]) * (double(y[b]) - y[o]) - (double(y[a]) - y[o]) * (double(x[b]) - x[o]);
    };
    size_t hull[2 * DrawPiece::kMaxCorners];
    size_t k = 0;
    for (size_t i = 0; i < count; ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], order[i]) <= 0)
            --k;
        hull[k++] = order[i];
    }
    for (size_t i = count - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], order[i]) <= 0)
            --k;
        hull[k++] = order[i];
    }
    const size_t corners = k - 1;
    if (corners < 3 || corners > DrawPiece::kMaxCorners)
        return;
    piece.corners = uint8_t(corners);
    for (size_t i = 0; i < corners; ++i) {
        piece.cornerX[i] = x[hull[i]];
        piece.cornerY[i] = y[hull[i]];
    }
}

} // namespace

bool RecordedDraws::appendPieces(std::vector<DrawPiece>& pieces, std::vector<std::shared_ptr<const void>>& held,
                                 const std::vector<const Texture*>& rewritten, const DamagedChains& kept) const {
    static uint64_t fresh = 0;
    std::vector<uint64_t> stateKeys;
    // Per state: the render target it samples whose changes the pieces hold,
    // and whether its texture's texels without alpha change nothing, whose
    // ink is looked up once a piece needs it.
    std::vector<const Texture*> tracked;
    std::vector<uint8_t> inked;
    std::vector<std::shared_ptr<const InkMap>> inks(states_.size());
    std::vector<uint8_t> covering;
    std::vector<uint8_t> key;
    for (const RecordedState& state : states_) {
        key.clear();
        const Texture* texture = state.texture0.get();
        const bool rewrittenTexture =
            texture && std::find(rewritten.begin(), rewritten.end(), texture) != rewritten.end();
        const bool tracks = texture && !rewrittenTexture && kept.tracks(texture->id());
        if (!appendStateKey(key, held, state, tracks))
            return false;
        appendBytes(key, state.target.stencil ? state.target.stencil->id() : uint64_t(0));
        if (rewrittenTexture)
            appendBytes(key, ++fresh);
        stateKeys.push_back(mix(0, key.data(), key.size()));
        tracked.push_back(tracks ? texture : nullptr);
        const bool covers = !rewrittenTexture && !tracks && texture && coversPixels(state);
        covering.push_back(covers);
        // The ink serves the damage only where transparent texels keep the
        // pixels, as it does the solid tiles of a blend that covers.
        inked.push_back(!rewrittenTexture && keepsPixelsWithoutInk(state));
    }
    for (const Draw& draw : draws_) {
        const RecordedState& state = states_[draw.state];
        const Texture* sampled = tracked[draw.state];
        const bool triangles = draw.type == PrimitiveType::Triangle;
        const bool mappable = sampled && triangles && samplesAtCoordinates(state);
        const size_t step = pieceVertices(draw);
        for (size_t first = 0; first < draw.vertexCount; first += step) {
            const size_t count = std::min(step, draw.vertexCount - first);
            const VertexOut* vertices = vertices_.data() + draw.firstVertex + first;
            uint64_t hash = stateKeys[draw.state] ^ (uint64_t(draw.type) << 48) ^ count;
            hash = mix(hash, reinterpret_cast<const uint8_t*>(vertices), count * sizeof(VertexOut));
            DrawPiece& piece = pieces.emplace_back(DrawPiece{hash, reach(state.target, draw.type, vertices, count)});
            if (triangles)
                outline(state.target, vertices, count, piece);
            // A sprite filling its box covers it wholly without blending, or
            // where its texels are opaque and its colour's alpha is 1, there
            // only where large enough to be worth its ink.
            const bool fills = covering[draw.state] && fillsBox(state.target, vertices, count);
            const RenderPipelineColorAttachmentDescriptor& blend = state.pipeline->colorAttachment();
            const bool replaces =
                fills && (!blend.blendingEnabled || (blend.destinationRGBBlendFactor == BlendFactor::Zero &&
                                                     blend.destinationAlphaBlendFactor == BlendFactor::Zero &&
                                                     blend.sourceRGBBlendFactor == BlendFactor::One &&
                                                     blend.sourceAlphaBlendFactor == BlendFactor::One));
            const bool solid = fills && !replaces && coversEnough(piece.bounds) &&
                               std::all_of(vertices, vertices + count,
                                           [](const VertexOut& v) { return v.varyings[5] == 1.0f; });
            if (sampled) {
                piece.sampled = sampled->id();
                piece.sampledChanges = sampled->changes();
                piece.mapped =
                    mappable && textureToWindow(state.target, *sampled, vertices, count, piece.toWindow);
            } else if (triangles && inked[draw.state] && (piece.corners >= 3 || solid)) {
                // The ink cuts a turned outline and holds a cover's solid tiles.
                std::shared_ptr<const InkMap>& ink = inks[draw.state];
                if (!ink)
                    ink = state.texture0->ink();
                piece.mapped =
                    ink && textureToWindow(state.target, *state.texture0, vertices, count, piece.toWindow);
                piece.ink = piece.mapped ? ink : nullptr;
            }
            if (replaces)
                piece.cover = DrawPiece::kCoverAll;
            else if (solid && piece.ink)
                piece.cover = DrawPiece::kCoverSolid;
        }
    }
    return true;
}

size_t RecordedDraws::pieceVertices(const Draw& draw) {
    // A sprite's two triangles, or a triangle, or the whole draw.
    return draw.type != PrimitiveType::Triangle ? draw.vertexCount : draw.vertexCount % 6 == 0 ? 6 : 3;
}

uint32_t RecordedDraws::leadingDraws(size_t pieces, size_t& theirPieces) const {
    theirPieces = 0;
    uint32_t draws = 0;
    for (const Draw& draw : draws_) {
        const size_t step = pieceVertices(draw);
        const size_t count = step ? (draw.vertexCount + step - 1) / step : 0;
        if (theirPieces + count > pieces)
            break;
        theirPieces += count;
        ++draws;
    }
    return draws;
}

bool RecordedDraws::appendKey(std::vector<uint8_t>& key,
                              std::vector<std::shared_ptr<const void>>& held) const {
    for (const RecordedState& state : states_)
        if (!appendStateKey(key, held, state))
            return false;
    for (const Draw& draw : draws_) {
        appendBytes(key, draw.state);
        appendBytes(key, draw.type);
        appendBytes(key, draw.vertexCount);
        const auto* first = reinterpret_cast<const uint8_t*>(vertices_.data() + draw.firstVertex);
        key.insert(key.end(), first, first + draw.vertexCount * sizeof(VertexOut));
    }
    return true;
}

void RecordedDraws::noteSampled(std::vector<const Texture*>& textures) const {
    for (const RecordedState& state : states_)
        if (state.texture0 && std::find(textures.begin(), textures.end(), state.texture0.get()) == textures.end())
            textures.push_back(state.texture0.get());
}

size_t RecordedDraws::keptBytes() const {
    size_t bytes = states_.capacity() * sizeof(RecordedState) + draws_.capacity() * sizeof(Draw) +
                   vertices_.capacity() * sizeof(VertexOut);
    for (const auto& band : bands_)
        bytes +=
            sizeof(Band) + band->rasterizer.keptBytes() + band->faults.capacity() * sizeof(RecordedFault);
    return bytes;
}

} // namespace mtl::detail
