#include "sources/Tools/UI/props/UIPBlur.h"

#include "TolmarEngine/native/core/prerequisites.h"

void UIPBlur::setQuality(Quality quality, int layerOffset, float fadeAlpha) {
    mLayerOffset = layerOffset;
    mFadeAlpha = fadeAlpha;
    if (!TOLMAR_SOFT_ASSERT(quality < QualityNum))
        return;
    mQuality = quality == 0 ? Quality(2) : quality;
}
