// Models: named, reference-counted meshes with up to 16 skeleton joints, kept
// in a registry of at most 64 sorted by name. Main thread only. Model::create
// hands the caller the first reference; a model holds one on its mesh.
#pragma once

#include "TolmarEngine/native/tools/RefCount.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class Anim;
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
    // Reads "<folder>/<name><extension>" from the data storage: ".obj" through
    // the OBJ reader, any other extension through the MD5 reader; a name
    // without one takes ".md5mesh" when `preferMd5`, else ".obj". Every loaded
    // model is registered as "hero_model", so one exists at a time. Null (logged).
    static Model* load(const char* name, const char* folder, bool preferMd5);
    // Reads an MD5 animation (".md5anim", the default) the same way; null (logged).
    static Anim* loadAnimation(const char* name, const char* folder);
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
