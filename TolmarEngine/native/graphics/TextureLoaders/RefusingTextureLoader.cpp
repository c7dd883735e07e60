#include "TolmarEngine/native/graphics/TextureLoaders/RefusingTextureLoader.h"

#include "TolmarEngine/native/core/prerequisites.h"

void RefusingTextureLoader::decode(void* data, unsigned) {
    tolmar_free(data);
    mStatus = lsUnsupported;
}
