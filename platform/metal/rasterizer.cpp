// Conventions: normalized device coordinates have +y up and z in [0, 1];
// window coordinates have the origin at the top left, +y down, and pixel
// centres at (x + 0.5, y + 0.5). Front faces are clockwise on screen.
// Primitives are clipped to 0 <= z <= w and to a guard band of ±64 w in x
// and y; the viewport then confines drawing to its pixels.
#include "platform/metal/rasterizer.h"

#include "platform/metal/box_quad.h"
#include "platform/metal/damage_region.h"
#include "platform/metal/ink_map.h"
#include "platform/metal/shortcuts.h"
#include "platform/metal/simd.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <immintrin.h>

namespace mtl::detail {
namespace {

constexpr double kSubpixels = 256.0;
constexpr float kGuardBand = 64.0f;
constexpr int kClipPlanes = 6;
constexpr uint32_t kMaxClipVertices = 3 + kClipPlanes;
// How far below a texel run its target's pixels are fetched ahead.
constexpr int32_t kPrefetchRows = 2;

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

// A window coordinate in subpixels, rounded half away from zero as llround
// does, without its call: coordinates within the guard band stay far below
// 2^52, where truncation and the remainder are exact.
int64_t toSubpixels(double coordinate) {
    const double scaled = coordinate * kSubpixels;
    const int64_t whole = int64_t(scaled);
    const double fraction = scaled - double(whole);
    return whole + (fraction >= 0.5 ? 1 : 0) - (fraction <= -0.5 ? 1 : 0);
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

// Whether two stencil rules (or their absence) test and update alike; the
// depth failure operation never applies, there being no depth attachment.
bool sameRule(const StencilDescriptor* a, const StencilDescriptor* b) {
    if (!a || !b)
        return a == b;
    return a->stencilCompareFunction == b->stencilCompareFunction &&
           a->stencilFailureOperation == b->stencilFailureOperation &&
           a->depthStencilPassOperation == b->depthStencilPassOperation && a->readMask == b->readMask &&
           a->writeMask == b->writeMask;
}

// Values stepped up or down by one, clamped, sixteen at a time where the
// machine has the registers (the same bytes).
template <bool Up> void stepValues(uint8_t* values, uint32_t n) {
    uint32_t i = 0;
#if defined(__SSE2__)
    const __m128i one = _mm_set1_epi8(1);
    for (; i + 16 <= n; i += 16) {
        auto* group = reinterpret_cast<__m128i*>(values + i);
        const __m128i v = _mm_loadu_si128(group);
        _mm_storeu_si128(group, Up ? _mm_adds_epu8(v, one) : _mm_subs_epu8(v, one));
    }
#endif
    for (; i < n; ++i)
        values[i] = Up ? uint8_t(std::min<uint8_t>(values[i], 254) + 1) : uint8_t(std::max<uint8_t>(values[i], 1) - 1);
}

// Thirty-two at a time with wide registers.
template <bool Up> [[gnu::target("avx2")]] void stepValuesWide(uint8_t* values, uint32_t n) {
    uint32_t i = 0;
    const __m256i one = _mm256_set1_epi8(1);
    for (; i + 32 <= n; i += 32) {
        auto* group = reinterpret_cast<__m256i*>(values + i);
        const __m256i v = _mm256_loadu_si256(group);
        _mm256_storeu_si256(group, Up ? _mm256_adds_epu8(v, one) : _mm256_subs_epu8(v, one));
    }
    stepValues<Up>(values + i, n - i);
}

void stepStencil(uint8_t* values, uint32_t n, bool up) {
    static const bool wide = ColorOutput::hasWideRegisters();
    if (wide)
        (up ? stepValuesWide<true> : stepValuesWide<false>)(values, n);
    else
        (up ? stepValues<true> : stepValues<false>)(values, n);
}

// The bits of a run's first `n` lanes; every bit for runs of 64 or more.
uint64_t firstBits(uint32_t n) {
    return n >= 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1;
}

// Whether each of n <= 64 values, masked, equals `reference`: bit i of the
// answer, and all ones or zeros in pass[i] where `pass` is given.
uint64_t testEqual(const uint8_t* values, uint32_t n, uint8_t readMask, uint8_t reference, uint32_t* pass) {
    uint32_t i = 0;
    uint64_t bits = 0;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi8(char(readMask)), wanted = _mm_set1_epi8(char(reference));
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(values + i)), mask);
        const __m128i equal = _mm_cmpeq_epi8(v, wanted);
        bits |= uint64_t(uint32_t(_mm_movemask_epi8(equal))) << i;
        if (!pass)
            continue;
        // Each byte's answer spread over its lane's four bytes.
        const __m128i low = _mm_unpacklo_epi8(equal, equal), high = _mm_unpackhi_epi8(equal, equal);
        auto* out = reinterpret_cast<__m128i*>(pass + i);
        _mm_storeu_si128(out, _mm_unpacklo_epi16(low, low));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(low, low));
        _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(high, high));
        _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(high, high));
    }
