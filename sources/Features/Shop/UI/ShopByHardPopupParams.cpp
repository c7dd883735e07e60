#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffersTab.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

namespace shop::ui {
namespace {

bool gOffersPopupMode = false;

constexpr std::array<const char*, 7> kNames = {"temp",          "discount", "gold", "contracts",
                                               "subscriptions", "progress", "contract_subscriptions"};

bool sameTab(const std::shared_ptr<api::ShopOffer>& a, const std::shared_ptr<api::ShopOffer>& b) {
    return a->getTab() == b->getTab();
}

} // namespace

bool ShopByHardPopupParams::ShopType::operator==(const ShopType& other) const {
    if (shopTypeEnum != other.shopTypeEnum)
        return false;
    if (shopTypeEnum != ShopTypeEnum::temp)
        return true;
    if (!offer || !other.offer)
        return offer == other.offer;
    return sameTab(offer, other.offer);
}

bool ShopByHardPopupParams::ShopType::matches(const ShopType& other) const {
    if (shopTypeEnum != other.shopTypeEnum)
        return false;
    return !offer || !other.offer || sameTab(offer, other.offer);
}

bool ShopByHardPopupParams::ShopType::operator<(const ShopType& other) const {
    if (shopTypeEnum != other.shopTypeEnum)
        return shopTypeEnum < other.shopTypeEnum;
    if (!offer || !other.offer)
        return false;
    return std::strcmp(offer->getId().data(), other.offer->getId().data()) < 0;
}

bool ShopByHardPopupParams::isOffersPopupMode() {
    return gOffersPopupMode;
}

void ShopByHardPopupParams::setOffersPopupMode(bool offersPopupMode) {
    gOffersPopupMode = offersPopupMode;
}

String ShopByHardPopupParams::getTabButtonName(ShopTypeEnum kind, const String& offerId) {
    char name[256];
    std::snprintf(name, sizeof(name), "ShopByHardButton_%d_%s", static_cast<int>(kind), offerId.data());
    return String(name);
}

String ShopByHardPopupParams::getOfferElemName(const String& offerId) {
    return String((std::string("ShopByHardOffer_") + offerId.data()).c_str());
}

String ShopByHardPopupParams::toString(ShopTypeEnum kind) {
    const int value = static_cast<int>(kind);
    if (value < 0 || value >= static_cast<int>(ShopTypeEnum::Num)) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "ShopTypeEnum"
                                " enum value!!!",
                               "value '%d'", value);
        return String();
    }
    return String(kNames[static_cast<size_t>(value)]);
}

ShopByHardPopupParams::ShopTypeEnum ShopByHardPopupParams::toShopTypeEnum(const char* name) {
    const char* text = name ? name : "null";
    for (size_t i = 0; i < kNames.size(); ++i)
        if (std::strcmp(kNames[i], text) == 0)
            return static_cast<ShopTypeEnum>(i);
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "ShopTypeEnum"
                            " name!",
                           "%s", text);
    return ShopTypeEnum::Num;
}

} // namespace shop::ui
