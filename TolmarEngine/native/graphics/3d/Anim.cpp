#include "TolmarEngine/native/graphics/3d/Anim.h"

#include "TolmarEngine/native/core/prerequisites.h"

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
