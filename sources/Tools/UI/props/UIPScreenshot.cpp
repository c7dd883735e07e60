#include "sources/Tools/UI/props/UIPScreenshot.h"

#include "TolmarEngine/native/graphics/Material.h"

bool UIPScreenshot::isReady() {
    return Material::findLoaded(kMaterialName) != nullptr;
}

void UIPScreenshot::setup(int layerCount, int layerOffset) {
    mLayerCount = layerCount;
    mLayerOffset = layerOffset;
}

void UIPScreenshot::init() {}

void UIPScreenshot::release() {}
