#include "TolmarEngine/native/graphics/3d/Model.h"

#include "TolmarEngine/native/core/prerequisites.h"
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

Model* Model::load(const char* name, const char* directory) {
    const char* extension = name ? tools::getFileExtension(name) : "";
    if (std::strcmp(extension, ".obj") != 0 && std::strcmp(extension, ".md5mesh") != 0) {
        LOG_ERROR("file extension '%s' is not a 3d model extension (.obj or .md5mesh).\n", extension);
        return nullptr;
    }
    LOG_ERROR("Fail to load model '%s' from '%s': no model reader.\n", name, directory ? directory : "");
    return nullptr;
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
