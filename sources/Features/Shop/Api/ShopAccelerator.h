// The least of the shop accelerator, the store subscription of bonuses: no
// accelerator runs without the shop, so every bonus is 0 unless a test sets
// it. Any thread; plain values.
#pragma once

namespace shop::api {

class ShopAccelerator {
public:
    // Type 0 is the base's production.
    // Type 5 is the discount on unit summons paid with gold.
    enum class BonusType : int { Production = 0, UnitSummonPrice = 5, Num = 7 };

    // A percentage; another type is reported and gives 0.
    static int getBonus(BonusType type);

    struct testing {
        // The bonus of a valid type; reset() puts every one back to 0.
        static void setBonus(BonusType type, int percent);
        static void reset();
    };
};

} // namespace shop::api
