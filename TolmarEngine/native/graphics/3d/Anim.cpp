#include "TolmarEngine/native/graphics/3d/Anim.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/tools.h"

#include <cstring>

Anim* Anim::create(const char* name, int frameCount, int jointCount, JointPose* frames, int frameRate) {
    if (!name || !*name || frameCount <= 0 || jointCount <= 0 || !frames || frameRate == 0) {
        LOG_ERROR("Fail to create anim! Param is invalid!\n");
        return nullptr;
    }
    return new Anim(name, frameCount, jointCount, frames);
}

Anim::Anim(const char* name, int frameCount, int jointCount, JointPose* frames)
    : mName(name), mFrameCount(frameCount), mJointCount(jointCount), mFrames(frames) {}

Anim::~Anim() {
    tolmar_free(mFrames);
}

Anim* loadAnimation(const char* name, const char* directory) {
    const char* extension = name ? tools::getFileExtension(name) : "";
    if (std::strcmp(extension, ".md5anim") != 0) {
        LOG_ERROR("file extension '%s' not much extension for 3d animations(.md5anim only).", extension);
        return nullptr;
    }
    LOG_ERROR("Fail to load animation '%s' from '%s': no animation reader.\n", name,
              directory ? directory : "");
    return nullptr;
}
