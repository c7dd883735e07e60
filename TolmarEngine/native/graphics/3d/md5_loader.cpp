#include "TolmarEngine/native/graphics/3d/md5_loader.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/3d/Anim.h"
#include "TolmarEngine/native/graphics/3d/text_lines.h"
#include "TolmarEngine/native/graphics/render/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace md5_loader {

namespace {

constexpr int kVersion = 10;
constexpr int kMaxHandedParent = 15;
constexpr unsigned kBoneSlots = 4;
constexpr float kMinBias = 0.001f;
constexpr unsigned kMaxIndexedVertices = 65535;
constexpr uint32_t kNoCorner = ~0u;
constexpr int kAnimatedBits = 6;

Limits gLimits;

bool badModel(const char* what) {
    LOG_ERROR("Error: bad model data (%s)\n", what);
    return false;
}

bool badAnimation(const char* what) {
    LOG_ERROR("Error: bad animation data (%s)\n", what);
    return false;
}

// A count is impossible when the file cannot hold one line per item.
bool isPossibleCount(int count, unsigned fileSize) {
    return count >= 0 && unsigned(count) <= fileSize;
}

// Adds a declared count to the file's total for its kind; false (logged by
// `refuse`) for an impossible count or a total over the cap.
bool declare(int count, unsigned fileSize, uint64_t& total, uint64_t cap, const char* what,
             bool (*refuse)(const char*)) {
    if (!isPossibleCount(count, fileSize))
        return refuse(what);
    total += uint64_t(count);
    if (total > cap) {
        char message[64];
        std::snprintf(message, sizeof message, "%s over the limit", what);
        return refuse(message);
    }
    return true;
}

// w of a unit quaternion from x, y, z.
glm::quat completed(float x, float y, float z) {
    const float t = 1.0f - x * x - y * y - z * z;
    return glm::quat(t >= 0.0f ? -std::sqrt(t) : 0.0f, x, y, z);
}

bool inRange(int index, size_t count) {
    return index >= 0 && size_t(index) < count;
}

bool readJoints(TextLines& lines, int numJoints, Joint* joints, unsigned maxJoints) {
    for (int i = 0; i < numJoints; ++i) {
        const char* line = lines.next();
        if (!line)
            return true;
        char name[TextLines::kMaxLine + 1];
        int parent;
        glm::vec3 p;
        float qx, qy, qz;
        if (std::sscanf(line, "%511s %d ( %f %f %f ) ( %f %f %f )", name, &parent, &p.x, &p.y, &p.z, &qx, &qy,
                        &qz) != 8)
            continue;
        if (parent < -1 || parent >= i)
            return badModel("joint parent");
        if (unsigned(i) >= maxJoints || parent > kMaxHandedParent)
            continue;
        Joint& joint = joints[i];
        joint.parent = parent;
        joint.name = name;
        const glm::quat q = completed(qx, qy, qz);
        if (parent < 0) {
            joint.position = p;
            joint.orientation = q;
        } else {
            const Joint& up = joints[parent];
            joint.position = up.position + up.orientation * p;
            joint.orientation = up.orientation * q;
        }
    }
    return true;
}

bool validateMesh(const MeshRecord& mesh, int numJoints) {
    for (const Vert& v : mesh.verts)
        if (v.firstWeight < 0 || v.numWeights < 0 ||
            int64_t(v.firstWeight) + v.numWeights > int64_t(mesh.weights.size()))
            return badModel("vertex weights");
    for (int index : mesh.tris)
        if (!inRange(index, mesh.verts.size()))
            return badModel("triangle vertex");
    for (const Weight& w : mesh.weights)
        if (!inRange(w.joint, size_t(numJoints)))
            return badModel("weight joint");
    return true;
}

// What a mesh file has declared so far.
struct MeshTotals {
    uint64_t joints = 0;
    uint64_t meshes = 0;
    uint64_t vertices = 0;
    uint64_t triangles = 0;
    uint64_t weights = 0;
};

bool readMeshBlock(TextLines& lines, unsigned fileSize, MeshTotals& totals, MeshRecord& mesh) {
    while (const char* line = lines.next()) {
        if (line[0] == '}')
            return true;
        if (std::strstr(line, "shader "))
            continue;
        int a, b, c, d, e;
        float f1, f2, f3, f4;
        if (std::sscanf(line, " numverts %d", &a) == 1) {
            if (!declare(a, fileSize, totals.vertices, gLimits.maxVertices, "numverts", badModel))
                return false;
            mesh.verts.assign(size_t(a), Vert{});
        } else if (std::sscanf(line, " numtris %d", &a) == 1) {
            if (!declare(a, fileSize, totals.triangles, gLimits.maxTriangles, "numtris", badModel))
                return false;
            mesh.tris.assign(size_t(a) * 3, 0);
        } else if (std::sscanf(line, " numweights %d", &a) == 1) {
            if (!declare(a, fileSize, totals.weights, gLimits.maxWeights, "numweights", badModel))
                return false;
            mesh.weights.assign(size_t(a), Weight{});
        } else if (std::sscanf(line, " vert %d ( %f %f ) %d %d", &a, &f1, &f2, &b, &c) == 5) {
            if (!inRange(a, mesh.verts.size()))
                return badModel("vertex index");
            // Bounds the work of summing the weights of every vertex.
            if (c > 0 && unsigned(c) > gLimits.maxWeightsPerVertex)
                return badModel("vertex weights over the limit");
            mesh.verts[size_t(a)] = {f1, f2, b, c};
        } else if (std::sscanf(line, " tri %d %d %d %d", &a, &b, &c, &d) == 4) {
            if (!inRange(a, mesh.tris.size() / 3))
                return badModel("triangle index");
            std::copy_n(std::begin({b, c, d}), 3, mesh.tris.begin() + ptrdiff_t(a) * 3);
        } else if (std::sscanf(line, " weight %d %d %f ( %f %f %f )", &a, &e, &f1, &f2, &f3, &f4) == 6) {
            if (!inRange(a, mesh.weights.size()))
                return badModel("weight index");
            mesh.weights[size_t(a)] = {e, f1, {f2, f3, f4}};
        }
    }
    return true;
}

} // namespace

