// Models: named, reference-counted meshes with up to 16 skeleton joints, kept
// in a registry of at most 64 sorted by name. Main thread only. Model::create
// hands the caller the first reference; a model holds one on its mesh.
#pragma once

#include "TolmarEngine/native/tools/RefCount.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class Mesh;

struct Joint {
    int parent = -1; // -1 for a root
    String name;
    glm::vec3 position{0.0f};
    glm::quat orientation{1.0f, 0.0f, 0.0f, 0.0f}; // unit; w stored, not recomputed
};

// One joint's place in a frame of an animation or an entity's pose.
struct JointPose {
    glm::vec3 position{0.0f};
    glm::quat orientation{1.0f, 0.0f, 0.0f, 0.0f};
};

class Model : public RefCount {
public:
    static constexpr unsigned kMaxJoints = 16;
    static constexpr unsigned kMaxModels = 64;

    // A null name gets a unique "_mdl_" name. Null when the name is taken;
    // more than 16 joints keep the first 16 (logged).
    static Model* create(const char* name, Mesh* mesh, const Joint* joints, unsigned jointCount);
    // Reads a model file (".obj" or ".md5mesh") of `directory` in the data
    // storage; null (logged) when it cannot. This build has no model reader,
    // so every file gives null.
    static Model* load(const char* name, const char* directory);
    // The registered model of that name, or null; no reference added.
    static Model* find(const char* name);
    static unsigned getNumModels();

    const String& getName() const { return mName; }
    Mesh* getMesh() const { return mMesh; }
    bool hasSkeleton() const { return mHasSkeleton; }
    unsigned getJointCount() const { return mJointCount; }
    const Joint& getJoint(unsigned index) const { return mJoints[index]; }

protected:
    // The last reference unregisters and deletes the model.
    void destroy() override;

private:
    Model(const String& name, Mesh* mesh, const Joint* joints, unsigned jointCount);
    ~Model() override;

    bool mHasSkeleton = false;
    String mName;
    Mesh* mMesh = nullptr;
    unsigned mJointCount = 0;
    Joint mJoints[kMaxJoints];
};
