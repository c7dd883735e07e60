#include "TolmarEngine/native/graphics/3d/model_resources.h"

#include "TolmarEngine/native/graphics/3d/Anim.h"
#include "TolmarEngine/native/graphics/3d/Model.h"

namespace model_resources {
namespace {

bool loadModelResource(const char* name, const char* directory, int, void** handle) {
    *handle = Model::load(name, directory);
    return *handle != nullptr;
}

bool loadAnimationResource(const char* name, const char* directory, int, void** handle) {
    *handle = loadAnimation(name, directory);
    return *handle != nullptr;
}

bool refuseUnload(const char*, void*) {
    return false;
}

} // namespace

const resource_loader::TypeProcessor kModelProcessor{loadModelResource, refuseUnload};
const resource_loader::TypeProcessor kAnimationProcessor{loadAnimationResource, refuseUnload};

void install() {
    resource_loader::setTypeProcessor(resource_loader::rtModel, &kModelProcessor);
    resource_loader::setTypeProcessor(resource_loader::rtAnimation, &kAnimationProcessor);
}

void remove() {
    resource_loader::setTypeProcessor(resource_loader::rtModel, nullptr);
    resource_loader::setTypeProcessor(resource_loader::rtAnimation, nullptr);
}

} // namespace model_resources
