// The MD5 reader: skeletal meshes (".md5mesh", version 10) become one indexed
// device mesh with four bone slots per vertex and the skeleton's joints;
// animations (".md5anim") become an Anim of model-space poses. Main thread
// only. A loaded mesh or animation hands the caller its first reference; any
// malformed file gives null with an error log.
#pragma once

#include "TolmarEngine/native/graphics/3d/Model.h"
#include "platform/meshmender/meshmender.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

class Mesh;
class Anim;

namespace md5_loader {

// Caps on what a file may declare, far above any model or animation a game
// ships; a file past one fails before anything is allocated for it. Counts
// declared more than once in a file add up.
struct Limits {
    unsigned maxJoints = 256;     // of a skeleton or an animation
    unsigned maxMeshes = 64;      // mesh blocks in a file
    unsigned maxVertices = 65536; // all meshes of a file together
    unsigned maxTriangles = 65536;
    unsigned maxWeights = 262144;
    unsigned maxWeightsPerVertex = 64;
    unsigned maxFrames = 8192;
    unsigned maxAnimatedComponents = 1536;
    unsigned maxPoses = 1u << 18; // frames × joints of an animation
    uint64_t maxNormalComparisons = meshmender::Options{}.maxNormalComparisons;
};

void setLimits(const Limits& limits);
const Limits& getLimits();

struct Vert {
    float s = 0.0f;
    float t = 0.0f;
    int firstWeight = 0;
    int numWeights = 0;
};

struct Weight {
    int joint = 0;
    float bias = 0.0f;
    glm::vec3 position{0.0f};
};

struct MeshRecord {
    std::vector<Vert> verts;
    std::vector<int> tris; // three vertex indices each
    std::vector<Weight> weights;
};

// One vertex per triangle corner, before mending, with its bone slots.
struct Corners {
    std::vector<meshmender::Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<float> boneIndices; // four per vertex
    std::vector<float> boneWeights; // four per vertex
};

// Reads a mesh file's text; false (logged) for a malformed file. Joints below
// `maxJoints` whose parent is at most 15 are handed over in model space.
bool parseMesh(const char* text, unsigned size, Joint* joints, unsigned maxJoints, unsigned* jointCount,
               std::vector<MeshRecord>& meshes);
Corners collectCorners(const std::vector<MeshRecord>& meshes);
// Mends the corners and creates the device mesh; null (logged) when the
// mended vertices do not fit 16-bit indices or the mesh fails.
Mesh* buildMesh(const std::vector<MeshRecord>& meshes);
Mesh* loadMesh(const char* path, int storage, Joint* joints, unsigned maxJoints, unsigned* jointCount);

Anim* parseAnim(const char* text, unsigned size, const char* animName);
Anim* loadAnim(const char* path, int storage, const char* animName);

} // namespace md5_loader
