#include "sources/Features/Shop/Api/ShopOffersLogic.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/Features/Shop/Api/Shop.h"

namespace shop::api {
namespace shop_offers_logic {

std::unique_ptr<ShopOffersLogic>& instance() {
    static std::unique_ptr<ShopOffersLogic> logic;
    return logic;
}

bool gLoadResult = true;

} // namespace shop_offers_logic

ShopOffersLogic* ShopOffersLogic::get() {
    if (ShopOffersLogic* made = shop_offers_logic::instance().get())
        return made;
    Shop* shop = Shop::get();
    return shop ? &shop->getOffersLogic() : nullptr;
}

bool ShopOffersLogic::load(const proto_vantor::OwnerEnterResponse&) {
    return shop_offers_logic::gLoadResult;
}

bool ShopOffersLogic::getForcedOffer(std::shared_ptr<ShopOffer>& offer, bool* openContracts,
                                     bool limitedByPopupOnly, bool) {
    const Answer& answer = limitedByPopupOnly ? mLimitedByPopup : mGeneral;
    if (answer.openContracts && openContracts) {
        *openContracts = true;
        return true;
    }
    offer = answer.offer;
    return offer != nullptr;
}

bool ShopOffersLogic::findForcedOffer(std::shared_ptr<ShopOffer>& offer, bool checkDelay) const {
    // This session's forced offer is the last one the delay lets through.
    if (mOffers.empty() || (checkDelay && mShownCount > 0))
        return false;
    offer = mOffers.front();
    return true;
}

std::shared_ptr<ShopOffer> ShopOffersLogic::getOfferById(const String& id) const {
    for (const std::shared_ptr<ShopOffer>& offer : mOffers)
        if (offer && offer->getId() == id)
            return offer;
    return nullptr;
}

std::vector<std::shared_ptr<ShopOffer>> ShopOffersLogic::getOffers(const std::string&, bool, bool) const {
    return mOffers;
}

float ShopOffersLogic::getHudOfferTime() {
    const plist::Elem shop(config::getNum() > kShopMainConfig ? config::get(kShopMainConfig) : nullptr);
    return shop.getElem("time_for_show_offer_in_hud").getFloat(5.0f);
}

ShopOffersLogic* ShopOffersLogic::testing::create() {
    shop_offers_logic::instance() = std::make_unique<ShopOffersLogic>();
    return get();
}

void ShopOffersLogic::testing::remove() {
    shop_offers_logic::instance().reset();
}

void ShopOffersLogic::testing::setLoadResult(bool loaded) {
    shop_offers_logic::gLoadResult = loaded;
}

} // namespace shop::api
