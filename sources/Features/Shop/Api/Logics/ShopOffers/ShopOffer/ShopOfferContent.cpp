#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOfferContent.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "sources/Context/Protocol/Proto/offers.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"

namespace shop::api {
namespace {

int currentLanguage() {
    const int language = localization::getLanguage();
    return language >= 0 && language < offer_images::kNumLanguages ? language : 0;
}

uint64_t gRevision = 0;

} // namespace

ShopOfferContent::ShopOfferContent(ShopOffer& owner) : mOwner(owner) {
    ++gRevision;
}

ShopOfferContent::~ShopOfferContent() {
    ++gRevision;
}

uint64_t ShopOfferContent::revision() {
    return gRevision;
}

void ShopOfferContent::load(const proto_vantor::Offer& offer, const proto_vantor::LocalisedContent& content,
                            unsigned int kind) {
    ++gRevision;
    mKind = kind;
    const char* id = mOwner.mId.data();
    for (const proto_vantor::ResourceUrl& background : content.localised_backgrounds()) {
        const int language = offer_images::languageOf(background.localization(), "a background", id);
        if (language >= 0)
            mBackgrounds[language] = std::make_shared<image_loader::ImageInfos>(background);
    }
    if (content.has_icon_url()) {
        mIconHandler = std::make_shared<offer_images::Handler>(
            [this](Material* material, const image_loader::ImageInfos::ImageInfo* image) {
                _onIcon(material, image);
            });
        mIconLoading = true;
        // A refused request never answers: take it as a failed download.
        if (!offer_images::requestImage(image_loader::ImageInfos(content.icon_url()), mIconHandler))
            _onIcon(nullptr, nullptr);
    } else {
        mIconSprite = "hud_button_icon_offer";
    }
    for (const proto_vantor::LocalizedText& title : offer.title()) {
        const int language = offer_images::languageOf(title.localization(), "a title", id);
        if (language >= 0)
            mTitles[language] = String(title.text().c_str());
    }
    _downloadBackgroundMaterial();
}

void ShopOfferContent::_downloadBackgroundMaterial() {
    ++gRevision;
    mBackgroundLanguage = currentLanguage();
    mBackgroundHandler = std::make_shared<offer_images::Handler>(
        [this](Material* material, const image_loader::ImageInfos::ImageInfo* image) {
            _onBackground(material, image);
        });
    const std::shared_ptr<image_loader::ImageInfos>& background =
        mBackgrounds[mBackgroundLanguage] ? mBackgrounds[mBackgroundLanguage] : mBackgrounds[0];
    if (!background)
        return;
    mBackgroundLoading = true;
    if (!offer_images::requestImage(*background, mBackgroundHandler))
        _onBackground(nullptr, nullptr);
}

const String& ShopOfferContent::getTitle() const {
    const String& title = mTitles[currentLanguage()];
    return title.empty() ? mTitles[0] : title;
}

Material* ShopOfferContent::getBackgroundMaterial() {
    if (!mBackgroundMaterial.get() && mBackgroundImage)
        mBackgroundMaterial.adopt(image_loader::createMaterial(&*mBackgroundImage));
    return mBackgroundMaterial.get();
}

Material* ShopOfferContent::getIconMaterial() const {
    if (mIconMaterial.get())
        return mIconMaterial.get();
    return mIconSprite.empty() ? nullptr : Material::get(mIconSprite.data());
}

bool ShopOfferContent::isReady(bool needBackground) const {
    // The loading flags first: the language is the dearer read.
    if ((mIconLoading || mBackgroundLoading) && mBackgroundLanguage == currentLanguage())
        return false;
    return !needBackground || hasBackground();
}

void ShopOfferContent::_onIcon(Material* material, const image_loader::ImageInfos::ImageInfo* image) {
    mIconMaterial.reset();
    if (material) {
        mIconMaterial.hold(material);
        mIconHandler.reset();
    } else if (Material* made = image ? image_loader::createMaterial(image) : nullptr) {
        mIconMaterial.adopt(made);
    } else {
        LOG_INFO("Fail to load icon for offer '%s'. Removing offer...\n", mOwner.mId.data());
        mOwner.markRemoved();
    }
    mIconLoading = false;
    ++gRevision;
    event::send<game_event::Id::ShopOfferPictureLoaded>();
}

void ShopOfferContent::_onBackground(Material* material, const image_loader::ImageInfos::ImageInfo* image) {
    mBackgroundMaterial.reset();
    mBackgroundImage.reset();
    if (material)
        mBackgroundMaterial.hold(material);
    else if (image)
        mBackgroundImage.emplace(*image);
    else {
        LOG_INFO("Fail to load material for offer '%s'. Removing offer...\n", mOwner.mId.data());
        mOwner.markRemoved();
    }
    mBackgroundLoading = false;
    ++gRevision;
    event::send<game_event::Id::ShopOfferPictureLoaded>();
}

} // namespace shop::api
