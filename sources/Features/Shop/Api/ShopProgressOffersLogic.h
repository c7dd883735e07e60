// The least of the shop's progress offers that the war base tells of
// headquarters progress: the kinds it was told, in order. Main thread only;
// the testing maker keeps the logic.
#pragma once

#include <vector>

namespace shop::api {

class ShopProgressOffersLogic {
public:
    // The shop's progress-offers part; null without the shop.
    static ShopProgressOffersLogic* get();

    // Re-evaluates the offers of a shop type (1: headquarters).
    void onProgress(int shopType) { mProgressed.push_back(shopType); }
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
