// The renderer's layer ranges: the records the sprite walk reads each frame.
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Render.h"

#include <algorithm>

namespace {

// Ids are process-wide, one counter per kind, taken only by successful adds.
int gLastLayerScaleId = 0;

bool checkLayerBounds(int minLayer, int maxLayer) {
    if (minLayer <= maxLayer)
        return true;
    TOLMAR_SOFT_ASSERT_MSG(!"minLayer > maxLayer!", "minLayer: %d, maxLayer: %d", minLayer, maxLayer);
    return false;
}

bool checkLayerScaleFactor(float factor) {
    return TOLMAR_SOFT_ASSERT(factor != 0.0f);
}

} // namespace

Render::LayerScale* Render::findLayerScale(int id) {
    const auto found = std::find_if(mLayerScales.begin(), mLayerScales.end(),
                                    [id](const LayerScale& scale) { return scale.id == id; });
    return found == mLayerScales.end() ? nullptr : &*found;
}

int Render::addLayerScale(int minLayer, int maxLayer, float factor) {
    CriticalSectionLock lock(mLock);
    if (!checkLayerBounds(minLayer, maxLayer) || !checkLayerScaleFactor(factor))
        return -1;
    mLayerScales.push_back({++gLastLayerScaleId, minLayer, maxLayer, factor});
    return gLastLayerScaleId;
}

void Render::removeLayerScale(int id) {
    CriticalSectionLock lock(mLock);
    if (const LayerScale* scale = findLayerScale(id))
        mLayerScales.erase(mLayerScales.begin() + (scale - mLayerScales.data()));
}

bool Render::setLayerScale(int id, float factor) {
    CriticalSectionLock lock(mLock);
    LayerScale* scale = findLayerScale(id);
    if (!scale || !checkLayerScaleFactor(factor))
        return false;
    scale->factor = factor;
    return true;
}

float Render::getLayerScale(int id) {
    CriticalSectionLock lock(mLock);
    const LayerScale* scale = findLayerScale(id);
    return scale ? scale->factor : 0.0f;
}

float Render::getLayerScaleProduct(int layer) const {
    float product = 1.0f;
    for (const LayerScale& scale : mLayerScales)
        if (scale.minLayer <= layer && layer <= scale.maxLayer)
            product *= scale.factor;
    return product;
}
