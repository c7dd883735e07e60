// Skeletal animations: a name, frames of one pose per joint (model space) and
// a frame rate that is always 24. Main thread only. Anim::create hands the
// caller the first reference and takes ownership of the frame data.
#pragma once

#include "TolmarEngine/native/graphics/3d/Model.h"
#include "TolmarEngine/native/tools/RefCount.h"
#include "TolmarEngine/native/tools/TolmarString.h"

class Anim : public RefCount {
public:
    static constexpr int kFrameRate = 24;

    // `frames` is a tolmar_malloc block of frameCount × jointCount poses,
    // frame by frame; it becomes the animation's. Null (and the block left to
    // the caller) for a missing name, zero counts, no data or a rate of 0.
    static Anim* create(const char* name, int frameCount, int jointCount, JointPose* frames, int frameRate);

    const String& getName() const { return mName; }
    int getFrameCount() const { return mFrameCount; }
    int getJointCount() const { return mJointCount; }
    int getFrameRate() const { return mFrameRate; }
    const JointPose* getFrame(int frame) const { return mFrames + frame * mJointCount; }

private:
    Anim(const char* name, int frameCount, int jointCount, JointPose* frames);
    ~Anim() override;

    String mName;
    int mFrameCount;
    int mJointCount;
    JointPose* mFrames;
    int mFrameRate = kFrameRate;
};

// Reads an animation file (".md5anim" only) of `directory` in the data
// storage; null (logged) when it cannot. This build has no animation reader,
// so every file gives null.
Anim* loadAnimation(const char* name, const char* directory);
