// OBJ models as a downloaded model reaches the reader: any bytes give a model
// of whole triangles within the face cap, or nothing.
#include "TolmarEngine/native/graphics/3d/model_resources.h"
#include "TolmarEngine/native/graphics/3d/obj_loader.h"
#include "fuzz/models/model_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    model_fuzz::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto* model =
            static_cast<Model*>(model_fuzz::load(model_resources::kModelProcessor, "hero.obj", data, size))) {
        const Mesh* mesh = model->getMesh();
        fuzz_support::require(mesh && mesh->getVertexCount() % 3 == 0 &&
                              mesh->getVertexCount() <= 3 * uint64_t(obj_loader::getLimits().maxFaces));
        model->release();
    }
    model_fuzz::requireNothingLeft();
    return 0;
}
