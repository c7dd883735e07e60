// One downloadable content of a shop offer: its title in each language, a
// background picture per language (only the current one, or English, is
// downloaded) and an icon (downloaded, or a named sprite without an
// address). A failed download marks the offer removed. Main thread only; the
// offer owns its contents, a content holds one reference to each material.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/offer_images.h"
#include "sources/Services/image_loader/ImageInfos.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class Material;

namespace proto_vantor {
class Offer;
class LocalisedContent;
} // namespace proto_vantor

namespace shop::api {

class ShopOffer;

class ShopOfferContent {
public:
    explicit ShopOfferContent(ShopOffer& owner);
    ~ShopOfferContent();
    ShopOfferContent(const ShopOfferContent&) = delete;
    ShopOfferContent& operator=(const ShopOfferContent&) = delete;

    // Takes the titles and picture addresses and starts the downloads.
    void load(const proto_vantor::Offer& offer, const proto_vantor::LocalisedContent& content,
              unsigned int kind);
    // Requests the background of the current language, else English.
    void _downloadBackgroundMaterial();

    unsigned int getKind() const { return mKind; }
    // The title in the current language, else the English one.
    const String& getTitle() const;
    // Made from the downloaded image on first use; null without either.
    Material* getBackgroundMaterial();
    // Drops the material; the image stays to make it again.
    void releaseBackgroundMaterial() { mBackgroundMaterial.reset(); }
    // The downloaded icon, else the sprite's material; null without either.
    Material* getIconMaterial() const;
    bool hasIcon() const { return mIconMaterial.get() || !mIconSprite.empty(); }
    // Nothing is downloading for the current language, and with
    // `needBackground` a background is there.
    bool isReady(bool needBackground) const;
    // Moves on whenever a content is made, loaded or gone or a download of
    // one starts or ends: while it stands still, and the language with it,
    // no content's isReady(false) changed.
    static uint64_t revision();

private:
    void _onIcon(Material* material, const image_loader::ImageInfos::ImageInfo* image);
    void _onBackground(Material* material, const image_loader::ImageInfos::ImageInfo* image);
    bool hasBackground() const { return mBackgroundMaterial.get() || mBackgroundImage.has_value(); }

    static constexpr int kNoLanguage = offer_images::kNumLanguages;

    unsigned int mKind = 0;
    std::array<String, offer_images::kNumLanguages> mTitles;
    std::array<std::shared_ptr<image_loader::ImageInfos>, offer_images::kNumLanguages> mBackgrounds;
    int mBackgroundLanguage = kNoLanguage;
    bool mIconLoading = false;
    bool mBackgroundLoading = false;
    offer_images::HeldMaterial mBackgroundMaterial;
    std::optional<image_loader::ImageInfos::ImageInfo> mBackgroundImage;
    std::shared_ptr<offer_images::Handler> mBackgroundHandler;
    String mIconSprite;
    offer_images::HeldMaterial mIconMaterial;
    std::shared_ptr<offer_images::Handler> mIconHandler;
    ShopOffer& mOwner;
};

} // namespace shop::api
