#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffersTab.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/network/url_for_log.h"
#include "sources/Context/Protocol/Proto/offers.pb.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"

namespace shop::api {
namespace {
// Never reset: a tab's id stays unique for the whole process.
uint32_t gLastTabUID = ShopOffersTab::UID_INVALID;
} // namespace

void ShopOffersTab::load(const proto_vantor::OffersTab& tab) {
    mTitle = String(tab.title().c_str());
    mLocalizedTitles.reserve(static_cast<size_t>(tab.localized_title_size()));
    for (const proto_vantor::LocalizedText& title : tab.localized_title()) {
        const int language =
            offer_images::languageOf(title.localization(), "a tab title", tab.tab_id().c_str());
        if (language >= 0)
            mLocalizedTitles.emplace_back(language, String(title.text().c_str()));
    }
    mPriority = tab.priority();
    mId = String(tab.tab_id().c_str());
    if (tab.has_icon_url()) {
        const String url(tab.icon_url().url().c_str());
        mIconHandler = std::make_shared<offer_images::Handler>(
            [this, url](Material* material, const image_loader::ImageInfos::ImageInfo* image) {
                _onIcon(url, material, image);
            });
        // A refused request never answers: take it as a failed download.
        if (!offer_images::requestImage(image_loader::ImageInfos(tab.icon_url()), mIconHandler))
            _onIcon(url, nullptr, nullptr);
    } else {
        mIconSprite = "shop_icon_temp";
    }
    mUID = ++gLastTabUID;
}

const String& ShopOffersTab::getTitle() const {
    const int language = localization::getLanguage();
    const String* english = nullptr;
    for (const auto& [titleLanguage, text] : mLocalizedTitles) {
        if (titleLanguage == language)
            return text;
        if (titleLanguage == 0 && !english)
            english = &text;
    }
    return english ? *english : mTitle;
}

Material* ShopOffersTab::getIconMaterial() const {
    if (mIconMaterial.get())
        return mIconMaterial.get();
    return mIconSprite.empty() ? nullptr : Material::get(mIconSprite.data());
}

void ShopOffersTab::_onIcon(const String& url, Material* material,
                            const image_loader::ImageInfos::ImageInfo* image) {
    mIconMaterial.reset();
    if (material)
        mIconMaterial.hold(material);
    else if (Material* made = image ? image_loader::createMaterial(image) : nullptr)
        mIconMaterial.adopt(made);
    else
        LOG_ERROR("Fail to load tab icon at url: '%s'\n", network::urlForLog(url.data()).c_str());
}

} // namespace shop::api
