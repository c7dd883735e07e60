#include "sources/Features/Shop/Api/shop_store.h"

#include "TolmarEngine/native/common/purchase.h"

namespace shop::api::store {

String productOfItem(const String& item) {
    const String product = purchase::getProductId(item.data());
    return product.empty() ? item : product;
}

String itemOfProduct(const String& productId) {
    return purchase::getItemNameByProductId(productId.data());
}

} // namespace shop::api::store
