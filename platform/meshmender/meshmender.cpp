#include "platform/meshmender/meshmender.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <compare>
#include <cstring>
#include <map>
#include <numeric>
#include <tuple>

namespace meshmender {

namespace {

// Welding compares bit patterns, so equal values weld and nothing else does.
using WeldKey = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t, uint32_t>;

constexpr uint32_t kNone = ~0u;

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

// The corners of one welded vertex whose faces have one unit normal, bit for
// bit: a pair of them meets exactly when any other pair does.
struct NormalBucket {
    glm::vec3 normal{0.0f};
    uint32_t begin = 0; // members, ascending, in [begin, end) of the joiner's list
    uint32_t end = 0;
    uint32_t cursor = 0; // the first member after the walk's position
    uint32_t last = 0;   // the last member's corner
    bool meetsItself = false;
    bool tailJoined = false; // the members from `cursor` on are in one set
    bool lonely = false;     // meets no bucket that has members after its first
};

// Joins the corners of one welded vertex whose faces meet at or above the
// crease, transitively. The sets and their roots are those of the plain walk
// (every corner i ascending, every later corner j, j's root put under i's), so
// the output keeps its order and origins; the walk goes bucket by bucket, so
// corners that share a face normal are never compared pair by pair. Corners
// are numbered by their place in the welded vertex's ascending list.
class VertexJoiner {
public:
    // False when the work would pass `budget` comparisons in all.
    bool join(const uint32_t* corners, uint32_t count, const std::vector<glm::vec3>& faceUnits, float crease,
              uint64_t budget, uint64_t& comparisons) {
        bucket(corners, count, faceUnits, crease);
        mParents.resize(count);
        std::iota(mParents.begin(), mParents.end(), 0u);
        const uint64_t scan = mBuckets.size() - 1;
        for (uint32_t x = 0; x < count; ++x) {
            NormalBucket& own = mBuckets[mBucketOf[x]];
            const bool first = mMembers[own.begin] == x;
            // After its first corner's turn, a bucket that meets itself holds
            // every later corner its members meet in the first one's set.
            if (!first && (own.meetsItself || own.lonely))
                continue;
            if (comparisons + scan > budget)
                return false;
            comparisons += scan;
            const uint32_t root = rootOf(x);
            if (own.meetsItself)
                joinTail(own, x, root);
            bool met = false;
            for (NormalBucket& other : mBuckets)
                if (other.last > x && &other != &own && glm::dot(own.normal, other.normal) >= crease) {
                    joinTail(other, x, root);
                    met = true;
                }
            own.lonely = first && !met;
        }
        return true;
    }

    uint32_t rootOf(uint32_t corner) { return findRoot(mParents, corner); }

private:
    void bucket(const uint32_t* corners, uint32_t count, const std::vector<glm::vec3>& faceUnits,
                float crease) {
        mKeyed.resize(count);
        for (uint32_t x = 0; x < count; ++x) {
            const glm::vec3& n = faceUnits[corners[x] / 3];
            mKeyed[x] = {uint64_t(bitsOf(n.x)) << 32 | bitsOf(n.y), bitsOf(n.z), x};
        }
        std::sort(mKeyed.begin(), mKeyed.end());
        mMembers.resize(count);
        mBuckets.clear();
        mBucketOf.resize(count);
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t x = mMembers[i] = mKeyed[i].corner;
            if (i == 0 || !mKeyed[i].sameNormal(mKeyed[i - 1])) {
                NormalBucket& added = mBuckets.emplace_back();
                added.normal = faceUnits[corners[x] / 3];
                added.begin = added.cursor = i;
                added.meetsItself = glm::dot(added.normal, added.normal) >= crease;
            }
            mBuckets.back().end = i + 1;
            mBuckets.back().last = x;
            mBucketOf[x] = uint32_t(mBuckets.size() - 1);
        }
    }

    // Puts the sets of the bucket's members after corner x under `root`.
    void joinTail(NormalBucket& b, uint32_t x, uint32_t root) {
        while (b.cursor < b.end && mMembers[b.cursor] <= x)
            ++b.cursor;
        for (uint32_t i = b.cursor; i < b.end; ++i) {
            mParents[rootOf(mMembers[i])] = root;
            if (b.tailJoined)
                break;
        }
        b.tailJoined = true;
    }

    // A corner and its face's unit normal, bit for bit.
    struct Keyed {
        uint64_t xy;
        uint32_t z;
        uint32_t corner;
        auto operator<=>(const Keyed&) const = default;
        bool sameNormal(const Keyed& other) const { return xy == other.xy && z == other.z; }
    };

    std::vector<Keyed> mKeyed;
    std::vector<uint32_t> mMembers; // the corners, bucket by bucket
    std::vector<uint32_t> mBucketOf;
    std::vector<NormalBucket> mBuckets;
    std::vector<uint32_t> mParents;
};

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

    // The corners at each welded vertex, ascending: group g's are
    // [groupStart[g], groupStart[g + 1]) of cornersByGroup.
    std::vector<uint32_t> groupStart(groupOfKey.size() + 1, 0);
    for (uint32_t group : groupOfCorner)
        ++groupStart[group + 1];
    std::partial_sum(groupStart.begin(), groupStart.end(), groupStart.begin());
    std::vector<uint32_t> cornersByGroup(indices.size());
    {
        std::vector<uint32_t> filled(groupStart.begin(), groupStart.end() - 1);
        for (size_t c = 0; c < indices.size(); ++c)
            cornersByGroup[filled[groupOfCorner[c]]++] = uint32_t(c);
    }

    // Within a welded vertex, faces that meet at or above the crease share one
    // output vertex (transitively).
    out.indices.resize(indices.size());
    VertexJoiner joiner;
    std::vector<uint32_t> outputOfRoot;
    for (size_t g = 0; g + 1 < groupStart.size(); ++g) {
        const uint32_t* corners = cornersByGroup.data() + groupStart[g];
        const uint32_t count = groupStart[g + 1] - groupStart[g];
        if (!joiner.join(corners, count, faceUnits, options.normalCrease, options.maxNormalComparisons,
                         out.normalComparisons)) {
            out = {};
            return false;
        }
        outputOfRoot.assign(count, kNone);
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t root = joiner.rootOf(i);
            if (outputOfRoot[root] == kNone) {
                outputOfRoot[root] = uint32_t(out.vertices.size());
                const uint32_t origin = indices[corners[root]];
                Vertex v = vertices[origin];
                v.normal = v.tangent = v.binormal = glm::vec3(0.0f);
                out.vertices.push_back(v);
                out.origins.push_back(origin);
            }
            out.vertices[outputOfRoot[root]].normal += faceNormals[corners[i] / 3];
            out.indices[corners[i]] = outputOfRoot[root];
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