void setLimits(const Limits& limits) {
    gLimits = limits;
}

const Limits& getLimits() {
    return gLimits;
}

bool parseMesh(const char* text, unsigned size, Joint* joints, unsigned maxJoints, unsigned* jointCount,
               std::vector<MeshRecord>& meshes) {
    meshes.clear();
    *jointCount = 0;
    int numJoints = 0;
    int numMeshes = 0;
    MeshTotals totals;
    TextLines lines(text);
    while (const char* line = lines.next()) {
        int value;
        if (std::sscanf(line, " MD5Version %d", &value) == 1) {
            if (value != kVersion) {
                LOG_ERROR("Error: bad model version\n");
                return false;
            }
        } else if (std::sscanf(line, " numJoints %d", &value) == 1) {
            if (!declare(value, size, totals.joints, gLimits.maxJoints, "numJoints", badModel))
                return false;
            numJoints = value;
            *jointCount = unsigned(value);
        } else if (std::sscanf(line, " numMeshes %d", &value) == 1) {
            if (!declare(value, size, totals.meshes, gLimits.maxMeshes, "numMeshes", badModel))
                return false;
            numMeshes = value;
        } else if (std::strncmp(line, "joints {", 8) == 0) {
            if (!readJoints(lines, numJoints, joints, maxJoints))
                return false;
        } else if (std::strncmp(line, "mesh {", 6) == 0) {
            if (meshes.size() >= size_t(numMeshes))
                return badModel("more meshes than numMeshes");
            if (!readMeshBlock(lines, size, totals, meshes.emplace_back()) ||
                !validateMesh(meshes.back(), numJoints))
                return false;
        }
    }
    return true;
}

