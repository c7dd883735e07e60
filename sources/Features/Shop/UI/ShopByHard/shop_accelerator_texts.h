// The accelerator bonuses' localized names, as the premium shop shows them.
// Main thread only (the string tables); the caller owns the returned text.
#pragma once

#include "sources/Features/Shop/Api/Logics/ShopAccelerator.h"

#include <string>

namespace localization_tool {

// "IDS_SHOPS_SUBSCRIPTION_ITEM_<NAME>" of the bonus kind with "&value".
std::string getLocalizedName(shop::api::ShopAccelerator::BonusType type, unsigned int value);

} // namespace localization_tool
