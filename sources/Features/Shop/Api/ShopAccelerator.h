// The least of the shop accelerator, the store subscription of bonuses: no
// accelerator runs without the shop, so every bonus is 0. Any thread; plain
// values.
#pragma once

namespace shop::api {

class ShopAccelerator {
public:
    // Type 0 is the base's production.
    enum class BonusType : int { Production = 0, Num = 7 };

    // A percentage; another type is reported and gives 0.
    static int getBonus(BonusType type);
};

} // namespace shop::api