Corners collectCorners(const std::vector<MeshRecord>& meshes) {
    Corners out;
    size_t total = 0;
    for (const MeshRecord& mesh : meshes)
        total += mesh.tris.size();
    out.vertices.reserve(total);
    out.indices.reserve(total);
    out.boneIndices.reserve(total * kBoneSlots);
    out.boneWeights.reserve(total * kBoneSlots);
    int mostBones = 0;
    for (const MeshRecord& mesh : meshes) {
        // A vertex's weights are summed at its first corner; its other
        // corners copy that one.
        std::vector<uint32_t> firstCorner(mesh.verts.size(), kNoCorner);
        for (int index : mesh.tris) {
            uint32_t& first = firstCorner[size_t(index)];
            meshmender::Vertex v;
            float bones[kBoneSlots] = {}, biases[kBoneSlots] = {};
            if (first != kNoCorner) {
                v = out.vertices[first];
                std::copy_n(out.boneIndices.begin() + ptrdiff_t(first * kBoneSlots), kBoneSlots, bones);
                std::copy_n(out.boneWeights.begin() + ptrdiff_t(first * kBoneSlots), kBoneSlots, biases);
            } else {
                const Vert& vert = mesh.verts[size_t(index)];
                v.s = vert.s;
                v.t = vert.t;
                int used = 0;
                for (int w = 0; w < vert.numWeights; ++w) {
                    const Weight& weight = mesh.weights[size_t(vert.firstWeight + w)];
                    if (weight.bias < kMinBias)
                        continue;
                    v.position += weight.bias * weight.position;
                    if (unsigned(used) < kBoneSlots) {
                        bones[used] = float(weight.joint);
                        biases[used] = weight.bias;
                    }
                    ++used;
                }
                mostBones = std::max(mostBones, used);
                first = uint32_t(out.vertices.size());
            }
            out.indices.push_back(uint32_t(out.vertices.size()));
            out.vertices.push_back(v);
            out.boneIndices.insert(out.boneIndices.end(), bones, bones + kBoneSlots);
            out.boneWeights.insert(out.boneWeights.end(), biases, biases + kBoneSlots);
        }
    }
    if (unsigned(mostBones) > kBoneSlots)
        LOG_WARNING("Mesh has more than 4 bones on vertex (%d)!\n", mostBones);
    return out;
}

Mesh* buildMesh(const std::vector<MeshRecord>& meshes) {
    const Corners corners = collectCorners(meshes);
    meshmender::Options options;
    options.normalCrease = 0.0f;
    options.areaWeight = 1.0f;
    options.maxNormalComparisons = gLimits.maxNormalComparisons;
    meshmender::Result mended;
    if (!meshmender::mend(corners.vertices, corners.indices, options, mended)) {
        badModel("mesh mender");
        return nullptr;
    }
    if (mended.vertices.size() > kMaxIndexedVertices) {
        badModel("more vertices than 16-bit indices reach");
        return nullptr;
    }
    constexpr unsigned kFloats = 16;
    std::vector<float> vertices;
    vertices.reserve(mended.vertices.size() * kFloats);
    for (size_t i = 0; i < mended.vertices.size(); ++i) {
        const meshmender::Vertex& v = mended.vertices[i];
        const size_t origin = mended.origins[i] * kBoneSlots;
        const float head[] = {v.position.x, v.position.y, v.position.z, v.s,
                              v.t,          v.normal.x,   v.normal.y,   v.normal.z};
        vertices.insert(vertices.end(), std::begin(head), std::end(head));
        vertices.insert(vertices.end(), corners.boneIndices.begin() + ptrdiff_t(origin),
                        corners.boneIndices.begin() + ptrdiff_t(origin + kBoneSlots));
        vertices.insert(vertices.end(), corners.boneWeights.begin() + ptrdiff_t(origin),
                        corners.boneWeights.begin() + ptrdiff_t(origin + kBoneSlots));
    }
    const std::vector<uint16_t> indices(mended.indices.begin(), mended.indices.end());
    static const VertexDecl kMd5Decl = VertexDecl::make(
        {{VU_POSITION, 3}, {VU_TEXCOORD, 2}, {VU_NORMAL, 3}, {VU_BONE_INDICES, 4}, {VU_BONE_WEIGHTS, 4}});
    Mesh* mesh = mesh::create(vertices.data(), unsigned(mended.vertices.size()), PK_TRIANGLES, kMd5Decl,
                              indices.data(), unsigned(indices.size()), IT_UINT16);
    if (mesh && mesh->getError() != ME_OK) {
        mesh->release();
        mesh = nullptr;
    }
    return mesh;
}

