#include "TolmarEngine/native/graphics/3d/obj_loader.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/3d/text_lines.h"
#include "TolmarEngine/native/graphics/render/Mesh.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdio>
#include <cstring>
#include <vector>

namespace obj_loader {

namespace {

Limits gLimits;

struct ObjVertex {
    glm::vec3 position;
    glm::vec2 texCoord;
    glm::vec3 normal;
};
static_assert(sizeof(ObjVertex) == 32, "the OBJ model vertex is 32 bytes");

bool startsWith(const char* line, const char* key) {
    return std::strncmp(line, key, std::strlen(key)) == 0;
}

Mesh* refuse(const char* message) {
    LOG_ERROR("%s", message);
    return nullptr;
}

// An OBJ index counts from 1; 0, negative (relative) and past-the-end ones are refused.
bool validIndex(int index, size_t count) {
    return index >= 1 && size_t(index) <= count;
}

Mesh* refuseOverLimit(const char* what, unsigned limit) {
    LOG_ERROR("Model has more %s than %u!\n", what, limit);
    return nullptr;
}

} // namespace

void setLimits(const Limits& limits) {
    gLimits = limits;
}

const Limits& getLimits() {
    return gLimits;
}

Mesh* parseMesh(const char* text) {
    std::vector<glm::vec3> positions, normals, texCoords;
    std::vector<ObjVertex> vertices;
    {
        size_t numPositions = 0, numNormals = 0, numTexCoords = 0, numFaces = 0;
        TextLines counting(text);
        while (const char* line = counting.next()) {
            numPositions += startsWith(line, "v ");
            numNormals += startsWith(line, "vn ");
            numTexCoords += startsWith(line, "vt ");
            numFaces += startsWith(line, "f ");
        }
        const struct {
            const char* what;
            size_t count;
        } kinds[] = {
            {"positions", numPositions}, {"normals", numNormals}, {"texture coordinates", numTexCoords}};
        for (const auto& kind : kinds)
            if (kind.count > gLimits.maxVertices)
                return refuseOverLimit(kind.what, gLimits.maxVertices);
        if (numFaces > gLimits.maxFaces)
            return refuseOverLimit("faces", gLimits.maxFaces);
        positions.reserve(numPositions);
        normals.reserve(numNormals);
        texCoords.reserve(numTexCoords);
        vertices.reserve(numFaces * 3);
    }
    TextLines lines(text);
    while (const char* line = lines.next()) {
        glm::vec3 v;
        if (startsWith(line, "v ")) {
            if (std::sscanf(line, "v %f %f %f", &v.x, &v.y, &v.z) != 3)
                return refuse("Couldn't read position data!\n");
            positions.push_back(v);
        } else if (startsWith(line, "vn ")) {
            if (std::sscanf(line, "vn %f %f %f", &v.x, &v.y, &v.z) != 3)
                return refuse("Couldn't read normal data!\n");
            normals.push_back(v);
        } else if (startsWith(line, "vt ")) {
            if (std::sscanf(line, "vt %f %f %f", &v.x, &v.y, &v.z) != 3)
                return refuse("Couldn't read texture coords data!\n");
            texCoords.push_back(v);
        } else if (startsWith(line, "f ")) {
            int corner[3][3];
            if (std::sscanf(line, "f %d/%d/%d %d/%d/%d %d/%d/%d", &corner[0][0], &corner[0][1], &corner[0][2],
                            &corner[1][0], &corner[1][1], &corner[1][2], &corner[2][0], &corner[2][1],
                            &corner[2][2]) != 9)
                return refuse("Couldn't read faces data!\n");
            for (int c = 2; c >= 0; --c) {
                const int* index = corner[c];
                if (!validIndex(index[0], positions.size()) || !validIndex(index[1], texCoords.size()) ||
                    !validIndex(index[2], normals.size()))
                    return refuse("Couldn't read faces data!\n");
                const glm::vec3& p = positions[size_t(index[0] - 1)];
                const glm::vec3& t = texCoords[size_t(index[1] - 1)];
                vertices.push_back({{p.z, p.y, -p.x}, {t.x, 1.0f - t.y}, normals[size_t(index[2] - 1)]});
            }
        }
    }
    static const VertexDecl kObjDecl = VertexDecl::make({{VU_POSITION, 3}, {VU_TEXCOORD, 2}, {VU_NORMAL, 3}});
    Mesh* mesh = mesh::create(vertices.data(), unsigned(vertices.size()), PK_TRIANGLES, kObjDecl);
    if (mesh && mesh->getError() != ME_OK) {
        mesh->release();
        mesh = nullptr;
    }
    return mesh;
}

Mesh* loadMesh(const char* path, int storage) {
    unsigned size = 0;
    void* data = file::loadFile(file::StorageType(storage), path, &size);
    if (!data || size == 0) {
        tolmar_free(data);
        LOG_ERROR("Error: couldn't open '%s'!\n", path);
        return nullptr;
    }
    Mesh* mesh = parseMesh(static_cast<const char*>(data));
    tolmar_free(data);
    return mesh;
}

} // namespace obj_loader
