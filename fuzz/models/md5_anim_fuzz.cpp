// MD5 animations as a downloaded animation reaches the reader: any bytes give
// an animation within the pose cap, or nothing.
#include "TolmarEngine/native/graphics/3d/Anim.h"
#include "TolmarEngine/native/graphics/3d/md5_loader.h"
#include "TolmarEngine/native/graphics/3d/model_resources.h"
#include "fuzz/models/model_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    model_fuzz::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto* anim = static_cast<Anim*>(
            model_fuzz::load(model_resources::kAnimationProcessor, "run.md5anim", data, size))) {
        fuzz_support::require(anim->getFrameCount() > 0 && anim->getJointCount() > 0 &&
                              uint64_t(anim->getFrameCount()) * uint64_t(anim->getJointCount()) <=
                                  md5_loader::getLimits().maxPoses);
        anim->release();
    }
    model_fuzz::requireNothingLeft();
    return 0;
}
