#include "sources/Features/Shop/Api/ShopOffersLogic.h"

namespace shop::api {
namespace shop_offers_logic {

std::unique_ptr<ShopOffersLogic>& instance() {
    static std::unique_ptr<ShopOffersLogic> logic;
    return logic;
}

} // namespace shop_offers_logic

ShopOffersLogic* ShopOffersLogic::get() {
    return shop_offers_logic::instance().get();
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

ShopOffersLogic* ShopOffersLogic::testing::create() {
    shop_offers_logic::instance() = std::make_unique<ShopOffersLogic>();
    return get();
}

void ShopOffersLogic::testing::remove() {
    shop_offers_logic::instance().reset();
}

} // namespace shop::api