#endif
    for (; i < n; ++i) {
        const bool passed = (values[i] & readMask) == reference;
        if (pass)
            pass[i] = 0u - uint32_t(passed);
        bits |= uint64_t(passed) << i;
    }
    return bits;
}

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
    targetPixels_ = target.color->storage();
    stencilValues_ = target.stencil ? target.stencil->storage() : nullptr;
    targetPitch_ = target.color->rowPitch();
    targetRows_ = int32_t(target.color->height());
    varyingCount_ = state.pipeline->varyings();
    output_.setup(state.pipeline->colorAttachment(), target.color->pixelFormat());
    shortcuts_ = shortcutsEnabled();
    const bool texelsTimesColor = shortcuts_ && state.pipeline->descriptor().fragmentFunction->form() ==
                                                    FragmentForm::SampledTimesColor;
    lanewise_ = texelsTimesColor;
    copyDraw_ = texelsTimesColor && output_.copiesSource();
    blendDraw_ = texelsTimesColor && !copyDraw_ && output_.blendsTexels();
    stencilOnly_ = shortcuts_ && target.stencil && state.depthStencil &&
                   state.pipeline->colorAttachment().writeMask == ColorWriteMaskNone;

    switch (type) {
    case PrimitiveType::Triangle:
        for (size_t i = 0; i + 2 < n; i += 3) {
            if ((lanewise_ || stencilOnly_) && i + 5 < n && drawQuad(shaded + i)) {
                i += 3;
                continue;
            }
            drawTriangle(shaded[i], shaded[i + 1], shaded[i + 2]);
        }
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

// Two triangles that split a screen-aligned rectangle along a diagonal,
// whose fragments are texels times one colour, one texel a pixel: every pixel
// centre of the rectangle lies in exactly one of them (the top-left rule on
// its edges, and on the diagonal, which each takes the other way round), and
// where both triangles' planes take the same texel at every column and row
// drawn, as checked here, a row of the rectangle is one run of texels.
// Drawn into the stencil alone, such a rectangle steps its rows' values.
// False, with nothing drawn, for anything else.
bool Rasterizer::drawQuad(const VertexOut* v) {
    const Texture* source = state_->texture0;
    // Under a stencil, only a rule both faces share: the triangles' faces
    // are not looked at here.
    const DepthStencilState* depthStencil = target_->stencil ? state_->depthStencil : nullptr;
    if (state_->cullMode != CullMode::None ||
        (depthStencil && !sameRule(depthStencil->stencilFor(true), depthStencil->stencilFor(false))))
        return false;
    if (!stencilOnly_ && (!source || source == target_->color))
        return false;
    if (const PendingClear* clear = source ? source->existingPendingClear() : nullptr;
        !stencilOnly_ && clear && clear->active())
        return false;
    WindowVertex w[6];
    int64_t x[6], y[6];
    for (int i = 0; i < 6; ++i) {
        if (!finite(v[i].position) || outcode(v[i].position) || !toWindow(v[i], w[i]) ||
            w[i].invW != w[0].invW)
            return false;
        x[i] = toSubpixels(w[i].x);
        y[i] = toSubpixels(w[i].y);
    }
    const int64_t left = std::min({x[0], x[1], x[2], x[3], x[4], x[5]});
    const int64_t right = std::max({x[0], x[1], x[2], x[3], x[4], x[5]});
    const int64_t top = std::min({y[0], y[1], y[2], y[3], y[4], y[5]});
    const int64_t bottom = std::max({y[0], y[1], y[2], y[3], y[4], y[5]});
    if (left == right || top == bottom || !twoTrianglesFillTheirBox(x, y))
        return false;
    int order[2][3];
    for (int t = 0; t < 2; ++t) {
        // Clockwise on screen, as rasterize orders a triangle.
        const int i = 3 * t;
        const int64_t area = (x[i + 1] - x[i]) * (y[i + 2] - y[i]) - (x[i + 2] - x[i]) * (y[i + 1] - y[i]);
        order[t][0] = i;
        order[t][1] = area > 0 ? i + 1 : i + 2;
        order[t][2] = area > 0 ? i + 2 : i + 1;
    }

    // Pixel centres inside: left and top edges inclusive, right and bottom exclusive.
    const int64_t firstRow = std::max<int64_t>(target_->top, floorDiv(top - 128 + 255, 256));
    const int64_t lastRow = std::min<int64_t>(target_->bottom - 1, floorDiv(bottom - 129, 256));
    // Each column takes its texel alone, so clipping columns here is exact.
    const int64_t firstColumn = std::max<int64_t>(target_->left, floorDiv(left - 128 + 255, 256));
    const int64_t lastColumn = std::min<int64_t>(target_->right - 1, floorDiv(right - 129, 256));
    if (firstRow > lastRow || firstColumn > lastColumn)
        return true;
    if (stencilOnly_)
        return stencilQuad(*depthStencil, PixelRect{int32_t(firstColumn), int32_t(firstRow),
                                                    int32_t(lastColumn + 1), int32_t(lastRow + 1)});

    Plane planes[2][kMaxVaryings];
    double originX[2], originY[2];
    float colors[2][4];
    for (int t = 0; t < 2; ++t) {
        const int* o = order[t];
        const int64_t tx[3] = {x[o[0]], x[o[1]], x[o[2]]}, ty[3] = {y[o[0]], y[o[1]], y[o[2]]};
        setPlanes(w[o[0]], w[o[1]], w[o[2]], tx, ty, false, planes[t], originX[t], originY[t]);
        if (!constantColor(planes[t], colors[t]) || planes[t][0].ddy != 0 || planes[t][1].ddx != 0 ||
            !prepareFinder(quadFinders_[t], planes[t]))
            return false;
    }
    if (!quadFinders_[0].samples(quadFinders_[1]) || !std::equal(colors[0], colors[0] + 4, colors[1]))
        return false;
    // Texels times anything but 1, or blended where no integer kernel
    // does, are shaded from the texels found.
    const bool texelsAsTheyAre = (copyDraw_ || blendDraw_) && timesOne(colors[0]);
    if (!texelsAsTheyAre && state_->pipeline->colorAttachment().writeMask == ColorWriteMaskNone)
        return false;
    // The columns' texels, as each triangle's runs find them from any of
    // its columns: u does not change down a column.
    auto u = [&](int t, int64_t column) __attribute__((always_inline)) {
        const double cx = double(column) + 0.5 - originX[t], cy = double(firstRow) + 0.5 - originY[t];
        return float(planes[t][0].atOrigin + planes[t][0].ddx * cx + planes[t][0].ddy * cy);
    };
    // The rows' texels: v does not change along a row.
    auto texelRow = [&](int t, int64_t row, int32_t& texel) __attribute__((always_inline)) {
        const double cx = double(firstColumn) + 0.5 - originX[t], cy = double(row) + 0.5 - originY[t];
        const float value = float(planes[t][1].atOrigin + planes[t][1].ddx * cx + planes[t][1].ddy * cy) +
                            0.0f * float(planes[t][1].ddx);
        return quadFinders_[t].row(value, texel);
    };
    int32_t firstTexel = 0;
    if (!quadFinders_[0].exactSteps(u(0, firstColumn), float(planes[0][0].ddx), 1, firstTexel))
        return false;
    // Both triangles' columns step one texel each, exactly, where their u
    // planes' steps are one texel and their first u exact: u down every
    // column is then exact too, cx and the planes' sums being exact in
    // doubles at these sizes (see TexelRunFinder::exactSteps). Else each
    // column is checked.
    const uint32_t columns = uint32_t(lastColumn - firstColumn + 1), rows = uint32_t(lastRow - firstRow + 1);
    bool steppedColumns = true, steppedRows = true;
    int32_t firstTexelRow = 0;
    for (int t = 0; t < 2; ++t) {
        const Plane& us = planes[t][0];
        const double u0 = us.atOrigin + us.ddx * (double(firstColumn) + 0.5 - originX[t]);
        int32_t texel = 0;
        steppedColumns = steppedColumns && us.ddx == double(float(us.ddx)) && double(float(u0)) == u0 &&
                         quadFinders_[t].exactSteps(float(u0), float(us.ddx), columns, texel) && texel == firstTexel;
        // Rows likewise, each triangle from its own plane.
        const Plane& vs = planes[t][1];
        const double v0 = vs.atOrigin + vs.ddy * (double(firstRow) + 0.5 - originY[t]);
        int32_t row = 0;
        steppedRows = steppedRows && quadFinders_[t].exactRows(v0, vs.ddy, rows, row) &&
                      (t == 0 ? (firstTexelRow = row, true) : row == firstTexelRow);
    }
    for (int64_t column = firstColumn; column <= lastColumn && !steppedColumns; ++column) {
        for (int t = 0; t < 2; ++t) {
            int32_t texel;
            if (!quadFinders_[t].exactSteps(u(t, column), float(planes[t][0].ddx), 1, texel) ||
                texel != firstTexel + int32_t(column - firstColumn))
                return false;
        }
    }
    // The texel rows of the first rows, kept for drawing them.
    constexpr int64_t kKeptRows = 64;
    int32_t keptRows[kKeptRows];
    for (int64_t row = firstRow; row <= lastRow && !steppedRows; ++row) {
        int32_t texels[2];
        if (!texelRow(0, row, texels[0]) || !texelRow(1, row, texels[1]) || texels[0] != texels[1])
            return false;
        if (row - firstRow < kKeptRows)
            keptRows[row - firstRow] = texels[0];
    }

    stencil_ = depthStencil ? depthStencil->stencilFor(true) : nullptr;
    if (stencil_)
        prepareStencil(*stencil_, state_->stencilReference);
    const bool replaces = output_.copiesSource() && !stencil_;
    const TexelRunFinder& finder = quadFinders_[0];
    sourceClear_ = nullptr;
    const ColumnRun whole{int32_t(firstColumn), int32_t(lastColumn + 1)};
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        const std::span<const ColumnRun> runs =
            target_->region ? target_->region->runs(int32_t(row)) : std::span<const ColumnRun>(&whole, 1);
        if (runs.empty())
            continue;
        if (target_->pendingClear)
            target_->pendingClear->beforeDraw(int32_t(row), int32_t(firstColumn), int32_t(lastColumn + 1),
                                              replaces);
        int32_t texelY = 0;
        if (steppedRows)
            texelY = firstTexelRow + int32_t(row - firstRow);
        else if (row - firstRow < kKeptRows)
            texelY = keptRows[row - firstRow];
        else
            texelRow(0, row, texelY);
        for (const ColumnRun& part : runs) {
            const int64_t from = std::max<int64_t>(firstColumn, part.left);
            const int64_t to = std::min<int64_t>(lastColumn, int64_t(part.right) - 1);
            for (int64_t column = from; column <= to; column += kSpanChunk) {
                const uint32_t n = uint32_t(std::min<int64_t>(kSpanChunk, to - column + 1));
                const uint8_t* texels = finder.texelAt(texelY, firstTexel + int32_t(column - firstColumn));
                if (!texelsAsTheyAre) {
                    putTintedRun(finder, texels, colors[0], int32_t(column), int32_t(row), n);
                    continue;
                }
                TexelRun run;
                run.texels = texels;
                run.bgra = finder.bgra();
                putTestedRun(run, int32_t(column), int32_t(row), n);
            }
        }
    }
    return true;
}

