// Conventions: normalized device coordinates have +y up and z in [0, 1];
// window coordinates have the origin at the top left, +y down, and pixel
// centres at (x + 0.5, y + 0.5). Front faces are clockwise on screen.
// Primitives are clipped to 0 <= z <= w and to a guard band of ±64 w in x
// and y; the viewport then confines drawing to its pixels.
#include "platform/metal/rasterizer.h"

#include "platform/metal/shortcuts.h"
#include "platform/metal/simd.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace mtl::detail {
namespace {

constexpr double kSubpixels = 256.0;
constexpr float kGuardBand = 64.0f;
constexpr int kClipPlanes = 6;
constexpr uint32_t kMaxClipVertices = 3 + kClipPlanes;

float clipDistance(const glm::vec4& p, int plane) {
    switch (plane) {
    case 0:
        return p.z;
    case 1:
        return p.w - p.z;
    case 2:
        return kGuardBand * p.w - p.x;
    case 3:
        return kGuardBand * p.w + p.x;
    case 4:
        return kGuardBand * p.w - p.y;
    default:
        return kGuardBand * p.w + p.y;
    }
}

uint32_t outcode(const glm::vec4& p) {
    uint32_t code = 0;
    for (int plane = 0; plane < kClipPlanes; ++plane)
        code |= (clipDistance(p, plane) < 0 ? 1u : 0u) << plane;
    return code;
}

bool finite(const glm::vec4& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(p.w);
}

VertexOut lerp(const VertexOut& a, const VertexOut& b, float t, uint32_t varyings) {
    VertexOut out;
    out.position = a.position + (b.position - a.position) * t;
    for (uint32_t i = 0; i < varyings; ++i)
        out.varyings[i] = a.varyings[i] + (b.varyings[i] - a.varyings[i]) * t;
    return out;
}

int64_t floorDiv(int64_t a, int64_t b) { // b > 0
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// One edge's inside condition along a row: 256·a·x + rowC >= 0 for the
// pixel column x. For a != 0 the bound floor(rowC / (256·|a|)) is stepped
// from row to row exactly, without dividing.
struct EdgeWalker {
    int64_t a = 0, rowC = 0, rowStep = 0;
    int64_t divisor = 1, quotient = 0, remainder = 0, quotientStep = 0, remainderStep = 0;

    void start(int64_t ea, int64_t eb, int64_t ec, int64_t firstRowCentre) {
        a = ea;
        rowC = 128 * ea + eb * firstRowCentre + ec;
        rowStep = 256 * eb;
        if (a == 0)
            return;
        divisor = 256 * (a < 0 ? -a : a);
        quotient = floorDiv(rowC, divisor);
        remainder = rowC - quotient * divisor;
        quotientStep = floorDiv(rowStep, divisor);
        remainderStep = rowStep - quotientStep * divisor;
    }
    void nextRow() {
        if (a == 0) {
            rowC += rowStep;
            return;
        }
        quotient += quotientStep;
        remainder += remainderStep;
        if (remainder >= divisor) {
            remainder -= divisor;
            ++quotient;
        }
    }
    // Narrows [first, last] to the columns inside this edge.
    void limit(int64_t& first, int64_t& last) const {
        if (a > 0)
            first = std::max(first, -quotient);
        else if (a < 0)
            last = std::min(last, quotient);
        else if (rowC < 0)
            last = first - 1;
    }
};

uint8_t applyStencilOperation(StencilOperation op, uint8_t value) {
    switch (op) {
    case StencilOperation::IncrementClamp:
        return value < 255 ? uint8_t(value + 1) : value;
    case StencilOperation::DecrementClamp:
        return value > 0 ? uint8_t(value - 1) : value;
    case StencilOperation::Keep:
        break;
    }
    return value;
}

} // namespace

void shadeVertices(const RasterState& state, const std::vector<uint32_t>& vertexIds, VertexOut* out) {
    const VertexFunctionFn vertexFunction = state.pipeline->vertexFunction();
    for (size_t i = 0; i < vertexIds.size(); ++i) {
        out[i] = VertexOut{};
        vertexFunction(vertexIds[i], *state.vertexBuffers, out[i]);
    }
}

DrawOutcome Rasterizer::draw(const RasterTarget& target, const RasterState& state, PrimitiveType type,
                             const std::vector<uint32_t>& vertexIds) {
    shaded_.resize(vertexIds.size());
    shadeVertices(state, vertexIds, shaded_.data());
    return drawShaded(target, state, type, shaded_.data(), shaded_.size());
}

DrawOutcome Rasterizer::drawShaded(const RasterTarget& target, const RasterState& state, PrimitiveType type,
                                   const VertexOut* shaded, size_t n) {
    target_ = &target;
    state_ = &state;
    outcome_ = {};
    varyingCount_ = state.pipeline->varyings();
    output_.setup(state.pipeline->colorAttachment(), target.color->pixelFormat());
    shortcuts_ = shortcutsEnabled();
    const bool texelsTimesColor = shortcuts_ && state.pipeline->descriptor().fragmentFunction->form() ==
                                                    FragmentForm::SampledTimesColor;
    copyDraw_ = texelsTimesColor && output_.copiesSource();
    blendDraw_ = texelsTimesColor && !copyDraw_ && output_.blendsTexels();

    switch (type) {
    case PrimitiveType::Triangle:
        for (size_t i = 0; i + 2 < n; i += 3)
            drawTriangle(shaded[i], shaded[i + 1], shaded[i + 2]);
        break;
    case PrimitiveType::TriangleStrip:
        // Every other triangle swaps its first two vertices to keep the winding.
        for (size_t i = 0; i + 2 < n; ++i) {
            if (i % 2 == 0)
                drawTriangle(shaded[i], shaded[i + 1], shaded[i + 2]);
            else
                drawTriangle(shaded[i + 1], shaded[i], shaded[i + 2]);
        }
        break;
    case PrimitiveType::Line:
        for (size_t i = 0; i + 1 < n; i += 2)
            drawLine(shaded[i], shaded[i + 1]);
        break;
    case PrimitiveType::LineStrip:
        for (size_t i = 0; i + 1 < n; ++i)
            drawLine(shaded[i], shaded[i + 1]);
        break;
    case PrimitiveType::Point:
        for (size_t i = 0; i < n; ++i)
            drawPoint(shaded[i]);
        break;
    }
    return outcome_;
}

void Rasterizer::drawTriangle(const VertexOut& a, const VertexOut& b, const VertexOut& c) {
    if (!finite(a.position) || !finite(b.position) || !finite(c.position))
        return;
    const uint32_t codes[3] = {outcode(a.position), outcode(b.position), outcode(c.position)};
    if (codes[0] & codes[1] & codes[2])
        return;
    const uint32_t crossed = codes[0] | codes[1] | codes[2];
    if (!crossed) {
        const VertexOut* v[3] = {&a, &b, &c};
        drawProjected(v);
        return;
    }
    // Sutherland-Hodgman against each plane some vertex lies outside of.
    std::array<VertexOut, kMaxClipVertices> polygon{a, b, c}, next;
    uint32_t count = 3;
    for (int plane = 0; plane < kClipPlanes && count >= 3; ++plane) {
        if (!(crossed & (1u << plane)))
            continue;
        uint32_t kept = 0;
        for (uint32_t i = 0; i < count; ++i) {
            const VertexOut& p = polygon[i];
            const VertexOut& q = polygon[(i + 1) % count];
            const float dp = clipDistance(p.position, plane);
            const float dq = clipDistance(q.position, plane);
            if (dp >= 0)
                next[kept++] = p;
            if ((dp >= 0) != (dq >= 0))
                next[kept++] = lerp(p, q, dp / (dp - dq), varyingCount_);
        }
        polygon = next;
        count = kept;
    }
    for (uint32_t i = 1; i + 1 < count; ++i) {
        const VertexOut* v[3] = {&polygon[0], &polygon[i], &polygon[i + 1]};
        drawProjected(v);
    }
}

bool Rasterizer::toWindow(const VertexOut& v, WindowVertex& out) const {
    const glm::vec4& p = v.position;
    if (!(p.w > 0))
        return false;
    const Viewport& viewport = target_->viewport;
    const double x = double(p.x) / p.w, y = double(p.y) / p.w;
    out.x = viewport.originX + (x + 1.0) * 0.5 * viewport.width;
    out.y = viewport.originY + (1.0 - y) * 0.5 * viewport.height;
    out.invW = 1.0f / p.w;
    out.varyings = v.varyings;
    return true;
}

void Rasterizer::drawProjected(const VertexOut* const* v) {
    WindowVertex w[3];
    for (int i = 0; i < 3; ++i)
        if (!toWindow(*v[i], w[i]))
            return;
    rasterize(w[0], w[1], w[2], false);
}

// A line is a quad one pixel wide along the segment; points are squares of
// the point size. Both are always front-facing and are dropped, not
// clipped, when an end leaves the clip volume.
void Rasterizer::drawLine(const VertexOut& a, const VertexOut& b) {
    if (!finite(a.position) || !finite(b.position) || outcode(a.position) || outcode(b.position))
        return;
    WindowVertex p, q;
    if (!toWindow(a, p) || !toWindow(b, q))
        return;
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0)
        return;
    const double nx = -dy / length * 0.5, ny = dx / length * 0.5;
    const WindowVertex c0{p.x + nx, p.y + ny, p.invW, p.varyings}, c1{q.x + nx, q.y + ny, q.invW, q.varyings};
    const WindowVertex c2{q.x - nx, q.y - ny, q.invW, q.varyings}, c3{p.x - nx, p.y - ny, p.invW, p.varyings};
    rasterize(c0, c1, c2, true);
    rasterize(c0, c2, c3, true);
}

