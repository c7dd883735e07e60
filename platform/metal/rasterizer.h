// The software rasterizer behind the render command encoder (internal):
// vertex shading, clipping, triangle setup in 24.8 fixed point with the
// top-left fill rule, stencil, fragment shading in row runs, blending and
// colour write masks. Deterministic; owned by one encoder and run on its
// (the main) thread. Exact shortcuts (see shortcuts.h): varyings constant
// along a row are set once per value, and sampled texels times a colour of
// exactly 1 that replace the target are copied as rows, or blended onto it
// in integers, found without shading the run where a triangle's rows each
// read one texel row (screen-aligned sprites drawn one texel a pixel); the
// two triangles of such a sprite are taken a row of the whole at a time,
// and with any other colour of its own their texels are shaded as found.
// Where texels of alpha 0 leave their pixels as they were, a turned or
// scaled triangle's rows are shaded only as far as its texture's ink
// reaches them.
#pragma once

#include "platform/metal/color_output.h"
#include "platform/metal/pending_clear.h"
#include "platform/metal/shader.h"
#include "platform/metal/states.h"
#include "platform/metal/texel_run_finder.h"

#include <vector>

namespace mtl::detail {

class DamageRegion;
struct ColumnRun;
struct InkMap;

// Pixels [left, right) of rows [top, bottom).
struct PixelRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left >= right || top >= bottom; }
    int64_t area() const { return empty() ? 0 : int64_t(right - left) * (bottom - top); }
    bool operator==(const PixelRect& other) const = default;
};

struct RasterTarget {
    Texture* color = nullptr;
    Texture* stencil = nullptr;
    Viewport viewport;
    // Pixels drawn: the viewport within the colour attachment (right and
    // bottom exclusive).
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    // With a region, its pixels alone are touched, each as a draw over all
    // pixels would (rows are also limited by top and bottom).
    const DamageRegion* region = nullptr;
    // The colour attachment's clear, where one is still to be done.
    PendingClear* pendingClear = nullptr;
};

struct RasterState {
    const RenderPipelineState* pipeline = nullptr;
    const DepthStencilState* depthStencil = nullptr;
    uint8_t stencilReference = 0;
    CullMode cullMode = CullMode::None;
    const StageBuffers* vertexBuffers = nullptr;
    const StageBuffers* fragmentBuffers = nullptr;
    const Texture* texture0 = nullptr;
    const SamplerState* sampler0 = nullptr;
    // Texture 0's ink (see ink_map.h), where its texels of alpha 0 leave
    // the pixels they are drawn on as they were: the rows of a triangle
    // that samples it are shaded only as far as its ink reaches them.
    const InkMap* ink = nullptr;
};

struct DrawOutcome {
    uint64_t fragments = 0;
    uint64_t copiedFragments = 0;
    uint64_t blendedTexelFragments = 0;
    // Some fragment lay outside a smaller stencil attachment (drawn untested).
    bool outsideStencil = false;
};

// The vertex function of `state` over `vertexIds`, into out[0..size).
void shadeVertices(const RasterState& state, const std::vector<uint32_t>& vertexIds, VertexOut* out);

class Rasterizer {
public:
    // Triangles whose box holds fewer pixels are shaded without finding
    // where their samples read ink: finding it costs about as much as
    // shading a small triangle whole.
    static constexpr int64_t kInkTrimmedPixels = 1024;

    DrawOutcome draw(const RasterTarget& target, const RasterState& state, PrimitiveType type,
                     const std::vector<uint32_t>& vertexIds);
    // The primitives of vertices shaded before; only the target's rows
    // [top, bottom) are touched, each as a draw over all rows would.
    DrawOutcome drawShaded(const RasterTarget& target, const RasterState& state, PrimitiveType type,
                           const VertexOut* vertices, size_t count);
    // Memory kept for the next draws, which grows with the largest draw.
    size_t keptBytes() const { return shaded_.capacity() * sizeof(VertexOut); }

private:
    struct WindowVertex {
        double x, y;
        float invW;
        const float* varyings;
    };
    struct Plane {
        double atOrigin, ddx, ddy;
    };