// Where every value takes the pass operation, each row of the rectangle is
// stepped once within the region, as its two triangles' rows together are.
bool Rasterizer::stencilQuad(const DepthStencilState& depthStencil, const PixelRect& box) {
    stencil_ = depthStencil.stencilFor(true);
    if (!stencil_)
        return false;
    prepareStencil(*stencil_, state_->stencilReference);
    if (!stencilTable_.allPass)
        return false;
    const ColumnRun whole{box.left, box.right};
    for (int32_t row = box.top; row < box.bottom; ++row) {
        const std::span<const ColumnRun> runs =
            target_->region ? target_->region->runs(row) : std::span<const ColumnRun>(&whole, 1);
        if (runs.empty())
            continue;
        if (target_->pendingClear)
            target_->pendingClear->beforeDraw(row, box.left, box.right, false);
        for (const ColumnRun& part : runs) {
            const int32_t from = std::max(box.left, part.left), to = std::min(box.right, part.right);
            if (from < to)
                stencilRow(from, row, uint32_t(to - from));
        }
    }
    return true;
}

// Attribute planes over window pixels, from vertices in clockwise order at
// (x, y) in subpixels; with perspective the planes hold value / w and 1 / w
// (after the varyings), divided per fragment.
void Rasterizer::setPlanes(const WindowVertex& v0, const WindowVertex& v1, const WindowVertex& v2,
                           const int64_t* x, const int64_t* y, bool perspective, Plane* planes,
                           double& originX, double& originY) const {
    originX = double(x[0]) / kSubpixels;
    originY = double(y[0]) / kSubpixels;
    const double dx1 = double(x[1] - x[0]) / kSubpixels, dy1 = double(y[1] - y[0]) / kSubpixels;
    const double dx2 = double(x[2] - x[0]) / kSubpixels, dy2 = double(y[2] - y[0]) / kSubpixels;
    const double det = dx1 * dy2 - dx2 * dy1;
    const uint32_t count = varyingCount_ + (perspective ? 1 : 0);
    for (uint32_t k = 0; k < count; ++k) {
        double a0, a1, a2;
        if (k == varyingCount_) {
            a0 = v0.invW, a1 = v1.invW, a2 = v2.invW;
        } else if (perspective) {
            a0 = double(v0.varyings[k]) * v0.invW, a1 = double(v1.varyings[k]) * v1.invW,
            a2 = double(v2.varyings[k]) * v2.invW;
        } else {
            a0 = v0.varyings[k], a1 = v1.varyings[k], a2 = v2.varyings[k];
        }
        const double d1 = a1 - a0, d2 = a2 - a0;
        planes[k] = {a0, (d1 * dy2 - d2 * dy1) / det, (d2 * dx1 - d1 * dx2) / det};
    }
}