Mesh* loadMesh(const char* path, int storage, Joint* joints, unsigned maxJoints, unsigned* jointCount) {
    unsigned size = 0;
    void* data = file::loadFile(file::StorageType(storage), path, &size);
    if (!data || size == 0) {
        tolmar_free(data);
        LOG_ERROR("Error: couldn't open '%s'!\n", path);
        return nullptr;
    }
    std::vector<MeshRecord> meshes;
    Mesh* mesh = nullptr;
    if (parseMesh(static_cast<const char*>(data), size, joints, maxJoints, jointCount, meshes))
        mesh = buildMesh(meshes);
    tolmar_free(data);
    return mesh;
}

namespace {

struct HierarchyEntry {
    int parent = -1;
    int flags = 0;
    int start = 0;
};

struct AnimReading {
    int numFrames = 0;
    int numJoints = 0;
    bool jointsDeclared = false;
    int frameRate = 0;
    // What the file has declared so far.
    uint64_t declaredJoints = 0;
    uint64_t declaredPoses = 0;
    uint64_t declaredComponents = 0;
    std::vector<bool> framesRead;
    std::vector<float> values;
    std::vector<HierarchyEntry> hierarchy;
    std::vector<JointPose> base;
    std::vector<JointPose> poses; // frame by frame
};

bool readHierarchy(TextLines& lines, AnimReading& anim) {
    for (int i = 0; i < anim.numJoints; ++i) {
        const char* line = lines.next();
        if (!line)
            return true;
        char name[TextLines::kMaxLine + 1];
        HierarchyEntry entry;
        if (std::sscanf(line, " %511s %d %d %d", name, &entry.parent, &entry.flags, &entry.start) != 4)
            continue;
        if (entry.parent < -1 || entry.parent >= i)
            return badAnimation("joint parent");
        anim.hierarchy[size_t(i)] = entry;
    }
    return true;
}

void readBaseFrame(TextLines& lines, AnimReading& anim) {
    for (int i = 0; i < anim.numJoints; ++i) {
        const char* line = lines.next();
        if (!line)
            return;
        glm::vec3 p;
        float qx, qy, qz;
        if (std::sscanf(line, " ( %f %f %f ) ( %f %f %f )", &p.x, &p.y, &p.z, &qx, &qy, &qz) == 6)
            anim.base[size_t(i)] = {p, completed(qx, qy, qz)};
    }
}

bool readFrame(TextLines& lines, int frame, AnimReading& anim) {
    if (!inRange(frame, size_t(anim.numFrames)))
        return badAnimation("frame index");
    // Each frame is read once, so the work stays within frames × joints.
    if (anim.framesRead[size_t(frame)])
        return badAnimation("frame read twice");
    anim.framesRead[size_t(frame)] = true;
    for (size_t read = 0; read < anim.values.size(); read += 6) {
        const char* line = lines.next();
        float* v = anim.values.data() + read;
        if (!line || std::sscanf(line, "%f %f %f %f %f %f", v, v + 1, v + 2, v + 3, v + 4, v + 5) != 6)
            return badAnimation("frame values");
    }
    JointPose* poses = anim.poses.data() + size_t(frame) * size_t(anim.numJoints);
    for (int j = 0; j < anim.numJoints; ++j) {
        const HierarchyEntry& entry = anim.hierarchy[size_t(j)];
        float components[kAnimatedBits] = {
            anim.base[size_t(j)].position.x,    anim.base[size_t(j)].position.y,
            anim.base[size_t(j)].position.z,    anim.base[size_t(j)].orientation.x,
            anim.base[size_t(j)].orientation.y, anim.base[size_t(j)].orientation.z};
        if (entry.start < 0 ||
            int64_t(entry.start) + std::popcount(unsigned(entry.flags & 63)) > int64_t(anim.values.size()))
            return badAnimation("frame values beyond numAnimatedComponents");
        int next = entry.start;
        for (int bit = 0; bit < kAnimatedBits; ++bit)
            if (entry.flags & (1 << bit))
                components[bit] = anim.values[size_t(next++)];
        JointPose pose{{components[0], components[1], components[2]},
                       completed(components[3], components[4], components[5])};
        if (entry.parent >= 0) {
            const JointPose& up = poses[entry.parent];
            pose.position = up.position + up.orientation * pose.position;
            pose.orientation = glm::normalize(up.orientation * pose.orientation);
        }
        poses[j] = pose;
    }
    return true;
}

} // namespace

