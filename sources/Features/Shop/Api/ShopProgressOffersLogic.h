// The least of the shop's progress offers that the war base and the
// commanders tell of progress: the kinds it was asked to re-check, in order.
// Main thread only; the testing maker keeps the logic.
#pragma once

#include <vector>

namespace shop::api {

class ShopProgressOffersLogic {
public:
    // The shop's progress-offers part; null without the shop.
    static ShopProgressOffersLogic* get();

    enum class ShopType : int { Campaign = 0, Hq = 1, Unit = 2 };

    // Re-evaluates the offers of a shop type.
    void checkProgress(ShopType type) { mProgressed.push_back(static_cast<int>(type)); }
    const std::vector<int>& getProgressed() const { return mProgressed; }

    struct testing {
        // Makes the logic (reset) or removes it.
        static ShopProgressOffersLogic* create();
        static void remove();
    };

private:
    std::vector<int> mProgressed;
};

} // namespace shop::api