// Whether a triangle's fragments, without perspective, are sampled texels
// times one colour for all of them, and that colour.
bool Rasterizer::constantColor(const Plane* planes, float* color) const {
    if (!(lanewise_ && shortcuts_) || varyingCount_ < 6)
        return false;
    for (uint32_t k = 2; k < 6; ++k) {
        if (planes[k].ddx != 0 || planes[k].ddy != 0)
            return false;
        color[k - 2] = float(planes[k].atOrigin);
    }
    return true;
}

bool Rasterizer::timesOne(const float* color) {
    return std::all_of(color, color + 4, [](float c) { return c == 1.0f; });
}

// Whether a triangle's fragments are texels times exactly 1 that the draw
// copies or blends in integers.
bool Rasterizer::texelsTimesOnePlanes(const Plane* planes) const {
    float color[4];
    return (copyDraw_ || blendDraw_) && constantColor(planes, color) && timesOne(color);
}

bool Rasterizer::prepareFinder(TexelRunFinder& finder, const Plane* planes) const {
    FragmentSpan derivatives;
    for (uint32_t k = 0; k < 2; ++k) {
        derivatives.ddx[k] = float(planes[k].ddx);
        derivatives.ddy[k] = float(planes[k].ddy);
    }
    const FragmentResources resources{*state_->fragmentBuffers, state_->texture0, state_->sampler0};
    return finder.prepare(derivatives, resources, 0, 1);
}

