#include "platform/meshmender/meshmender.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <numeric>
#include <random>
#include <tuple>
#include <vector>

namespace meshmender_test {

using meshmender::Options;
using meshmender::Result;
using meshmender::Vertex;

uint32_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

uint32_t findRoot(std::vector<uint32_t>& parents, uint32_t i) {
    while (parents[i] != i)
        i = parents[i] = parents[parents[i]];
    return i;
}

// The plain mender: weld by bits, then compare every pair of corners at a
// welded vertex and put the later one's root under the earlier one's.
Result referenceMend(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices,
                     const Options& options) {
    using Key = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t, uint32_t>;
    std::map<Key, uint32_t> groupOfKey;
    std::vector<std::vector<uint32_t>> cornersOfGroup;
    for (uint32_t c = 0; c < indices.size(); ++c) {
        const Vertex& v = vertices[indices[c]];
        const Key key{bitsOf(v.position.x), bitsOf(v.position.y), bitsOf(v.position.z), bitsOf(v.s),
                      bitsOf(v.t)};
        const auto [it, added] = groupOfKey.try_emplace(key, uint32_t(cornersOfGroup.size()));
        if (added)
            cornersOfGroup.emplace_back();
        cornersOfGroup[it->second].push_back(c);
    }
    std::vector<glm::vec3> faceNormals, faceUnits;
    for (size_t f = 0; f < indices.size() / 3; ++f) {
        const glm::vec3& a = vertices[indices[f * 3]].position;
        const glm::vec3 cross =
            glm::cross(vertices[indices[f * 3 + 1]].position - a, vertices[indices[f * 3 + 2]].position - a);
        const float length = glm::length(cross);
        faceUnits.push_back(length > 0.0f ? cross / length : glm::vec3(0.0f));
        faceNormals.push_back(faceUnits[f] *
                              (1.0f - options.areaWeight + options.areaWeight * length * 0.5f));
    }
    Result out;
    out.indices.resize(indices.size());
    for (const std::vector<uint32_t>& corners : cornersOfGroup) {
        std::vector<uint32_t> parents(corners.size());
        std::iota(parents.begin(), parents.end(), 0u);
        for (uint32_t i = 0; i < corners.size(); ++i)
            for (uint32_t j = i + 1; j < corners.size(); ++j)
                if (glm::dot(faceUnits[corners[i] / 3], faceUnits[corners[j] / 3]) >= options.normalCrease)
                    parents[findRoot(parents, j)] = findRoot(parents, i);
        std::map<uint32_t, uint32_t> outputOfRoot;
        for (uint32_t i = 0; i < corners.size(); ++i) {
            const uint32_t root = findRoot(parents, i);
            const auto [it, added] = outputOfRoot.try_emplace(root, uint32_t(out.vertices.size()));
            if (added) {
                Vertex v = vertices[indices[corners[root]]];
                v.normal = glm::vec3(0.0f);
                out.vertices.push_back(v);
                out.origins.push_back(indices[corners[root]]);
            }
            out.vertices[it->second].normal += faceNormals[corners[i] / 3];
            out.indices[corners[i]] = it->second;
        }
    }
    for (Vertex& v : out.vertices)
        if (const float length = glm::length(v.normal); length > 0.0f)
            v.normal /= length;
    return out;
}

// A random mesh on a coarse lattice, so that vertices weld, faces repeat
// normals, fold back and degenerate; some coordinates are infinite, which
// gives faces without a number for a normal.
void randomMesh(std::mt19937& random, std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
    std::uniform_int_distribution<int> lattice(-2, 2), small(0, 1), count(1, 40), rare(0, 30);
    vertices.resize(size_t(count(random)));
    for (Vertex& v : vertices) {
        v.position = glm::vec3(float(lattice(random)), float(lattice(random)), float(small(random)));
        if (rare(random) == 0)
            v.position.y = std::numeric_limits<float>::infinity();
        v.s = float(small(random));
    }
    std::uniform_int_distribution<uint32_t> pick(0, uint32_t(vertices.size() - 1));
    indices.resize(3 * size_t(count(random)));
    for (uint32_t& index : indices)
        index = pick(random);
}

bool sameBits(const Result& a, const Result& b) {
    return a.indices == b.indices && a.origins == b.origins && a.vertices.size() == b.vertices.size() &&
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vertex)) == 0;
}

TEST(MeshMender, MatchesEveryPairComparedOnVariedMeshes) {
    std::mt19937 random(61);
    const Options optionsTable[] = {{0.0f, 1.0f},  {0.0f, 0.0f}, {0.5f, 1.0f}, {-0.5f, 0.5f},
                                    {0.99f, 1.0f}, {1.0f, 1.0f}, {1.5f, 1.0f}};
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (int round = 0; round < 150; ++round) {
        randomMesh(random, vertices, indices);
        for (const Options& options : optionsTable) {
            Result out;
            ASSERT_TRUE(meshmender::mend(vertices, indices, options, out));
            ASSERT_TRUE(sameBits(out, referenceMend(vertices, indices, options)))
                << "round " << round << ", crease " << options.normalCrease;
        }
    }
}

// A cone of `faces` triangles about its tip, vertex 0, each turned its own way.
void cone(uint32_t faces, std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
    vertices.assign(faces + 1, Vertex{});
    vertices[0].position = glm::vec3(0.0f, 0.0f, 2.0f);
    for (uint32_t i = 0; i < faces; ++i) {
        const float angle = 6.2831853f * float(i) / float(faces);
        vertices[i + 1].position = glm::vec3(std::cos(angle), std::sin(angle), 0.0f);
    }
    indices.clear();
    for (uint32_t i = 0; i < faces; ++i)
        indices.insert(indices.end(), {0, i + 1, (i + 1) % faces + 1});
}

TEST(MeshMender, ComparesDistinctNormalsPerVertexNotCorners) {
    // 50 000 triangles on one point share a welded vertex and one (zero)
    // normal: one bucket, nothing to compare.
    std::vector<Vertex> vertices(1);
    std::vector<uint32_t> indices(150000, 0);
    Result out;
    ASSERT_TRUE(meshmender::mend(vertices, indices, {}, out));
    EXPECT_EQ(out.normalComparisons, 0u);
    EXPECT_EQ(out.vertices.size(), 1u);

    // The tip compares each of its n normals with the others, each rim vertex
    // its two; every vertex keeps one normal.
    constexpr uint64_t n = 300;
    cone(n, vertices, indices);
    ASSERT_TRUE(meshmender::mend(vertices, indices, {}, out));
    EXPECT_EQ(out.normalComparisons, n * (n - 1) + 2 * n);
    EXPECT_EQ(out.vertices.size(), n + 1);

    Options capped;
    capped.maxNormalComparisons = n * (n - 1) + 2 * n - 1;
    EXPECT_FALSE(meshmender::mend(vertices, indices, capped, out));
    EXPECT_TRUE(out.vertices.empty() && out.indices.empty() && out.origins.empty());
}

} // namespace meshmender_test
