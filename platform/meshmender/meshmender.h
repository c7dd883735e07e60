// The mesh mender: smooth per-vertex normals for a triangle list. Vertices
// that share position and texture coordinates are welded; faces meeting at a
// welded vertex share its normal unless the cosine between them falls below
// the crease threshold, where the vertex is split. Any thread; the results
// belong to the caller.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace meshmender {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    float s = 0.0f;
    float t = 0.0f;
    glm::vec3 tangent{0.0f};
    glm::vec3 binormal{0.0f};
};

struct Options {
    // Faces whose normals' cosine is below this do not share a vertex.
    float normalCrease = 0.0f;
    // 1 weights each face's normal by its area, 0 counts every face alike.
    float areaWeight = 1.0f;
    // The work allowed for splitting welded vertices: each distinct face
    // normal at a vertex is compared with the others there, so a vertex that
    // thousands of differently turned faces share costs millions. Far above
    // any real model (about 30 a vertex).
    uint64_t maxNormalComparisons = uint64_t(1) << 24;
};

struct Result {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    // For every output vertex, the input vertex it came from.
    std::vector<uint32_t> origins;
    // The comparisons of face normals that mending took.
    uint64_t normalComparisons = 0;
};

// False (and the result empty) for an index count that is not a multiple of 3,
// an index past the vertices, or more comparisons than the options allow. The
// time taken grows with the corners and the comparisons. Tangents and
// binormals are left zero.
bool mend(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices, const Options& options,
          Result& out);

} // namespace meshmender
