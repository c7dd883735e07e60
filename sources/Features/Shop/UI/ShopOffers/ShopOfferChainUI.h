// The card of one step of an offers chain: the plain chain card with the
// step's button (active, locked or waiting for a video), the collected stamp
// and the arrow from the previous step. Main thread only; the card belongs to
// the caller's element tree, the owner must outlive it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class UIElement;

namespace shop::api {
class ShopOffer;
class ShopOfferChain;
} // namespace shop::api

namespace shop::ui {

class IShopOffersUI;

class ShopOfferChainUI {
public:
    // What one card must know of the chain and of the card built before it.
    struct ChainInfo {
        bool hasChain = false;
        bool isFirst = true;
        bool prevCollected = false;
        bool isUnlocked = true;
        uint32_t adWatchCooldown = 0;
        uint32_t adWatchesLeft = 0;
        uint32_t adLastWatchTime = 0;
        uint32_t adWatchDelay = 0;
        uint32_t adDelayStart = 0;
    };

    // The offers in display order; the ad fields come from the first step
    // with purchases left, its watches brought up to date.
    static ChainInfo getChainInfo(const std::vector<std::shared_ptr<api::ShopOffer>>& offers);
    // Builds the steps' cards in chain order with one record, which each
    // call advances.
    static UIElement* createOfferItem(api::ShopOfferChain* offer, IShopOffersUI* ui, ChainInfo& info);
};

} // namespace shop::ui
