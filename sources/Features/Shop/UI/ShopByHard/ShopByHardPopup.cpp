#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"

namespace shop::ui {
namespace shop_by_hard_popup {
bool gAutoOpened = false;
int gSelectedTab = -1;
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

} // namespace shop::ui
