// MD5 meshes as a downloaded model reaches the reader, mesh mender included:
// any bytes give a model whose indexed mesh fits 16-bit indices, or nothing.
#include "TolmarEngine/native/graphics/3d/model_resources.h"
#include "fuzz/models/model_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    model_fuzz::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto* model = static_cast<Model*>(
            model_fuzz::load(model_resources::kModelProcessor, "hero.md5mesh", data, size))) {
        const Mesh* mesh = model->getMesh();
        fuzz_support::require(mesh && mesh->getVertexCount() <= 65535 && mesh->getIndexCount() % 3 == 0);
        fuzz_support::require(model->getJointCount() <= Model::kMaxJoints);
        model->release();
    }
    model_fuzz::requireNothingLeft();
    return 0;
}
