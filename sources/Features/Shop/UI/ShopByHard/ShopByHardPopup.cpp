#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"

namespace shop::ui {
namespace shop_by_hard_popup {
bool gAutoOpened = false;
int gSelectedTab = -1;
bool gForcedOfferShown = false;
} // namespace shop_by_hard_popup

void ShopByHardPopup::setAutoOpened(bool autoOpened) {
    shop_by_hard_popup::gAutoOpened = autoOpened;
}

bool ShopByHardPopup::isAutoOpened() {
    return shop_by_hard_popup::gAutoOpened;
}

void ShopByHardPopup::selectTab(int value) {
    shop_by_hard_popup::gSelectedTab = value;
}

int ShopByHardPopup::getSelectedTab() {
    return shop_by_hard_popup::gSelectedTab;
}

void ShopByHardPopup::setForcedOfferShown(bool shown) {
    shop_by_hard_popup::gForcedOfferShown = shown;
}

bool ShopByHardPopup::isForcedOfferShown() {
    return shop_by_hard_popup::gForcedOfferShown;
}

} // namespace shop::ui
