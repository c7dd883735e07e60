// The engine's shader functions. Vertex layouts (no vertex descriptor; the
// function knows its stride) and parameter buffers:
//   sprite  32 B: float2 position, float2 texCoord, float4 colour; projMat (4×4) at vertex buffer 1
//   mesh    16 B: float2 position, float2 texCoord; mvp at vertex buffer 2; colour at fragment buffer 1
//   stencil  8 B: float2 position; projMat at vertex buffer 1
//   debug   32 B: float4 position, float4 colour; vp at vertex buffer 2, point size at vertex buffer 3
// Matrices are column-major 4×4 floats. Fragment maths:
//   fragmentSprite       texel × vertex colour
//   fragmentSpriteHUE    c = texel × vertex colour; rgb = clamp(M × (c.rgb, 1)) with M (colormatrix)
//                        at fragment buffer 0, alpha = c.a: the matrix sees the tint, so a tinted
//                        face greys out with its picture
//   fragmentSpriteMesh   texel × colour
//   fragmentSpriteColor  texel × vertex colour × u_color (fragment buffer 1)
//   fragmentStencil      opaque white: invisible for clips (colour writes off); for masks it
//                        restores destination alpha 1 under the mask
//   fragmentDebugDraw    vertex colour
#include "platform/metal/default_library.h"

#include "platform/metal/unorm.h"

#include <algorithm>

