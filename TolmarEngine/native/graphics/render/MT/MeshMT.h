// The Metal side of a mesh: vertex and 16-bit index buffers and the Metal
// primitive type, plus the immediate draws the render core uses (vertices
// copied into the frame's common buffer, or a range of the bound buffer).
// Main thread only. The mesh registry owns every MeshMT.
#pragma once

#include "TolmarEngine/native/graphics/render/Mesh.h"

#include "platform/metal/mtl.h"

#include <memory>

class MeshMT : public Mesh {
public:
    // The registry's hooks.
    static Mesh* create();
    static void destroyMesh(Mesh* mesh);
    static bool drawVertices(const void* vertices, unsigned vertexCount, int kind);
    static bool drawRange(unsigned firstVertex, unsigned vertexCount, int kind);

    void bind() override {}
    void draw() override;
    void unbind() override {}
    void createImpl(const void* vertices, unsigned vertexCount, int kind, const VertexDecl& decl) override;
    void createImpl(const void* vertices, unsigned vertexCount, int kind, const VertexDecl& decl,
                    const void* indices, unsigned indexCount, int indexType) override;

    const std::shared_ptr<mtl::Buffer>& getIndexBuffer() const { return mIndexBuffer; }

private:
    MeshMT() = default;

    std::shared_ptr<mtl::Buffer> mVertexBuffer;
    std::shared_ptr<mtl::Buffer> mIndexBuffer;
    mtl::PrimitiveType mPrimitiveType = mtl::PrimitiveType::Triangle;
};