void Rasterizer::rasterize(WindowVertex v0, WindowVertex v1, WindowVertex v2, bool alwaysFront) {
    int64_t x[3] = {toSubpixels(v0.x), toSubpixels(v1.x), toSubpixels(v2.x)};
    int64_t y[3] = {toSubpixels(v0.y), toSubpixels(v1.y), toSubpixels(v2.y)};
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

    perspective_ = !(v0.invW == v1.invW && v1.invW == v2.invW);
    planeCount_ = varyingCount_ + (perspective_ ? 1 : 0);
    setPlanes(v0, v1, v2, x, y, perspective_, planes_, originX_, originY_);
    stencil_ = state_->depthStencil && target_->stencil ? state_->depthStencil->stencilFor(front) : nullptr;
    if (stencil_)
        prepareStencil(*stencil_, state_->stencilReference);
    for (uint32_t k = 0; k < varyingCount_; ++k)
        uniform_[k] = shortcuts_ && !perspective_ && planes_[k].ddx == 0;
    const bool texelsTimesOne = !perspective_ && texelsTimesOnePlanes(planes_);
    copyTriangle_ = texelsTimesOne && copyDraw_ && !stencil_;
    // Such a triangle with rows of one texel row has its runs copied or
    // blended without shading them, the stencil tested first.
    texelRuns_ = false;
    sourceClear_ = nullptr;
    if (texelsTimesOne && uniform_[1]) {
        texelRuns_ = prepareFinder(runFinder_, planes_);
        // A target that is its own source has its clear carried out first.
        sourceClear_ = texelRuns_ ? state_->texture0->existingPendingClear() : nullptr;
        if (sourceClear_ && state_->texture0 == target_->color) {
            state_->texture0->finishPendingClear();
            sourceClear_ = nullptr;
        }
    }

    // Samples that read no ink leave their pixels as they were: a row is
    // shaded only as far as the ink reaches, and a triangle that reads none
    // is not drawn. Chunks still start where they would, so the lanes drawn
    // take the same values.
    inkTrimmed_ = shortcuts_ && lanewise_ && !perspective_ && !texelRuns_ && state_->ink &&
                  (lastRow - firstRow + 1) * (lastColumn - firstColumn + 1) >= kInkTrimmedPixels;
    if (inkTrimmed_ && !prepareInkSides(v0, v1, v2))
        return;

    // Every fragment is written as it comes, whatever the pixel held.
    const bool replaces = output_.copiesSource() && !stencil_;
    // Only stencil values change, and every fragment passes: a row at a time.
    const bool stencilRows = stencil_ && stencilTable_.allPass &&
                             state_->pipeline->colorAttachment().writeMask == ColorWriteMaskNone;
    const DamageRegion* region = target_->region;
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        int64_t first = firstColumn, last = lastColumn;
        for (const EdgeWalker& edge : edges)
            edge.limit(first, last);
        int64_t inkFirst = first, inkLast = last;
        if (inkTrimmed_) {
            inkColumns(row, inkFirst, inkLast);
            if (inkFirst > inkLast)
                first = last + 1;
        }
        const std::span<const ColumnRun> runs = region ? region->runs(int32_t(row)) : std::span<const ColumnRun>();
        if (region && runs.empty())
            first = last + 1;
        if (target_->pendingClear && first <= last)
            target_->pendingClear->beforeDraw(int32_t(row), int32_t(first), int32_t(last + 1), replaces);
        if (stencilRows && first <= last) {
            if (!region) {
                stencilRow(int32_t(first), int32_t(row), uint32_t(last - first + 1));
            } else {
                for (const ColumnRun& run : runs) {
                    const int64_t from = std::max<int64_t>(first, run.left);
                    const int64_t to = std::min<int64_t>(last, int64_t(run.right) - 1);
                    if (from <= to)
                        stencilRow(int32_t(from), int32_t(row), uint32_t(to - from + 1));
                }
            }
            first = last + 1;
        }
        // Chunks start where they would without a region: their varyings'
        // lanes step from each chunk's first pixel.
        const ColumnRun* next = runs.data();
        const ColumnRun* end = runs.data() + runs.size();
        for (int64_t column = first; column <= last; column += kSpanChunk) {
            const uint32_t n = uint32_t(std::min<int64_t>(kSpanChunk, last - column + 1));
            const int64_t chunkLast = column + n - 1;
            if (inkFirst > chunkLast || inkLast < column)
                continue;
            if (!region) {
                if (inkFirst <= column && inkLast >= chunkLast) {
                    drawChunk(int32_t(column), int32_t(row), n);
                    continue;
                }
                // The lanes of the groups that hold the inked columns: the
                // others of those groups draw as they would in the whole.
                const uint32_t from = uint32_t(std::max(inkFirst, column) - column) / kSpanLanes * kSpanLanes;
                const uint32_t to = uint32_t(std::min(inkLast, chunkLast) - column + 1);
                shadeRun(int32_t(column), int32_t(row), std::min(n, (to + kSpanLanes - 1) / kSpanLanes * kSpanLanes),
                         from);
                continue;
            }
            if (next == end)
                break;
            drawChunkIn(int32_t(column), int32_t(row), n, next, end, inkFirst, inkLast + 1);
        }
        for (EdgeWalker& edge : edges)
            edge.nextRow();
    }
}

