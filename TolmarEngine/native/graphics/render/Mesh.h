// Geometry on the graphics device (vertex buffer, optional 16-bit index
// buffer, primitive kind, bounds) and the registry of at most 128 meshes, with
// the back end's immediate drawing hooks. Main thread only. Every create
// operation hands the caller the first reference; a mesh whose creation failed
// is still returned and registered, with its error code set.
#pragma once

#include "TolmarEngine/native/graphics/render/VertexDecl.h"
#include "TolmarEngine/native/tools/RefCount.h"

#include <glm/vec3.hpp>

enum PrimitiveKind : int {
    PK_TRIANGLES = 0,
    PK_TRIANGLE_STRIP = 1,
    PK_TRIANGLE_FAN = 2,
    PK_LINES = 3,
    PK_LINE_STRIP = 4,
    PK_LINE_LOOP = 5,
    PK_POINTS = 6,
    PK_NONE = 7,
};

enum MeshError : int {
    ME_OK = 0,
    ME_INVALID_PARAM = 1,
    ME_BUFFER_FAILED = 2,
    ME_INDEX_BUFFER_EXISTS = 4,
    ME_UNSUPPORTED_PRIMITIVE = 6,
};

enum IndexType : int {
    IT_UINT8 = 0,
    IT_UINT16 = 1,
};

class Mesh : public RefCount {
public:
    unsigned getVertexCount() const { return mVertexCount; }
    unsigned getPrimitiveCount() const { return mPrimitiveCount; }
    unsigned getIndexCount() const { return mIndexCount; }
    int getPrimitiveKind() const { return mPrimitiveKind; }
    const VertexDecl& getVertexDecl() const { return mVertexDecl; }
    int getError() const { return mError; }
    const glm::vec3& getBoundsSize() const { return mBoundsSize; }
    const glm::vec3& getBoundsOffset() const { return mBoundsOffset; }

    // Counts the primitives of `kind` from the index count, or the vertex
    // count without indices; false (error 1) when the count breaks the kind's rule.
    bool computePrimitiveCount(int kind);
    // False (reported, bounds 0) when the declaration has no usable position.
    bool computeBounds(const void* vertices, unsigned vertexCount, const VertexDecl& decl);
    // Reports and records the error; the last one wins.
    void setError(int code);

    virtual void bind() = 0;
    virtual void draw() = 0;
    virtual void unbind() = 0;
    virtual void createImpl(const void* vertices, unsigned vertexCount, int kind, const VertexDecl& decl) = 0;
    virtual void createImpl(const void* vertices, unsigned vertexCount, int kind, const VertexDecl& decl,
                            const void* indices, unsigned indexCount, int indexType) = 0;

    ~Mesh() override = default;

protected:
    Mesh() = default;
    // The last reference unregisters and deletes the mesh.
    void destroy() override;

    unsigned mVertexCount = 0;
    unsigned mPrimitiveCount = 0;
    unsigned mIndexCount = 0;
    int mPrimitiveKind = PK_NONE;
    VertexDecl mVertexDecl;
    int mError = ME_OK;
    glm::vec3 mBoundsSize{0.0f};
    glm::vec3 mBoundsOffset{0.0f};
};

namespace mesh {

void init();
void shutdown();
Mesh* createMesh();
Mesh* create(const void* vertices, unsigned vertexCount, int kind, const VertexDecl& decl);
Mesh* create(const void* vertices, unsigned vertexCount, int kind, const VertexDecl& decl,
             const void* indices, unsigned indexCount, int indexType);
// Unregisters and deletes the mesh, whatever its count.
void removeMesh(Mesh* mesh);
unsigned getNumMeshes();

// Immediate drawing: vertices from memory in the bound shader's layout, or a
// range of the bound vertex buffer. False when nothing was drawn.
bool drawVertices(const void* vertices, unsigned vertexCount, int kind);
bool drawRange(unsigned firstVertex, unsigned vertexCount, int kind);

} // namespace mesh
