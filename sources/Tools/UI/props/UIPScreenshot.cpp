#include "sources/Tools/UI/props/UIPScreenshot.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/PostEffects/SSISpriteTransparentRT.h"

namespace screenshot_prop {
Material* gMaterial = nullptr;
} // namespace screenshot_prop

UIPScreenshot::~UIPScreenshot() {
    _removeCapture();
}

void UIPScreenshot::init() {
    if (screenshot_prop::gMaterial)
        return;
    SSISpriteTransparentRT* effect = SSISpriteTransparentRT::obtain();
    if (!effect) {
        TOLMAR_SOFT_ASSERT(!"SSISpriteTransparentRT is not ready!");
        return;
    }
    effect->release();
    Texture* texture = Texture::createRT(kTextureName);
    if (!texture)
        return;
    screenshot_prop::gMaterial = Material::create(texture, kMaterialName);
    texture->release();
}

void UIPScreenshot::release() {
    if (screenshot_prop::gMaterial)
        screenshot_prop::gMaterial->release();
    screenshot_prop::gMaterial = nullptr;
}

bool UIPScreenshot::isReady() {
    return screenshot_prop::gMaterial != nullptr;
}

Material* UIPScreenshot::getMaterial() {
    return screenshot_prop::gMaterial;
}

void UIPScreenshot::setup(int layerCount, int layerOffset) {
    mLayerCount = layerCount;
    mLayerOffset = layerOffset;
    _removeCapture();
    Render* render = render::get();
    if (!mOwner || !render || !screenshot_prop::gMaterial)
        return;
    const int first = mOwner->getGlobalZOrder() + layerOffset;
    mCaptureId = render->addRenderTarget(first, first + layerCount, screenshot_prop::gMaterial);
}

void UIPScreenshot::_removeCapture() {
    if (mCaptureId < 0)
        return;
    if (Render* render = render::get())
        render->removeRenderTarget(mCaptureId);
    mCaptureId = -1;
}