void Rasterizer::drawChunkIn(int32_t x, int32_t y, uint32_t n, const ColumnRun*& next, const ColumnRun* end,
                             int64_t left, int64_t right) {
    const int32_t chunkRight = x + int32_t(n);
    while (next != end && next->right <= x)
        ++next;
    if (next == end || next->left >= chunkRight)
        return;
    const int32_t low = int32_t(std::max<int64_t>(x, left)), high = int32_t(std::min<int64_t>(chunkRight, right));
    if (low >= high)
        return;
    if (low == x && high == chunkRight && next->left <= x && next->right >= chunkRight) {
        drawChunk(x, y, n);
        return;
    }
    // The parts of the chunk the runs cover; a run reaching past the chunk
    // goes on into the next.
    uint32_t from[kSpanChunk / 2 + 1], to[kSpanChunk / 2 + 1], ranges = 0;
    for (const ColumnRun* run = next; run != end && run->left < chunkRight; ++run) {
        const int32_t a = std::max(run->left, low), b = std::min(run->right, high);
        if (a >= b)
            continue;
        from[ranges] = uint32_t(a - x);
        to[ranges] = uint32_t(b - x);
        ++ranges;
    }
    if (ranges > 0)
        drawClippedChunk(x, y, n, from, to, ranges);
}

bool Rasterizer::prepareInkSides(const WindowVertex& v0, const WindowVertex& v1, const WindowVertex& v2) {
    const InkMap& ink = *state_->ink;
    const double width = double(ink.width), height = double(ink.height);
    double sLow = INFINITY, sHigh = -INFINITY, tLow = INFINITY, tHigh = -INFINITY;
    for (const WindowVertex* v : {&v0, &v1, &v2}) {
        const double s = double(v->varyings[0]) * width, t = double(v->varyings[1]) * height;
        // Drawn untrimmed where the ink's bounds do not reach.
        if (!InkMap::near(s, t)) {
            inkTrimmed_ = false;
            return true;
        }
        sLow = std::min(sLow, s), sHigh = std::max(sHigh, s);
        tLow = std::min(tLow, t), tHigh = std::max(tHigh, t);
    }
    InkMap::Sides sides;
    if (!ink.octagon(sLow, sHigh, tLow, tHigh, sides))
        return false;
    // In pixel centres (x, y): s = width (u0 + ux x + uy y), likewise t,
    // from the planes' values at the window's origin.
    const Plane& u = planes_[0];
    const Plane& v = planes_[1];
    const double u0 = u.atOrigin - u.ddx * originX_ - u.ddy * originY_;
    const double v0t = v.atOrigin - v.ddx * originX_ - v.ddy * originY_;
    for (int k = 0; k < 8; ++k) {
        const double a = sides[k][0] * width, b = sides[k][1] * height;
        const double along = a * u.ddx + b * v.ddx;
        InkSide& side = inkSides_[k];
        side.toward = along > 0 ? 1 : along < 0 ? -1 : 0;
        side.inverse = along != 0 ? 1 / along : 0;
        side.bound = sides[k][2] - a * u0 - b * v0t;
        side.down = -(a * u.ddy + b * v.ddy);
    }
    return true;
}

void Rasterizer::inkColumns(int64_t row, int64_t& first, int64_t& last) const {
    const double y = double(row) + 0.5;
    double low = -INFINITY, high = INFINITY;
    for (const InkSide& side : inkSides_) {
        const double bound = side.bound + side.down * y;
        if (side.toward > 0)
            high = std::min(high, bound * side.inverse);
        else if (side.toward < 0)
            low = std::max(low, bound * side.inverse);
        else if (bound < 0)
            low = INFINITY;
    }
    if (!(low <= high)) {
        first = last + 1;
        return;
    }
    // Columns whose centres lie within, with one more each way for rounding.
    constexpr double kFar = 1e15;
    first = std::max(first, int64_t(std::ceil(std::clamp(low, -kFar, kFar) - 0.5)) - 1);
    last = std::min(last, int64_t(std::floor(std::clamp(high, -kFar, kFar) - 0.5)) + 1);
}

void Rasterizer::drawChunk(int32_t x, int32_t y, uint32_t n) {
    if (!(texelRuns_ && texelRun(x, y, n)))
        shadeRun(x, y, n);
}

void Rasterizer::drawClippedChunk(int32_t x, int32_t y, uint32_t n, const uint32_t* from, const uint32_t* to,
                                  uint32_t ranges) {
    uint8_t* pixels = targetPixels_ + size_t(y) * targetPitch_ + size_t(x) * 4;
    // A smaller stencil attachment holds values for the chunk's first `m`.
    uint8_t* values = nullptr;
    uint32_t m = 0;
    if (stencilValues_ && y < int32_t(target_->stencil->height())) {
        m = uint32_t(std::clamp<int64_t>(int64_t(target_->stencil->width()) - x, 0, n));
        values = stencilValues_ + size_t(y) * target_->stencil->width() + size_t(x);
    }
    alignas(16) uint8_t keptPixels[kSpanChunk * 4];
    uint8_t keptValues[kSpanChunk];
    std::memcpy(keptPixels, pixels, size_t(n) * 4);
    if (m)
        std::memcpy(keptValues, values, m);
    // Where each lane's colour is its own, the groups of lanes wholly
    // outside the columns are not shaded. A run of texels found is put
    // once: put again, a blend would take its own result for the target.
    if (!lanewise_)
        drawChunk(x, y, n);
    else if (!(texelRuns_ && texelRun(x, y, n)))
        shadeRun(x, y, std::min(n, (to[ranges - 1] + kSpanLanes - 1) / kSpanLanes * kSpanLanes),
                 from[0] / kSpanLanes * kSpanLanes);
    // What lies between the runs, before the first and after the last.
    uint32_t kept = 0;
    for (uint32_t i = 0; i <= ranges; ++i) {
        const uint32_t gapEnd = i < ranges ? from[i] : n;
        if (kept < gapEnd) {
            std::memcpy(pixels + size_t(kept) * 4, keptPixels + size_t(kept) * 4, size_t(gapEnd - kept) * 4);
            if (kept < m)
                std::memcpy(values + kept, keptValues + kept, std::min(gapEnd, m) - kept);
        }
        if (i < ranges)
            kept = to[i];
    }
}

