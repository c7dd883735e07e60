#include "TolmarEngine/native/graphics/render/Mesh.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/MeshMT.h"
#include "TolmarEngine/native/tools/simple_array.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned kMaxMeshes = 128;

struct MeshBackend {
    Mesh* (*create)() = nullptr;
    void (*destroy)(Mesh* mesh) = nullptr;
    bool (*drawVertices)(const void* vertices, unsigned vertexCount, int kind) = nullptr;
    bool (*drawRange)(unsigned firstVertex, unsigned vertexCount, int kind) = nullptr;
};

struct MeshModule {
    SimpleArray<Mesh*, kMaxMeshes> meshes;
    MeshBackend backend;
};

MeshModule gMeshes;

} // namespace

bool Mesh::computePrimitiveCount(int kind) {
    const unsigned n = mIndexCount ? mIndexCount : mVertexCount;
    bool valid = true;
    unsigned count = 0;
    switch (kind) {
    case PK_TRIANGLES:
        valid = n % 3 == 0;
        count = n / 3;
        break;
    case PK_TRIANGLE_STRIP:
    case PK_TRIANGLE_FAN:
        valid = n > 2;
        count = n - 2;
        break;
    case PK_LINES:
        valid = n % 2 == 0;
        count = n / 2;
        break;
    case PK_LINE_STRIP:
        valid = n >= 1;
        count = n - 1;
        break;
    case PK_LINE_LOOP:
    case PK_POINTS:
        count = n;
        break;
    default:
        valid = false;
        break;
    }
    if (!valid) {
        setError(ME_INVALID_PARAM);
        return false;
    }
    mPrimitiveCount = count;
    return true;
}

bool Mesh::computeBounds(const void* vertices, unsigned vertexCount, const VertexDecl& decl) {
    mBoundsSize = glm::vec3(0.0f);
    mBoundsOffset = glm::vec3(0.0f);
    const VertexAttrib* position = nullptr;
    for (const VertexAttrib& a : decl.attribs) {
        if (a.usage == VU_POSITION) {
            position = &a;
            break;
        }
    }
    if (!position) {
        TOLMAR_SOFT_ASSERT(!"Fail to find position attribute in mesh vertices!");
        return false;
    }
    if (position->type != kVertexComponentFloat) {
        TOLMAR_SOFT_ASSERT(!"Position attribute has unsupported component type!");
        return false;
    }
    if (position->components < 2) {
        TOLMAR_SOFT_ASSERT(!"Position attribute has invalid components count!");
        return false;
    }
    const bool hasZ = position->components > 2;
    glm::vec3 lo(1000000.0f), hi(-1000000.0f);
    const auto* bytes = static_cast<const unsigned char*>(vertices) + position->offset;
    for (unsigned i = 0; i < vertexCount; ++i, bytes += decl.stride) {
        float p[3] = {0.0f, 0.0f, 0.0f};
        memcpy(p, bytes, (hasZ ? 3 : 2) * sizeof(float));
        for (int axis = 0; axis < (hasZ ? 3 : 2); ++axis) {
            lo[axis] = std::min(lo[axis], p[axis]);
            hi[axis] = std::max(hi[axis], p[axis]);
        }
    }
    mBoundsSize = hi - lo;
    mBoundsOffset = lo;
    if (!hasZ) {
        mBoundsSize.z = 0.0f;
        mBoundsOffset.z = 0.0f;
    }
    return true;
}

void Mesh::setError(int code) {
    TOLMAR_SOFT_ASSERT(0);
    mError = code;
}

void Mesh::destroy() {
    mesh::removeMesh(this);
}

namespace mesh {

void init() {
    Render* render = render::get();
    if (!render || render->backendType() != kRenderBackendMetal) {
        TOLMAR_ASSERT(!"Fail to initialize Mesh subsystem! Unsupported render API detected!");
        return;
    }
    gMeshes.backend.create = &MeshMT::create;
    gMeshes.backend.destroy = &MeshMT::destroyMesh;
    gMeshes.backend.drawVertices = &MeshMT::drawVertices;
    gMeshes.backend.drawRange = &MeshMT::drawRange;
}

void shutdown() {
    if (!gMeshes.meshes.empty()) {
        LOG_ERROR("Not all meshes released while shutdown: %d\n", int(gMeshes.meshes.size()));
        while (!gMeshes.meshes.empty())
            removeMesh(gMeshes.meshes[0]);
    }
    gMeshes.backend = MeshBackend();
}

Mesh* createMesh() {
    if (!gMeshes.backend.create) {
        LOG_ERROR("Fail to create mesh! Mesh subsystem not initialized!\n");
        return nullptr;
    }
    if (!gMeshes.meshes.canAdd()) {
        LOG_ERROR("Fail to create mesh! Max number of meshes reached!\n");
        return nullptr;
    }
    Mesh* mesh = gMeshes.backend.create();
    gMeshes.meshes.add(mesh);
    return mesh;
}

Mesh* create(const void* vertices, unsigned vertexCount, int kind, const VertexDecl& decl) {
    Mesh* mesh = createMesh();
    if (mesh)
        mesh->createImpl(vertices, vertexCount, kind, decl);
    return mesh;
}

Mesh* create(const void* vertices, unsigned vertexCount, int kind, const VertexDecl& decl,
             const void* indices, unsigned indexCount, int indexType) {
    Mesh* mesh = createMesh();
    if (mesh)
        mesh->createImpl(vertices, vertexCount, kind, decl, indices, indexCount, indexType);
    return mesh;
}

void removeMesh(Mesh* mesh) {
    Mesh** found = std::find(gMeshes.meshes.begin(), gMeshes.meshes.end(), mesh);
    if (found == gMeshes.meshes.end())
        LOG_ERROR("Fail to remove mesh from list! Mesh not found!\n");
    else
        gMeshes.meshes.removeAt(unsigned(found - gMeshes.meshes.begin()), false);
    if (gMeshes.backend.destroy)
        gMeshes.backend.destroy(mesh);
    else
        LOG_ERROR("Fail to remove mesh! Mesh subsystem not initialized!\n");
}

unsigned getNumMeshes() {
    return gMeshes.meshes.size();
}

bool drawVertices(const void* vertices, unsigned vertexCount, int kind) {
    return gMeshes.backend.drawVertices && gMeshes.backend.drawVertices(vertices, vertexCount, kind);
}

bool drawRange(unsigned firstVertex, unsigned vertexCount, int kind) {
    return gMeshes.backend.drawRange && gMeshes.backend.drawRange(firstVertex, vertexCount, kind);
}

} // namespace mesh
