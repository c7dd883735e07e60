// The renderer's layer ranges: the records the sprite walk reads each frame.
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Texture.h"

#include <algorithm>

namespace {

// Ids are process-wide, one counter per kind, taken only by successful adds.
// Clip rectangles and render-target ranges count from 0, the others from 1.
int gNextClipRectId = 0;
int gNextLayerScaleId = 1;
int gNextHiddenLayersId = 1;
int gNextTargetRangeId = 0;

bool checkLayerBounds(int minLayer, int maxLayer) {
    if (minLayer <= maxLayer)
        return true;
    TOLMAR_SOFT_ASSERT_MSG(!"minLayer > maxLayer!", "minLayer: %d, maxLayer: %d", minLayer, maxLayer);
    return false;
}

// The walk divides the running product by each factor when its range ends.
bool checkLayerScaleFactor(float factor) {
    return TOLMAR_SOFT_ASSERT(factor != 0.0f);
}

template <typename Record> Record* findById(std::vector<Record>& records, int id) {
    const auto found =
        std::find_if(records.begin(), records.end(), [id](const Record& record) { return record.id == id; });
    return found == records.end() ? nullptr : &*found;
}

// Erases the first record with the id, keeping the others' order; true when
// there was one.
template <typename Record> bool eraseById(std::vector<Record>& records, int id) {
    const auto found =
        std::find_if(records.begin(), records.end(), [id](const Record& record) { return record.id == id; });
    if (found == records.end())
        return false;
    records.erase(found);
    return true;
}

} // namespace

int Render::addClipRect(int minLayer, int maxLayer, const float rect[4], bool screenSpace) {
    CriticalSectionLock lock(mLock);
    if (minLayer > maxLayer) {
        TOLMAR_SOFT_ASSERT(!"minLayer > maxLayer!");
        return -1;
    }
    ClipRect clip{gNextClipRectId++, minLayer, maxLayer, {rect[0], rect[1], rect[2], rect[3]}, screenSpace};
    mClipRects.push_back(clip);
    return clip.id;
}

void Render::removeClipRect(int id) {
    CriticalSectionLock lock(mLock);
    eraseById(mClipRects, id);
}

int Render::addLayerScale(int minLayer, int maxLayer, float factor) {
    CriticalSectionLock lock(mLock);
    if (!checkLayerBounds(minLayer, maxLayer) || !checkLayerScaleFactor(factor))
        return -1;
    mLayerScales.push_back({gNextLayerScaleId++, minLayer, maxLayer, factor});
    return mLayerScales.back().id;
}

void Render::removeLayerScale(int id) {
    CriticalSectionLock lock(mLock);
    eraseById(mLayerScales, id);
}

bool Render::setLayerScale(int id, float factor) {
    CriticalSectionLock lock(mLock);
    LayerScale* scale = findById(mLayerScales, id);
    if (!scale || !checkLayerScaleFactor(factor))
        return false;
    scale->factor = factor;
    return true;
}

float Render::getLayerScale(int id) {
    CriticalSectionLock lock(mLock);
    const LayerScale* scale = findById(mLayerScales, id);
    return scale ? scale->factor : 0.0f;
}

float Render::getLayerScaleProduct(int layer) const {
    float product = 1.0f;
    for (const LayerScale& scale : mLayerScales)
        if (scale.minLayer <= layer && layer <= scale.maxLayer)
            product *= scale.factor;
    return product;
}

int Render::addHiddenLayers(int minLayer, int maxLayer) {
    CriticalSectionLock lock(mLock);
    if (!checkLayerBounds(minLayer, maxLayer))
        return -1;
    mHiddenLayers.push_back({gNextHiddenLayersId++, minLayer, maxLayer});
    mMergedHiddenLayers.clear();
    return mHiddenLayers.back().id;
}

void Render::removeHiddenLayers(int id) {
    CriticalSectionLock lock(mLock);
    eraseById(mHiddenLayers, id);
    mMergedHiddenLayers.clear();
}

bool Render::setHiddenLayers(int id, int minLayer, int maxLayer) {
    CriticalSectionLock lock(mLock);
    if (!checkLayerBounds(minLayer, maxLayer))
        return false;
    LayerRange* range = findById(mHiddenLayers, id);
    if (!range)
        return false;
    range->minLayer = minLayer;
    range->maxLayer = maxLayer;
    mMergedHiddenLayers.clear();
    return true;
}

int Render::addRenderTarget(int minLayer, int maxLayer, Material* target) {
    CriticalSectionLock lock(mLock);
    if (!target || !target->getTexture() || !target->getTexture()->isRT()) {
        TOLMAR_SOFT_ASSERT(!"Fail to add render target, targetMaterial is invalid!");
        return -1;
    }
    if (!checkLayerBounds(minLayer, maxLayer))
        return -1;
    target->addRef();
    target->getTexture()->setRTSizePolicy(RTSP_FIXED, mMainRT->getRTWidth(), mMainRT->getRTHeight());
    mTargetRanges.push_back({gNextTargetRangeId++, minLayer, maxLayer, target});
    return mTargetRanges.back().id;
}

void Render::removeRenderTarget(int id) {
    CriticalSectionLock lock(mLock);
    TargetRange* range = findById(mTargetRanges, id);
    if (!range)
        return;
    Material* target = range->target;
    eraseById(mTargetRanges, id);
    target->release();
}

void Render::_mergeHiddenLayers() {
    if (mHiddenLayers.empty() || !mMergedHiddenLayers.empty())
        return;
    std::vector<LayerRange> rest = mHiddenLayers;
    while (!rest.empty()) {
        // Among equal minima the one added last leads.
        auto first = rest.begin();
        for (auto it = rest.begin(); it != rest.end(); ++it)
            if (it->minLayer <= first->minLayer)
                first = it;
        LayerRange merged = *first;
        rest.erase(first);
        for (bool took = true; took;) {
            took = false;
            for (auto it = rest.begin(); it != rest.end();) {
                if (it->minLayer >= merged.minLayer && it->minLayer <= merged.maxLayer) {
                    merged.maxLayer = std::max(merged.maxLayer, it->maxLayer);
                    it = rest.erase(it);
                    took = true;
                } else {
                    ++it;
                }
            }
        }
        mMergedHiddenLayers.push_back(merged);
    }
}
