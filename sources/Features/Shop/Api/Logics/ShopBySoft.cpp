#include "sources/Features/Shop/Api/Logics/ShopBySoft.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/Protocol/Proto/shop.pb.h"
#include "sources/Features/Shop/Api/Shop.h"

#include <memory>

namespace shop::api {
namespace {

std::unique_ptr<ShopBySoft>& madeForTest() {
    static std::unique_ptr<ShopBySoft> instance;
    return instance;
}

bool isValidType(ShopBySoft::ShopType type) {
    if (type >= ShopBySoft::ShopType::Main && type < ShopBySoft::ShopType::Num)
        return true;
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "ShopType"
                            " enum value!!!",
                           "value '%d'", static_cast<int>(type));
    return false;
}

} // namespace

ShopBySoft* ShopBySoft::get() {
    if (ShopBySoft* made = madeForTest().get())
        return made;
    Shop* shop = Shop::get();
    return shop ? &shop->getShopBySoft() : nullptr;
}

bool ShopBySoft::load(const proto_vantor::Shops& shops) {
    mOpenLevels.fill(0);
    for (const proto_vantor::Shop& shop : shops.shops()) {
        const int type = static_cast<int>(shop.shop_type()) - 1;
        if (type >= 0 && type < static_cast<int>(ShopType::Num))
            mOpenLevels[static_cast<size_t>(type)] = shop.open_from_level();
    }
    return true;
}

uint32_t ShopBySoft::getOpenLevel(ShopType type) const {
    return isValidType(type) ? mOpenLevels[static_cast<size_t>(type)] : kNeverOpen;
}

void ShopBySoft::setOpenLevel(ShopType type, uint32_t level) {
    if (isValidType(type))
        mOpenLevels[static_cast<size_t>(type)] = level;
}

ShopBySoft* ShopBySoft::testing::create() {
    madeForTest() = std::make_unique<ShopBySoft>();
    return madeForTest().get();
}

void ShopBySoft::testing::remove() {
    madeForTest().reset();
}

} // namespace shop::api
