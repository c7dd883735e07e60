#include "sources/Features/Shop/UI/ShopByHard/shop_offers_ui_library.h"

namespace shop::ui::lib_offers {
namespace {

StripBuilder gStripBuilder = nullptr;

} // namespace

void setStripBuilder(StripBuilder builder) {
    gStripBuilder = builder;
}

void buildStrip(UIElement* reference, UIElement* parent, IShopOffersUI* owner,
                const std::shared_ptr<api::ShopOffer>& currentOffer, bool centred,
                gameAPI::Feature::Type source) {
    if (gStripBuilder)
        gStripBuilder(reference, parent, owner, currentOffer, centred, source);
}

} // namespace shop::ui::lib_offers
