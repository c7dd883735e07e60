#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"

namespace shop::ui {
namespace shop_by_hard_popup {
bool gAutoOpened = false;
} // namespace shop_by_hard_popup

void ShopByHardPopup::setAutoOpened(bool autoOpened) {
    shop_by_hard_popup::gAutoOpened = autoOpened;
}

bool ShopByHardPopup::isAutoOpened() {
    return shop_by_hard_popup::gAutoOpened;
}

} // namespace shop::ui