Anim* parseAnim(const char* text, unsigned size, const char* animName) {
    const auto refuse = [](const char* what) -> Anim* {
        badAnimation(what);
        return nullptr;
    };
    AnimReading anim;
    TextLines lines(text);
    while (const char* line = lines.next()) {
        int value;
        if (std::sscanf(line, " MD5Version %d", &value) == 1) {
            if (value != kVersion) {
                LOG_ERROR("Error: bad animation version\n");
                return nullptr;
            }
        } else if (std::sscanf(line, " numFrames %d", &value) == 1) {
            if (anim.jointsDeclared)
                return refuse("numFrames after numJoints");
            if (!isPossibleCount(value, size))
                return refuse("numFrames");
            if (unsigned(value) > gLimits.maxFrames)
                return refuse("numFrames over the limit");
            anim.numFrames = value;
            anim.framesRead.assign(size_t(value), false);
        } else if (std::sscanf(line, " numJoints %d", &value) == 1) {
            if (!declare(value, size, anim.declaredJoints, gLimits.maxJoints, "numJoints", badAnimation))
                return nullptr;
            anim.declaredPoses += uint64_t(value) * uint64_t(anim.numFrames);
            if (anim.declaredPoses > gLimits.maxPoses)
                return refuse("poses over the limit");
            anim.numJoints = value;
            anim.jointsDeclared = true;
            anim.hierarchy.assign(size_t(value), HierarchyEntry{});
            anim.base.assign(size_t(value), JointPose{});
            anim.poses.assign(size_t(value) * size_t(anim.numFrames), JointPose{});
        } else if (std::sscanf(line, " frameRate %d", &value) == 1) {
            anim.frameRate = value;
        } else if (std::sscanf(line, " numAnimatedComponents %d", &value) == 1) {
            if (value % 6 != 0)
                return refuse("numAnimatedComponents");
            if (!declare(value, size, anim.declaredComponents, gLimits.maxAnimatedComponents,
                         "numAnimatedComponents", badAnimation))
                return nullptr;
            anim.values.assign(size_t(value), 0.0f);
        } else if (std::strncmp(line, "hierarchy {", 11) == 0) {
            if (!readHierarchy(lines, anim))
                return nullptr;
        } else if (std::strncmp(line, "bounds {", 8) == 0) {
            for (int i = 0; i < anim.numFrames && lines.next(); ++i) {
            }
        } else if (std::strncmp(line, "baseframe ", 10) == 0) {
            readBaseFrame(lines, anim);
        } else if (std::sscanf(line, " frame %d", &value) == 1) {
            if (!readFrame(lines, value, anim))
                return nullptr;
        }
    }
    const size_t bytes = anim.poses.size() * sizeof(JointPose);
    JointPose* frames = bytes ? static_cast<JointPose*>(tolmar_malloc(unsigned(bytes))) : nullptr;
    if (frames)
        std::memcpy(static_cast<void*>(frames), anim.poses.data(), bytes);
    Anim* created = Anim::create(animName, anim.numFrames, anim.numJoints, frames, anim.frameRate);
    if (!created)
        tolmar_free(frames);
    return created;
}

Anim* loadAnim(const char* path, int storage, const char* animName) {
    unsigned size = 0;
    void* data = file::loadFile(file::StorageType(storage), path, &size);
    if (!data || size == 0) {
        tolmar_free(data);
        LOG_ERROR("error: couldn't open '%s'!\n", path);
        return nullptr;
    }
    Anim* anim = parseAnim(static_cast<const char*>(data), size, animName);
    tolmar_free(data);
    return anim;
}

} // namespace md5_loader
