#include "TolmarEngine/native/graphics/render/MT/MeshMT.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/MetalView.h"
#include "TolmarEngine/native/graphics/render/Shader.h"

#include <optional>
#include <vector>

namespace {

// Fans and line loops have no Metal primitive.
std::optional<mtl::PrimitiveType> primitiveTypeOf(int kind) {
    switch (kind) {
    case PK_TRIANGLES:
        return mtl::PrimitiveType::Triangle;
    case PK_TRIANGLE_STRIP:
        return mtl::PrimitiveType::TriangleStrip;
    case PK_LINES:
        return mtl::PrimitiveType::Line;
    case PK_LINE_STRIP:
        return mtl::PrimitiveType::LineStrip;
    case PK_POINTS:
        return mtl::PrimitiveType::Point;
    default:
        return std::nullopt;
    }
}

std::shared_ptr<mtl::RenderCommandEncoder> currentEncoder() {
    MetalView* view = MetalView::get();
    return view ? view->storedFrameRenderEncoder() : nullptr;
}

// The renderer's bound shader when it can draw: a shader whose pipeline
// failed left the encoder with another shader's pipeline.
Shader* usableBoundShader() {
    Render* render = render::get();
    Shader* shader = render ? render->getRenderState().shader : nullptr;
    return shader && shader->getState() == SS_OK ? shader : nullptr;
}

} // namespace

Mesh* MeshMT::create() {
    return new MeshMT();
}

void MeshMT::destroyMesh(Mesh* mesh) {
    delete mesh;
}

void MeshMT::createImpl(const void* vertices, unsigned vertexCount, int kind, const VertexDecl& decl) {
    if (kind == PK_TRIANGLE_FAN || kind == PK_LINE_LOOP) {
        setError(ME_UNSUPPORTED_PRIMITIVE);
        return;
    }
    if (!vertices) {
        setError(ME_INVALID_PARAM);
        return;
    }
    mVertexCount = vertexCount;
    if (!computePrimitiveCount(kind) || !computeBounds(vertices, vertexCount, decl))
        return;
    MetalView* view = MetalView::get();
    mVertexBuffer = view && view->device()
                        ? view->device()->newBuffer(vertices, size_t(vertexCount) * decl.stride,
                                                    mtl::ResourceOptionsDefault)
                        : nullptr;
    if (!mVertexBuffer) {
        setError(ME_BUFFER_FAILED);
        return;
    }
    mPrimitiveKind = kind;
    mVertexDecl = decl;
    mPrimitiveType = *primitiveTypeOf(kind);
}

void MeshMT::createImpl(const void* vertices, unsigned vertexCount, int kind, const VertexDecl& decl,
                        const void* indices, unsigned indexCount, int indexType) {
    if (mIndexBuffer) {
        LOG_ERROR("Create mesh index buffer fail, because its already exists!\n");
        setError(ME_INDEX_BUFFER_EXISTS);
        return;
    }
    if (!indices || indexCount == 0 || indexType < IT_UINT8 || indexType > IT_UINT16) {
        setError(ME_INVALID_PARAM);
        return;
    }
    mIndexCount = indexCount;
    std::vector<uint16_t> widened;
    if (indexType == IT_UINT8) {
        const auto* narrow = static_cast<const uint8_t*>(indices);
        widened.assign(narrow, narrow + indexCount);
        indices = widened.data();
    }
    createImpl(vertices, vertexCount, kind, decl);
    if (mError != ME_OK)
        return;
    mIndexBuffer = MetalView::get()->device()->newBuffer(indices, size_t(indexCount) * sizeof(uint16_t),
                                                         mtl::ResourceOptionsDefault);
    if (!mIndexBuffer)
        setError(ME_BUFFER_FAILED);
}

void MeshMT::draw() {
    const auto encoder = currentEncoder();
    if (!encoder || !mVertexBuffer || mError != ME_OK || !usableBoundShader())
        return;
    encoder->setVertexBuffer(mVertexBuffer, 0, 0);
    if (mIndexBuffer)
        encoder->drawIndexedPrimitives(mPrimitiveType, mIndexCount, mtl::IndexType::UInt16, mIndexBuffer, 0);
    else
        encoder->drawPrimitives(mPrimitiveType, 0, mVertexCount);
}

bool MeshMT::drawVertices(const void* vertices, unsigned vertexCount, int kind) {
    const auto type = primitiveTypeOf(kind);
    MetalView* view = MetalView::get();
    Shader* shader = usableBoundShader();
    const auto encoder = currentEncoder();
    if (!type || !shader || !encoder)
        return false;
    const int64_t offset =
        view->writeDataToCommonBuffer(vertices, size_t(vertexCount) * shader->getVertexDecl().stride);
    if (offset < 0)
        return false;
    encoder->setVertexBuffer(view->storedCommonBuffer(), size_t(offset), 0);
    encoder->drawPrimitives(*type, 0, vertexCount);
    return true;
}

bool MeshMT::drawRange(unsigned firstVertex, unsigned vertexCount, int kind) {
    const auto type = primitiveTypeOf(kind);
    const auto encoder = currentEncoder();
    if (!type || !encoder || !usableBoundShader())
        return false;
    encoder->drawPrimitives(*type, firstVertex, vertexCount);
    return true;
}