    bool drawQuad(const VertexOut* v);
    // drawQuad's rectangle of pixels drawn into the stencil alone.
    bool stencilQuad(const DepthStencilState& depthStencil, const PixelRect& box);
    void drawTriangle(const VertexOut& a, const VertexOut& b, const VertexOut& c);
    void drawProjected(const VertexOut* const* v);
    void drawLine(const VertexOut& a, const VertexOut& b);
    void drawPoint(const VertexOut& v);
    bool toWindow(const VertexOut& v, WindowVertex& out) const;
    void rasterize(WindowVertex v0, WindowVertex v1, WindowVertex v2, bool alwaysFront);
    // Shades pixels [x + skip, x + n) of a run from x; `skip` is a whole
    // number of lane groups.
    void shadeRun(int32_t x, int32_t y, uint32_t n, uint32_t skip = 0);
    // The chunk of a triangle's row at (x, y), texels or shaded.
    void drawChunk(int32_t x, int32_t y, uint32_t n);
    // drawChunk for a chunk that reaches beyond the region's columns: the
    // pixels and stencil values outside the runs [from[i], to[i]) (offsets
    // into the chunk, in order) are put back as they were.
    void drawClippedChunk(int32_t x, int32_t y, uint32_t n, const uint32_t* from, const uint32_t* to,
                          uint32_t ranges);
    // The chunk at (x, y) of `n` pixels, where `runs` (those of the row not
    // yet left behind, which `next` steps past) within [left, right) are
    // the columns it may touch.
    void drawChunkIn(int32_t x, int32_t y, uint32_t n, const ColumnRun*& next, const ColumnRun* end,
                     int64_t left, int64_t right);
    // Whether the triangle reads ink at all; inkSides_ set for it, or
    // inkTrimmed_ cleared where its texel coordinates lie too far for them.
    bool prepareInkSides(const WindowVertex& v0, const WindowVertex& v1, const WindowVertex& v2);
    // The columns [first, last] of `row` whose centres lie within inkSides_.
    void inkColumns(int64_t row, int64_t& first, int64_t& last) const;
    const float* uniformLanes(uint32_t k, float value);
    void setPlanes(const WindowVertex& v0, const WindowVertex& v1, const WindowVertex& v2, const int64_t* x,
                   const int64_t* y, bool perspective, Plane* planes, double& originX, double& originY) const;
    bool constantColor(const Plane* planes, float* color) const;
    static bool timesOne(const float* color);
    bool texelsTimesOnePlanes(const Plane* planes) const;
    bool prepareFinder(TexelRunFinder& finder, const Plane* planes) const;
    bool texelRun(int32_t x, int32_t y, uint32_t n);
    void putRun(const TexelRun& run, int32_t x, int32_t y, uint32_t n);
    // `n` texels found by `finder`, times `color`, shaded and written where
    // the stencil test passes.
    void putTintedRun(const TexelRunFinder& finder, const uint8_t* texels, const float* color, int32_t x,
                      int32_t y, uint32_t n);
    // putRun for the stretches of the run that pass the stencil test.
    void putTestedRun(const TexelRun& run, int32_t x, int32_t y, uint32_t n);
    // Makes stencilTable_ for a rule and reference.
    void prepareStencil(const StencilDescriptor& s, uint8_t reference);
    // A run of a triangle that changes only stencil values and passes
    // everywhere, however long.
    void stencilRow(int32_t x, int32_t y, uint32_t n);
    // The stencil test of a run in the stencil attachment (fragments beyond
    // it pass untested).
    uint64_t testStencilRun(int32_t x, int32_t y, uint32_t n, uint32_t* pass);
    // The stencil values of a run: bit i of the answer is set where
    // fragment i passes (every bit when the rule passes every value, for a
    // run of any length; else the run is at most 64 long). `pass`, where
    // given, gets all ones where they pass (untouched when the rule passes
    // every value).
    uint64_t testStencil(uint8_t* values, uint32_t tested, uint32_t n, uint32_t* pass) const;
    void putTexels(const uint8_t* texels, bool bgra, uint8_t* pixels, uint32_t n) const;
    // A varying's value at the run starting at pixel (x, y), and in each lane.
    float planeStart(const Plane& plane, int32_t x, int32_t y) const;
    float uniformValue(const Plane& plane, int32_t x, int32_t y) const;
    void planeLanes(const Plane& plane, int32_t x, int32_t y, uint32_t lanes, float* out) const;

    const RasterTarget* target_ = nullptr;
    const RasterState* state_ = nullptr;
    // The colour attachment's pixels.
    uint8_t* targetPixels_ = nullptr;
    // Taken once a draw: each access to a texture's storage counts as a
    // change of it.
    uint8_t* stencilValues_ = nullptr;
    size_t targetPitch_ = 0;
    int32_t targetRows_ = 0;
    ColorOutput output_;
    DrawOutcome outcome_;
    std::vector<VertexOut> shaded_;
    uint32_t varyingCount_ = 0;
    bool shortcuts_ = false;
    // The pipeline's fragments are sampled texels times a colour, written as
    // they are, or blended in one of the modes ColorOutput::blendTexels takes.
    // The fragment function's colours depend on each lane's varyings
    // alone (texels times colour).
    bool lanewise_ = false;
    bool copyDraw_ = false;
    bool blendDraw_ = false;
    // The draw changes stencil values alone.
    bool stencilOnly_ = false;
    // Lanes of varyings that are constant along rows, and their value's bits.
    alignas(16) float uniformLanes_[kMaxVaryings][kSpanChunk] = {};
    uint32_t uniformBits_[kMaxVaryings] = {};

    // Per triangle.
    Plane planes_[kMaxVaryings + 1];
    uint32_t planeCount_ = 0;
    bool perspective_ = false;
    bool uniform_[kMaxVaryings] = {};
    // Fragments of this triangle are texels times exactly 1, unstencilled.
    bool copyTriangle_ = false;
    // Its runs are found by runFinder_ without shading them (texels times
    // exactly 1, copied or blended where the stencil test passes).
    bool texelRuns_ = false;
    TexelRunFinder runFinder_;
    // Where its samples may read ink: the pixel centres (x, y) with
    // along x <= bound + down y for each side, kept as the sign of `along`
    // and its inverse (whose rounding moves a bound by far less than the
    // column it is widened by).
    struct InkSide {
        int toward = 0;
        double inverse = 0, bound = 0, down = 0;
    };
    bool inkTrimmed_ = false;
    InkSide inkSides_[8];
    // Those of the two triangles drawQuad takes.
    TexelRunFinder quadFinders_[2];
    // The source texture's clear, where one may still wait for its rows.
    const PendingClear* sourceClear_ = nullptr;
    double originX_ = 0, originY_ = 0;
    const StencilDescriptor* stencil_ = nullptr;
    // The stencil test and update of stencil_ for each stored value, so a
    // run reads no descriptor field per fragment; made again only when the
    // descriptor or the reference changes.
    struct StencilTable {
        StencilDescriptor descriptor;
        uint8_t reference = 0;
        bool made = false;
        bool allPass = true;
        bool changes = false;
        uint8_t next[256] = {};
        uint8_t passes[256] = {};
    };
    StencilTable stencilTable_;
};

} // namespace mtl::detail
