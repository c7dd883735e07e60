// The shop's side of the store's names: the shop keeps product ids, the
// purchase module and the seller base speak of item names. Main thread only;
// plain values.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

namespace shop::api::store {

// The product an item name sells; the name itself when no item has it.
String productOfItem(const String& item);
// The item name selling a product; the product id when no item sells it.
String itemOfProduct(const String& productId);

} // namespace shop::api::store
