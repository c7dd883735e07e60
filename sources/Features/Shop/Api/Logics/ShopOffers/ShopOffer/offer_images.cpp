#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/offer_images.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Material.h"

namespace shop::api::offer_images {
namespace {
testing::ImageRequest gImageRequest = nullptr;
} // namespace

void HeldMaterial::hold(Material* material) {
    if (material)
        material->addRef();
    adopt(material);
}

void HeldMaterial::adopt(Material* material) {
    reset();
    mMaterial = material;
}

void HeldMaterial::reset() {
    if (Material* material = mMaterial) {
        mMaterial = nullptr;
        material->release();
    }
}

bool requestImage(const image_loader::ImageInfos& infos, const std::shared_ptr<Handler>& handler) {
    return gImageRequest ? gImageRequest(infos, handler) : image_loader::requestImage(infos, handler);
}

int languageOf(int localization, const char* what, const char* owner) {
    if (localization >= 1 && localization <= kNumLanguages)
        return localization - 1;
    LOG_WARNING("Skipped %s of '%s' with localization %d\n", what, owner, localization);
    return -1;
}

void testing::setImageRequest(ImageRequest request) {
    gImageRequest = request;
}

} // namespace shop::api::offer_images