void Rasterizer::drawPoint(const VertexOut& v) {
    WindowVertex p;
    if (!finite(v.position) || outcode(v.position) || !toWindow(v, p))
        return;
    const double half = std::clamp(std::isfinite(v.pointSize) ? double(v.pointSize) : 1.0, 1.0, 511.0) * 0.5;
    const WindowVertex c0{p.x - half, p.y - half, p.invW, p.varyings},
        c1{p.x + half, p.y - half, p.invW, p.varyings};
    const WindowVertex c2{p.x + half, p.y + half, p.invW, p.varyings},
        c3{p.x - half, p.y + half, p.invW, p.varyings};
    rasterize(c0, c1, c2, true);
    rasterize(c0, c2, c3, true);
}

void Rasterizer::rasterize(WindowVertex v0, WindowVertex v1, WindowVertex v2, bool alwaysFront) {
    int64_t x[3] = {std::llround(v0.x * kSubpixels), std::llround(v1.x * kSubpixels),
                    std::llround(v2.x * kSubpixels)};
    int64_t y[3] = {std::llround(v0.y * kSubpixels), std::llround(v1.y * kSubpixels),
                    std::llround(v2.y * kSubpixels)};
    int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (area == 0)
        return;
    // Positive area is clockwise on screen (y down): the front face.
    const bool front = alwaysFront || area > 0;
    if ((state_->cullMode == CullMode::Back && !front) || (state_->cullMode == CullMode::Front && front))
        return;
    if (area < 0) {
        std::swap(v1, v2);
        std::swap(x[1], x[2]);
        std::swap(y[1], y[2]);
        area = -area;
    }

    // Rows and columns whose pixel centres may be inside, within the area drawn.
    const int64_t minX = std::min({x[0], x[1], x[2]}), maxX = std::max({x[0], x[1], x[2]});
    const int64_t minY = std::min({y[0], y[1], y[2]}), maxY = std::max({y[0], y[1], y[2]});
    const int64_t firstRow = std::max<int64_t>(target_->top, floorDiv(minY - 128 + 255, 256));
    const int64_t lastRow = std::min<int64_t>(target_->bottom - 1, floorDiv(maxY - 128, 256));
    const int64_t firstColumn = std::max<int64_t>(target_->left, floorDiv(minX - 128 + 255, 256));
    const int64_t lastColumn = std::min<int64_t>(target_->right - 1, floorDiv(maxX - 128, 256));
    if (firstRow > lastRow || firstColumn > lastColumn)
        return;

    // Edge i runs from vertex i to vertex i + 1; inside is E >= 0 on top and
    // left edges and E > 0 on the others (top-left rule).
    EdgeWalker edges[3];
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const int64_t dx = x[j] - x[i], dy = y[j] - y[i];
        const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        const int64_t a = -dy, b = dx;
        const int64_t c = -(a * x[i] + b * y[i]) - (topLeft ? 0 : 1);
        edges[i].start(a, b, c, firstRow * 256 + 128);
    }

    // Attribute planes over window pixels; with differing w the planes hold
    // value / w and 1 / w, divided per fragment.
    perspective_ = !(v0.invW == v1.invW && v1.invW == v2.invW);
    planeCount_ = varyingCount_ + (perspective_ ? 1 : 0);
    originX_ = double(x[0]) / kSubpixels;
    originY_ = double(y[0]) / kSubpixels;
    const double dx1 = double(x[1] - x[0]) / kSubpixels, dy1 = double(y[1] - y[0]) / kSubpixels;
    const double dx2 = double(x[2] - x[0]) / kSubpixels, dy2 = double(y[2] - y[0]) / kSubpixels;
    const double det = dx1 * dy2 - dx2 * dy1;
    for (uint32_t k = 0; k < planeCount_; ++k) {
        double a0, a1, a2;
        if (k == varyingCount_) {
            a0 = v0.invW, a1 = v1.invW, a2 = v2.invW;
        } else if (perspective_) {
            a0 = double(v0.varyings[k]) * v0.invW, a1 = double(v1.varyings[k]) * v1.invW,
            a2 = double(v2.varyings[k]) * v2.invW;
        } else {
            a0 = v0.varyings[k], a1 = v1.varyings[k], a2 = v2.varyings[k];
        }
        const double d1 = a1 - a0, d2 = a2 - a0;
        planes_[k] = {a0, (d1 * dy2 - d2 * dy1) / det, (d2 * dx1 - d1 * dx2) / det};
    }
    stencil_ = state_->depthStencil && target_->stencil ? state_->depthStencil->stencilFor(front) : nullptr;
    for (uint32_t k = 0; k < varyingCount_; ++k)
        uniform_[k] = shortcuts_ && !perspective_ && planes_[k].ddx == 0;
    bool texelsTimesOne = (copyDraw_ || blendDraw_) && !stencil_ && !perspective_ && varyingCount_ >= 6;
    for (uint32_t k = 2; texelsTimesOne && k < 6; ++k)
        texelsTimesOne = uniform_[k] && planes_[k].ddy == 0 && float(planes_[k].atOrigin) == 1.0f;
    copyTriangle_ = texelsTimesOne && copyDraw_;
    // Such a triangle with rows of one texel row has its runs copied or
    // blended without shading them.
    texelRuns_ = false;
    sourceClear_ = nullptr;
    if (texelsTimesOne && uniform_[1]) {
        FragmentSpan derivatives;
        for (uint32_t k = 0; k < 2; ++k) {
            derivatives.ddx[k] = float(planes_[k].ddx);
            derivatives.ddy[k] = float(planes_[k].ddy);
        }
        const FragmentResources resources{*state_->fragmentBuffers, state_->texture0, state_->sampler0};
        texelRuns_ = runFinder_.prepare(derivatives, resources, 0, 1);
        // A target that is its own source has its clear carried out first.
        sourceClear_ = texelRuns_ ? state_->texture0->existingPendingClear() : nullptr;
        if (sourceClear_ && state_->texture0 == target_->color) {
            state_->texture0->finishPendingClear();
            sourceClear_ = nullptr;
        }
    }

    // Every fragment is written as it comes, whatever the pixel held.
    const bool replaces = output_.copiesSource() && !stencil_;
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        int64_t first = firstColumn, last = lastColumn;
        for (const EdgeWalker& edge : edges)
            edge.limit(first, last);
        if (target_->pendingClear && first <= last)
            target_->pendingClear->beforeDraw(int32_t(row), int32_t(first), int32_t(last + 1), replaces);
        for (int64_t column = first; column <= last; column += kSpanChunk) {
            const uint32_t n = uint32_t(std::min<int64_t>(kSpanChunk, last - column + 1));
            if (!(texelRuns_ && texelRun(int32_t(column), int32_t(row), n)))
                shadeRun(int32_t(column), int32_t(row), n);
        }
        for (EdgeWalker& edge : edges)
            edge.nextRow();
    }
}