void Rasterizer::shadeRun(int32_t x, int32_t y, uint32_t n, uint32_t skip) {
    // The varyings of the run's lanes as a run from x has them; the span
    // shaded starts `skip` lanes in.
    const uint32_t lanes = (n + kSpanLanes - 1) / kSpanLanes * kSpanLanes;
    const int32_t from = x + int32_t(skip);
    const uint32_t count = n - skip;
    outcome_.fragments += count;

    // Stencil test and operations; fragments beyond a smaller stencil
    // attachment are drawn untested. `pass` holds all-ones for fragments
    // that go on to the colour attachment.
    alignas(16) uint32_t pass[kSpanChunk];
    std::fill_n(pass, count, ~0u);
    if (stencil_ && !testStencilRun(from, y, count, pass))
        return;
    if (state_->pipeline->colorAttachment().writeMask == ColorWriteMaskNone)
        return;

    // Varyings at the pixel centres of the run, for whole groups of lanes.
    alignas(16) float values[kMaxVaryings + 1][kSpanChunk];
    FragmentSpan span;
    span.count = lanes - skip;
    span.active = count;
    for (uint32_t k = 0; k < planeCount_; ++k) {
        if (k < varyingCount_ && uniform_[k]) {
            span.varyings[k] = uniformLanes(k, uniformValue(planes_[k], x, y)) + skip;
            span.uniform[k] = true;
            continue;
        }
        if (k < varyingCount_)
            span.varyings[k] = values[k] + skip;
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
    std::fill(pass + count, pass + span.count, 0u);

    uint8_t* pixels = targetPixels_ + size_t(y) * targetPitch_ + size_t(from) * 4;
    if (copyTriangle_) {
        const FragmentResources resources{*state_->fragmentBuffers, state_->texture0, state_->sampler0};
        if (const TexelRun run = texelRun0(span, resources, 0, 1, count); run.texels) {
            putTexels(run.texels, run.bgra, pixels, count);
            outcome_.copiedFragments += count;
            return;
        }
    }
    ColorSpan color;
    const FragmentResources resources{*state_->fragmentBuffers, state_->texture0, state_->sampler0};
    state_->pipeline->fragmentFunction()(span, resources, color);
    output_.write(pixels, count, color, pass);
}

void Rasterizer::prepareStencil(const StencilDescriptor& s, uint8_t reference) {
    StencilTable& table = stencilTable_;
    if (table.made && table.reference == reference && sameRule(&table.descriptor, &s))
        return;
    const uint8_t masked = reference & s.readMask;
    bool allPass = true, changes = false;
    for (int v = 0; v < 256; ++v) {
        const auto value = uint8_t(v);
        const bool passed = s.stencilCompareFunction == CompareFunction::Always || masked == (value & s.readMask);
        const uint8_t updated =
            applyStencilOperation(passed ? s.depthStencilPassOperation : s.stencilFailureOperation, value);
        const auto next = uint8_t((value & ~s.writeMask) | (updated & s.writeMask));
        table.next[v] = next;
        table.passes[v] = passed ? 1 : 0;
        allPass = allPass && passed;
        changes = changes || next != value;
    }
    table.descriptor = s;
    table.reference = reference;
    table.allPass = allPass;
    table.changes = changes;
    table.made = true;
}

void Rasterizer::stencilRow(int32_t x, int32_t y, uint32_t n) {
    outcome_.fragments += n;
    testStencilRun(x, y, n, nullptr);
}

uint64_t Rasterizer::testStencilRun(int32_t x, int32_t y, uint32_t n, uint32_t* pass) {
    Texture& stencil = *target_->stencil;
    const int32_t width = int32_t(stencil.width());
    const uint32_t tested = y < int32_t(stencil.height()) ? uint32_t(std::clamp(width - x, 0, int32_t(n))) : 0u;
    outcome_.outsideStencil = outcome_.outsideStencil || tested < n;
    uint8_t* values = stencilValues_ + size_t(y) * stencil.width() + size_t(x);
    return testStencil(values, tested, n, pass);
}

uint64_t Rasterizer::testStencil(uint8_t* values, uint32_t tested, uint32_t n, uint32_t* pass) const {
    const StencilTable& table = stencilTable_;
    if (table.allPass) {
        // Every value takes the pass operation: a step up or down, which
        // runs many values at a time, where it changes any.
        if (!table.changes)
            return firstBits(n);
        const uint8_t writeMask = table.descriptor.writeMask, kept = uint8_t(~writeMask);
        const bool up = table.descriptor.depthStencilPassOperation == StencilOperation::IncrementClamp;
        if (writeMask == 0xFF) {
            stepStencil(values, tested, up);
        } else if (up) {
            for (uint32_t i = 0; i < tested; ++i) {
                const uint8_t value = values[i];
                const auto stepped = uint8_t(std::min<uint8_t>(value, 254) + 1);
                values[i] = uint8_t((value & kept) | (stepped & writeMask));
            }
        } else {
            for (uint32_t i = 0; i < tested; ++i) {
                const uint8_t value = values[i];
                const auto stepped = uint8_t(std::max<uint8_t>(value, 1) - 1);
                values[i] = uint8_t((value & kept) | (stepped & writeMask));
            }
        }
        return firstBits(n);
    }
    // Fragments past the tested ones pass.
    const uint64_t untested = firstBits(n) & ~firstBits(tested);
    if (!table.changes) {
        // Only the test: the values stay, whatever the outcome.
        const uint8_t readMask = table.descriptor.readMask, reference = table.reference & readMask;
        return testEqual(values, tested, readMask, reference, pass) | untested;
    }
    uint64_t bits = untested;
    for (uint32_t i = 0; i < tested; ++i) {
        const uint8_t value = values[i];
        values[i] = table.next[value];
        if (pass)
            pass[i] = 0u - table.passes[value];
        bits |= uint64_t(table.passes[value]) << i;
    }
    return bits;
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
    const TexelRun run = runFinder_.find(planeStart(planes_[0], x, y), float(planes_[0].ddx),
                                         uniformValue(planes_[1], x, y), n);
    if (!run.texels)
        return false;
    putTestedRun(run, x, y, n);
    return true;
}

void Rasterizer::putTestedRun(const TexelRun& run, int32_t x, int32_t y, uint32_t n) {
    if (!stencil_) {
        putRun(run, x, y, n);
        return;
    }
    // The stretches of fragments that pass go on as runs of their own.
    const uint64_t passes = testStencilRun(x, y, n, nullptr);
    // Mostly every fragment passes: the run goes on whole.
    if (passes == firstBits(n)) {
        putRun(run, x, y, n);
        return;
    }
    for (uint32_t i = 0; i < n;) {
        const bool passing = (passes >> i) & 1;
        // The stretch ends at the first lane from i that differs.
        const uint64_t differs = (passing ? ~passes : passes) >> i;
        const uint32_t end = differs ? std::min(n, i + uint32_t(std::countr_zero(differs))) : n;
        if (passing) {
            TexelRun part = run;
            part.texels += size_t(i) * 4;
            part.column += int32_t(i);
            putRun(part, x + int32_t(i), y, end - i);
        } else {
            outcome_.fragments += end - i;
        }
        i = end;
    }
}

// The run is taken by reference: built field by field just before, it would
// be copied for the call in wide loads that wait for those narrower stores.
void Rasterizer::putRun(const TexelRun& run, int32_t x, int32_t y, uint32_t n) {
    uint8_t* pixels = targetPixels_ + size_t(y) * targetPitch_ + size_t(x) * 4;
    // Runs of the rows below mostly cover the same columns.
    if (y + kPrefetchRows < targetRows_) {
        __builtin_prefetch(pixels + kPrefetchRows * targetPitch_);
        __builtin_prefetch(pixels + kPrefetchRows * targetPitch_ + size_t(n) * 4 - 1);
    }
    outcome_.fragments += n;
    // Texels a clear of the source still waits for are its colour.
    alignas(16) uint8_t cleared[kSpanChunk * 4];
    const uint8_t* texels = run.texels;
    if (sourceClear_ && sourceClear_->waits(run.row)) {
        if (copyDraw_ && run.bgra == output_.bgra()) {
            sourceClear_->copyWaiting(run.row, run.column, n, pixels);
            outcome_.copiedFragments += n;
            return;
        }
        sourceClear_->copyWaiting(run.row, run.column, n, cleared);
        texels = cleared;
    }
    if (copyDraw_) {
        putTexels(texels, run.bgra, pixels, n);
        outcome_.copiedFragments += n;
    } else {
        output_.blendTexels(pixels, texels, run.bgra, n);
        outcome_.blendedTexelFragments += n;
    }
}

// The shaded path's colours for texels found whole: the same conversion,
// product and write, without locating each run's texels again.
void Rasterizer::putTintedRun(const TexelRunFinder& finder, const uint8_t* texels, const float* color, int32_t x,
                              int32_t y, uint32_t n) {
    outcome_.fragments += n;
    const uint32_t lanes = (n + kSpanLanes - 1) / kSpanLanes * kSpanLanes;
    alignas(16) uint32_t pass[kSpanChunk];
    std::fill_n(pass, n, ~0u);
    std::fill(pass + n, pass + lanes, 0u);
    if (stencil_ && !testStencilRun(x, y, n, pass))
        return;
    ColorSpan colors;
    finder.tintedColors(texels, n, lanes, color, colors);
    output_.write(targetPixels_ + size_t(y) * targetPitch_ + size_t(x) * 4, n, colors, pass);
}

// Texels times 1, unblended and unclamped, are the texels again: a unorm
// value v / 255 (either way sampling makes it) packs back to v.
void Rasterizer::putTexels(const uint8_t* texels, bool bgra, uint8_t* pixels, uint32_t n) const {
    if (bgra == output_.bgra()) {
        std::memcpy(pixels, texels, size_t(n) * 4);
        return;
    }
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* in = texels + size_t(i) * 4;
        uint8_t* out = pixels + size_t(i) * 4;
        const uint8_t swapped[4] = {in[2], in[1], in[0], in[3]};
        std::memcpy(out, swapped, 4);
    }
}

} // namespace mtl::detail
