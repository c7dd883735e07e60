#include "platform/meshmender/meshmender.h"

#include <glm/geometric.hpp>

#include <cstring>
#include <map>
#include <numeric>
#include <tuple>

namespace meshmender {

namespace {

// Welding compares bit patterns, so equal values weld and nothing else does.
using WeldKey = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t, uint32_t>;

uint32_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

WeldKey weldKeyOf(const Vertex& v) {
    return {bitsOf(v.position.x), bitsOf(v.position.y), bitsOf(v.position.z), bitsOf(v.s), bitsOf(v.t)};
}

uint32_t findRoot(std::vector<uint32_t>& parents, uint32_t i) {
    while (parents[i] != i)
        i = parents[i] = parents[parents[i]];
    return i;
}

} // namespace

bool mend(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices, const Options& options,
          Result& out) {
    out = {};
    if (indices.size() % 3 != 0)
        return false;
    for (uint32_t index : indices)
        if (index >= vertices.size())
            return false;

    // Weld group of every corner.
    std::map<WeldKey, uint32_t> groupOfKey;
    std::vector<uint32_t> groupOfCorner(indices.size());
    for (size_t c = 0; c < indices.size(); ++c) {
        const auto [it, added] =
            groupOfKey.try_emplace(weldKeyOf(vertices[indices[c]]), uint32_t(groupOfKey.size()));
        groupOfCorner[c] = it->second;
    }

    const size_t numFaces = indices.size() / 3;
    std::vector<glm::vec3> faceNormals(numFaces), faceUnits(numFaces);
    for (size_t f = 0; f < numFaces; ++f) {
        const glm::vec3& a = vertices[indices[f * 3]].position;
        const glm::vec3 cross =
            glm::cross(vertices[indices[f * 3 + 1]].position - a, vertices[indices[f * 3 + 2]].position - a);
        const float length = glm::length(cross);
        faceUnits[f] = length > 0.0f ? cross / length : glm::vec3(0.0f);
        // The cross product's length is twice the face's area.
        faceNormals[f] = faceUnits[f] * (1.0f - options.areaWeight + options.areaWeight * length * 0.5f);
    }

    // The corners at each welded vertex.
    std::vector<std::vector<uint32_t>> cornersOfGroup(groupOfKey.size());
    for (size_t c = 0; c < indices.size(); ++c)
        cornersOfGroup[groupOfCorner[c]].push_back(uint32_t(c));

    // Within a welded vertex, faces that meet at or above the crease share one
    // output vertex (transitively).
    out.indices.resize(indices.size());
    for (const std::vector<uint32_t>& corners : cornersOfGroup) {
        std::vector<uint32_t> parents(corners.size());
        std::iota(parents.begin(), parents.end(), 0u);
        for (size_t i = 0; i < corners.size(); ++i)
            for (size_t j = i + 1; j < corners.size(); ++j)
                if (glm::dot(faceUnits[corners[i] / 3], faceUnits[corners[j] / 3]) >= options.normalCrease)
                    parents[findRoot(parents, uint32_t(j))] = findRoot(parents, uint32_t(i));
        std::map<uint32_t, uint32_t> outputOfRoot;
        for (size_t i = 0; i < corners.size(); ++i) {
            const uint32_t root = findRoot(parents, uint32_t(i));
            const auto [it, added] = outputOfRoot.try_emplace(root, uint32_t(out.vertices.size()));
            if (added) {
                const uint32_t origin = indices[corners[root]];
                Vertex v = vertices[origin];
                v.normal = v.tangent = v.binormal = glm::vec3(0.0f);
                out.vertices.push_back(v);
                out.origins.push_back(origin);
            }
            out.vertices[it->second].normal += faceNormals[corners[i] / 3];
            out.indices[corners[i]] = it->second;
        }
    }
    for (Vertex& v : out.vertices) {
        const float length = glm::length(v.normal);
        if (length > 0.0f)
            v.normal /= length;
    }
    return true;
}

} // namespace meshmender