void Rasterizer::shadeRun(int32_t x, int32_t y, uint32_t n) {
    outcome_.fragments += n;

    // Stencil test and operations; fragments beyond a smaller stencil
    // attachment are drawn untested. `pass` holds all-ones for fragments
    // that go on to the colour attachment.
    alignas(16) uint32_t pass[kSpanChunk];
    std::fill_n(pass, n, ~0u);
    if (stencil_) {
        Texture& stencil = *target_->stencil;
        const int32_t width = int32_t(stencil.width());
        const uint32_t tested =
            y < int32_t(stencil.height()) ? uint32_t(std::clamp(width - x, 0, int32_t(n))) : 0u;
        outcome_.outsideStencil = outcome_.outsideStencil || tested < n;
        uint8_t* values = stencil.storage() + size_t(y) * stencil.width() + size_t(x);
        const StencilDescriptor& s = *stencil_;
        const uint8_t reference = state_->stencilReference & s.readMask;
        bool anyPass = tested < n;
        for (uint32_t i = 0; i < tested; ++i) {
            const uint8_t value = values[i];
            const bool passed =
                s.stencilCompareFunction == CompareFunction::Always || reference == (value & s.readMask);
            const uint8_t updated = applyStencilOperation(
                passed ? s.depthStencilPassOperation : s.stencilFailureOperation, value);
            values[i] = uint8_t((value & ~s.writeMask) | (updated & s.writeMask));
            pass[i] = passed ? ~0u : 0u;
            anyPass = anyPass || passed;
        }
        if (!anyPass)
            return;
    }
    if (state_->pipeline->colorAttachment().writeMask == ColorWriteMaskNone)
        return;

    // Varyings at the pixel centres of the run, for whole groups of lanes.
    const uint32_t lanes = (n + kSpanLanes - 1) / kSpanLanes * kSpanLanes;
    alignas(16) float values[kMaxVaryings + 1][kSpanChunk];
    FragmentSpan span;
    span.count = lanes;
    span.active = n;
    for (uint32_t k = 0; k < planeCount_; ++k) {
        if (k < varyingCount_ && uniform_[k]) {
            span.varyings[k] = uniformLanes(k, uniformValue(planes_[k], x, y));
            span.uniform[k] = true;
            continue;
        }
        if (k < varyingCount_)
            span.varyings[k] = values[k];
        planeLanes(planes_[k], x, y, lanes, values[k]);
    }
    for (uint32_t k = 0; k < varyingCount_; ++k) {
        span.ddx[k] = float(planes_[k].ddx);
        span.ddy[k] = float(planes_[k].ddy);
    }
    if (perspective_) {
        const float* q = values[varyingCount_];
        const Plane& qPlane = planes_[varyingCount_];
        for (uint32_t k = 0; k < varyingCount_; ++k) {
            // Derivatives at the start of the run: d(a/q) = (da - (a/q) dq) / q.
            const float value = values[k][0] / q[0];
            span.ddx[k] = float((planes_[k].ddx - value * qPlane.ddx) / q[0]);
            span.ddy[k] = float((planes_[k].ddy - value * qPlane.ddy) / q[0]);
            float* out = values[k];
            for (uint32_t i = 0; i < lanes; ++i)
                out[i] /= q[i];
        }
    }
    std::fill(pass + n, pass + lanes, 0u);

    Texture& target = *target_->color;
    uint8_t* pixels = target.storage() + size_t(y) * target.rowPitch() + size_t(x) * 4;
    if (copyTriangle_) {
        const FragmentResources resources{*state_->fragmentBuffers, state_->texture0, state_->sampler0};
        if (const TexelRun run = texelRun0(span, resources, 0, 1, n); run.texels) {
            putTexels(run, pixels, n);
            outcome_.copiedFragments += n;
            return;
        }
    }
    ColorSpan color;
    const FragmentResources resources{*state_->fragmentBuffers, state_->texture0, state_->sampler0};
    state_->pipeline->fragmentFunction()(span, resources, color);
    output_.write(pixels, n, color, pass);
}