namespace mtl::detail {
namespace {

constexpr uint32_t kVertexBuffer = 0;
constexpr uint32_t kProjMatBuffer = 1;
constexpr uint32_t kMvpBuffer = 2;
constexpr uint32_t kPointSizeBuffer = 3;
constexpr uint32_t kColorMatrixBuffer = 0;
constexpr uint32_t kColorBuffer = 1;

struct SpriteVertex {
    float x, y, u, v, r, g, b, a;
};
struct MeshVertex {
    float x, y, u, v;
};
struct DebugVertex {
    glm::vec4 position, color;
};

void vertexSprite(uint32_t id, const StageBuffers& buffers, VertexOut& out) {
    const auto vertex = buffers.load<SpriteVertex>(kVertexBuffer, size_t(id) * sizeof(SpriteVertex));
    const auto projection = buffers.load<glm::mat4>(kProjMatBuffer);
    out.position = projection * glm::vec4(vertex.x, vertex.y, 0, 1);
    const float varyings[] = {vertex.u, vertex.v, vertex.r, vertex.g, vertex.b, vertex.a};
    std::copy(std::begin(varyings), std::end(varyings), out.varyings);
}

void vertexSpriteMesh(uint32_t id, const StageBuffers& buffers, VertexOut& out) {
    const auto vertex = buffers.load<MeshVertex>(kVertexBuffer, size_t(id) * sizeof(MeshVertex));
    const auto mvp = buffers.load<glm::mat4>(kMvpBuffer);
    out.position = mvp * glm::vec4(vertex.x, vertex.y, 0, 1);
    out.varyings[0] = vertex.u;
    out.varyings[1] = vertex.v;
}

void vertexStencil(uint32_t id, const StageBuffers& buffers, VertexOut& out) {
    const auto position = buffers.load<glm::vec2>(kVertexBuffer, size_t(id) * sizeof(glm::vec2));
    out.position = buffers.load<glm::mat4>(kProjMatBuffer) * glm::vec4(position, 0, 1);
}

void vertexDebugDraw(uint32_t id, const StageBuffers& buffers, VertexOut& out) {
    const auto vertex = buffers.load<DebugVertex>(kVertexBuffer, size_t(id) * sizeof(DebugVertex));
    out.position = buffers.load<glm::mat4>(kMvpBuffer) * vertex.position;
    // The size is uploaded only when it changes, so a later encoder may not
    // have it bound; lines and triangles do not need it.
    out.pointSize = buffers.bindings[kPointSizeBuffer].buffer ? buffers.load<float>(kPointSizeBuffer) : 1.0f;
    for (int c = 0; c < 4; ++c)
        out.varyings[c] = vertex.color[c];
}

void multiplyByColor(uint32_t count, const glm::vec4& color, ColorSpan& out) {
    for (uint32_t i = 0; i < count; ++i) {
        out.r[i] *= color.r;
        out.g[i] *= color.g;
        out.b[i] *= color.b;
        out.a[i] *= color.a;
    }
}

// A colour that is the same in every lane is applied once, and not at all
// when it is exactly 1 (x × 1 is x).
void multiplyByVaryingColor(const FragmentSpan& span, uint32_t first, ColorSpan& out) {
    const float* r = span.varyings[first];
    const float* g = span.varyings[first + 1];
    const float* b = span.varyings[first + 2];
    const float* a = span.varyings[first + 3];
    if (std::all_of(span.uniform + first, span.uniform + first + 4, [](bool u) { return u; })) {
        const glm::vec4 color(r[0], g[0], b[0], a[0]);
        if (color != glm::vec4(1.0f))
            multiplyByColor(span.count, color, out);
        return;
    }
    for (uint32_t i = 0; i < span.count; ++i) {
        out.r[i] *= r[i];
        out.g[i] *= g[i];
        out.b[i] *= b[i];
        out.a[i] *= a[i];
    }
}

void fragmentSprite(const FragmentSpan& span, const FragmentResources& resources, ColorSpan& out) {
    sampleTexture0(span, resources, 0, 1, out);
    multiplyByVaryingColor(span, 2, out);
}

void fragmentSpriteHUE(const FragmentSpan& span, const FragmentResources& resources, ColorSpan& out) {
    sampleTexture0(span, resources, 0, 1, out);
    multiplyByVaryingColor(span, 2, out);
    const auto m = resources.buffers.load<glm::mat4>(kColorMatrixBuffer);
    for (uint32_t i = 0; i < span.count; ++i) {
        const glm::vec4 mixed = m * glm::vec4(out.r[i], out.g[i], out.b[i], 1.0f);
        out.r[i] = detail::clampUnit(mixed.r);
        out.g[i] = detail::clampUnit(mixed.g);
        out.b[i] = detail::clampUnit(mixed.b);
    }
}

void fragmentSpriteMesh(const FragmentSpan& span, const FragmentResources& resources, ColorSpan& out) {
    sampleTexture0(span, resources, 0, 1, out);
    multiplyByColor(span.count, resources.buffers.load<glm::vec4>(kColorBuffer), out);
}

void fragmentSpriteColor(const FragmentSpan& span, const FragmentResources& resources, ColorSpan& out) {
    sampleTexture0(span, resources, 0, 1, out);
    multiplyByVaryingColor(span, 2, out);
    multiplyByColor(span.count, resources.buffers.load<glm::vec4>(kColorBuffer), out);
}

void fragmentStencil(const FragmentSpan& span, const FragmentResources&, ColorSpan& out) {
    std::fill_n(out.r, span.count, 1.0f);
    std::fill_n(out.g, span.count, 1.0f);
    std::fill_n(out.b, span.count, 1.0f);
    std::fill_n(out.a, span.count, 1.0f);
}

void fragmentDebugDraw(const FragmentSpan& span, const FragmentResources&, ColorSpan& out) {
    std::copy_n(span.varyings[0], span.count, out.r);
    std::copy_n(span.varyings[1], span.count, out.g);
    std::copy_n(span.varyings[2], span.count, out.b);
    std::copy_n(span.varyings[3], span.count, out.a);
}

} // namespace

std::vector<Function> defaultFunctions() {
    return {
        {"vertexSprite", vertexSprite, nullptr, 6},
        {"vertexSpriteMesh", vertexSpriteMesh, nullptr, 2},
        {"vertexStencil", vertexStencil, nullptr, 0},
        {"vertexDebugDraw", vertexDebugDraw, nullptr, 4},
        {"fragmentSprite", nullptr, fragmentSprite, 6, FragmentForm::SampledTimesColor, BufferReads::none()},
        {"fragmentSpriteHUE", nullptr, fragmentSpriteHUE, 6,
         BufferReads::of({{kColorMatrixBuffer, sizeof(glm::mat4)}})},
        {"fragmentSpriteMesh", nullptr, fragmentSpriteMesh, 2,
         BufferReads::of({{kColorBuffer, sizeof(glm::vec4)}})},
        {"fragmentSpriteColor", nullptr, fragmentSpriteColor, 6,
         BufferReads::of({{kColorBuffer, sizeof(glm::vec4)}})},
        {"fragmentStencil", nullptr, fragmentStencil, 0, BufferReads::none()},
        {"fragmentDebugDraw", nullptr, fragmentDebugDraw, 4, BufferReads::none()},
    };
}

} // namespace mtl::detail
