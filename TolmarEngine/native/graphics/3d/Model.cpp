#include "TolmarEngine/native/graphics/3d/Model.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/3d/md5_loader.h"
#include "TolmarEngine/native/graphics/3d/obj_loader.h"
#include "TolmarEngine/native/graphics/render/Mesh.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "TolmarEngine/native/tools/tools.h"

#include <algorithm>
#include <cstring>

namespace {

SimpleArray<Model*, Model::kMaxModels> gModels; // ascending by name, byte-wise

Model** modelLowerBound(const char* name) {
    return std::lower_bound(gModels.begin(), gModels.end(), name,
                            [](const Model* m, const char* n) { return strcmp(m->getName().data(), n) < 0; });
}

} // namespace

Model* Model::create(const char* name, Mesh* mesh, const Joint* joints, unsigned jointCount) {
    const String modelName = name ? String(name) : tools::makeUniqueName("_mdl_");
    if (find(modelName.data())) {
        LOG_ERROR("Model with name '%s' already exists, adding failed!\n", modelName.data());
        return nullptr;
    }
    Model* model = new Model(modelName, mesh, joints, jointCount);
    gModels.insert(modelLowerBound(modelName.data()), model);
    return model;
}

namespace {

// The text from the last "." that is not the first character; a name that
// begins with "." and has no later one is its own extension.
const char* modelExtensionOf(const char* name) {
    const char* dot = std::strrchr(name, '.');
    if (dot && dot != name)
        return dot;
    return name[0] == '.' ? name : "";
}

// The folder, a "/" when it is not empty, the name, and the extension when the
// name has none of its own.
String modelPathOf(const char* name, const char* folder, const char* extension, bool nameHasExtension) {
    String path = folder ? folder : "";
    if (!path.empty())
        path = path + "/";
    path = path + name;
    if (!nameHasExtension)
        path = path + extension;
    return path;
}

constexpr const char* kLoadedModelName = "hero_model";
constexpr unsigned kMaxReadJoints = 32;

} // namespace

Model* Model::load(const char* name, const char* folder, bool preferMd5) {
    if (!name)
        name = "";
    const char* own = modelExtensionOf(name);
    const bool obj = *own ? std::strcmp(own, ".obj") == 0 : !preferMd5;
    const String path = modelPathOf(name, folder, obj ? ".obj" : ".md5mesh", *own != 0);
    Mesh* mesh = nullptr;
    Joint joints[kMaxReadJoints];
    unsigned jointCount = 0;
    if (obj)
        mesh = obj_loader::loadMesh(path.data(), file::stData);
    else
        mesh = md5_loader::loadMesh(path.data(), file::stData, joints, kMaxReadJoints, &jointCount);
    if (!mesh) {
        LOG_ERROR("Can't load mesh '%s'!", path.data());
        return nullptr;
    }
    Model* model = obj ? create(kLoadedModelName, mesh, nullptr, 0)
                       : create(kLoadedModelName, mesh, joints, std::min(jointCount, kMaxReadJoints));
    mesh->release();
    return model;
}

Anim* Model::loadAnimation(const char* name, const char* folder) {
    if (!name)
        name = "";
    const char* own = modelExtensionOf(name);
    if (*own && std::strcmp(own, ".md5anim") != 0) {
        LOG_ERROR("file extension '%s' not much extension for 3d animations(.md5anim only).", own);
        return nullptr;
    }
    const String path = modelPathOf(name, folder, ".md5anim", *own != 0);
    Anim* anim = md5_loader::loadAnim(path.data(), file::stData, name);
    if (!anim)
        LOG_ERROR("Can't load animation '%s'!", path.data());
    return anim;
}

Model* Model::find(const char* name) {
    Model** found = modelLowerBound(name);
    return found != gModels.end() && (*found)->mName == name ? *found : nullptr;
}

unsigned Model::getNumModels() {
    return gModels.size();
}

Model::Model(const String& name, Mesh* mesh, const Joint* joints, unsigned jointCount)
    : mName(name), mMesh(mesh) {
    if (mMesh)
        mMesh->addRef();
    if (joints && jointCount) {
        mHasSkeleton = true;
        mJointCount = std::min(jointCount, kMaxJoints);
        std::copy(joints, joints + mJointCount, mJoints);
        if (jointCount > kMaxJoints)
            LOG_ERROR("Number of bones (%d) is greater than max allowed (%d) in model with name '%s'!!!\n",
                      int(jointCount), int(kMaxJoints), mName.data());
    }
}

Model::~Model() {
    if (mMesh)
        mMesh->release();
}

void Model::destroy() {
    Model** found = modelLowerBound(mName.data());
    if (found != gModels.end() && *found == this)
        gModels.removeAt(unsigned(found - gModels.begin()), true);
    else
        LOG_ERROR("Fail to remove model from list! Model with name '%s' not found!\n", mName.data());
    delete this;
}