const float* Rasterizer::uniformLanes(uint32_t k, float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    if (bits != uniformBits_[k]) {
        std::fill(std::begin(uniformLanes_[k]), std::end(uniformLanes_[k]), value);
        uniformBits_[k] = bits;
    }
    return uniformLanes_[k];
}

float Rasterizer::planeStart(const Plane& plane, int32_t x, int32_t y) const {
    const double cx = double(x) + 0.5 - originX_, cy = double(y) + 0.5 - originY_;
    return float(plane.atOrigin + plane.ddx * cx + plane.ddy * cy);
}

// Every lane's start + lane × step, with a step of ±0.
float Rasterizer::uniformValue(const Plane& plane, int32_t x, int32_t y) const {
    return planeStart(plane, x, y) + 0.0f * float(plane.ddx);
}

void Rasterizer::planeLanes(const Plane& plane, int32_t x, int32_t y, uint32_t lanes, float* out) const {
    rampLanes(planeStart(plane, x, y), float(plane.ddx), lanes, out);
}

// A run whose fragments are texels as they are, found with the varyings
// that locate them alone, then copied or blended in integers.
bool Rasterizer::texelRun(int32_t x, int32_t y, uint32_t n) {
    TexelRun run = runFinder_.find(planeStart(planes_[0], x, y), float(planes_[0].ddx),
                                   uniformValue(planes_[1], x, y), n);
    if (!run.texels)
        return false;
    Texture& target = *target_->color;
    uint8_t* pixels = target.storage() + size_t(y) * target.rowPitch() + size_t(x) * 4;
    outcome_.fragments += n;
    // Texels a clear of the source still waits for are its colour.
    alignas(16) uint8_t cleared[kSpanChunk * 4];
    if (sourceClear_ && sourceClear_->waits(run.row)) {
        if (copyTriangle_ && run.bgra == output_.bgra()) {
            sourceClear_->copyWaiting(run.row, run.column, n, pixels);
            outcome_.copiedFragments += n;
            return true;
        }
        sourceClear_->copyWaiting(run.row, run.column, n, cleared);
        run.texels = cleared;
    }
    if (copyTriangle_) {
        putTexels(run, pixels, n);
        outcome_.copiedFragments += n;
    } else {
        output_.blendTexels(pixels, run.texels, run.bgra, n);
        outcome_.blendedTexelFragments += n;
    }
    return true;
}

// Texels times 1, unblended and unclamped, are the texels again: a unorm
// value v / 255 (either way sampling makes it) packs back to v.
void Rasterizer::putTexels(const TexelRun& run, uint8_t* pixels, uint32_t n) const {
    if (run.bgra == output_.bgra()) {
        std::memcpy(pixels, run.texels, size_t(n) * 4);
        return;
    }
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* in = run.texels + size_t(i) * 4;
        uint8_t* out = pixels + size_t(i) * 4;
        const uint8_t swapped[4] = {in[2], in[1], in[0], in[3]};
        std::memcpy(out, swapped, 4);
    }
}

} // namespace mtl::detail
