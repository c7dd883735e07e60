// One tab of the premium shop's offers: its titles, priority, id, icon
// (downloaded, or a named sprite without an address), a process-wide unique
// id and its offers in the order added. Main thread only; tabs share their
// offers, and hold one reference to their icon material.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/offer_images.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Material;

namespace proto_vantor {
class OffersTab;
}

namespace shop::api {

class ShopOffer;

class ShopOffersTab {
public:
    static constexpr uint32_t UID_INVALID = 0;

    ShopOffersTab() = default;
    ShopOffersTab(const ShopOffersTab&) = delete;
    ShopOffersTab& operator=(const ShopOffersTab&) = delete;

    // Takes the tab, starts its icon download and takes the next unique id.
    void load(const proto_vantor::OffersTab& tab);

    void addOffer(std::shared_ptr<ShopOffer> offer) { mOffers.push_back(std::move(offer)); }
    const std::vector<std::shared_ptr<ShopOffer>>& getOffers() const { return mOffers; }

    // The title of the current language, else the first English one, else
    // the plain title.
    const String& getTitle() const;
    uint32_t getPriority() const { return mPriority; }
    void setPriority(uint32_t priority) { mPriority = priority; }
    const String& getId() const { return mId; }
    uint32_t getUID() const { return mUID; }

    // The downloaded icon, else the sprite's material; null without either.
    Material* getIconMaterial() const;
    bool hasIcon() const { return mIconMaterial.get() || !mIconSprite.empty(); }

private:
    void _onIcon(const String& url, Material* material, const image_loader::ImageInfos::ImageInfo* image);

    String mTitle;
    std::vector<std::pair<int, String>> mLocalizedTitles;
    uint32_t mPriority = 0;
    String mId;
    String mIconSprite;
    offer_images::HeldMaterial mIconMaterial;
    std::shared_ptr<offer_images::Handler> mIconHandler;
    uint32_t mUID = UID_INVALID;
    std::vector<std::shared_ptr<ShopOffer>> mOffers;
};

} // namespace shop::api
