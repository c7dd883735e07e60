// One step of an offers chain: bought through the chain's own requests, timed
// by the chain, and, when paid by video, using one of the ad watches that all
// steps of the chain share in their `ChainInfo`. Main thread only; steps are
// shared as their base and share their chain's info.
#pragma once

#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"

#include <cstdint>
#include <memory>

namespace shop::api {

class ShopOfferChain : public ShopOffer {
public:
    // The chain's id and its ad watches; all times are server seconds.
    struct ChainInfo {
        void init(const char* chainId, uint32_t cooldown, uint32_t watchCount, uint32_t lastWatch,
                  uint32_t maxWatchCount, uint32_t delay, uint32_t actualLastWatch);
        // Restores the watches whose cooldown ran out and returns the count;
        // `delay` gets the delay between two watches while it still runs,
        // else 0.
        uint32_t updateAdWatchCount(int* delay);
        // Uses one watch; the first one used starts the restore period.
        void onAdWatched();

        String mChainId;
        uint32_t mAdWatchCooldown = 0;
        uint32_t mAdLastWatchTimestamp = 0;
        uint32_t mAdMaxWatchCount = 0;
        uint32_t mActualAdLastWatchTimestamp = 0;
        uint32_t mAdWatchCount = 0;
        uint32_t mAdWatchDelay = 0;
    };

    // The full load, in the chain's tab (the offer's own when empty), with the
    // chain's times in place of the offer's.
    bool load(const proto_vantor::Offer& offer, const char* tabId, uint32_t startTime, uint32_t endTime,
              std::shared_ptr<ChainInfo> info);
    using ShopOffer::load;
    const std::shared_ptr<ChainInfo>& getChainInfo() const { return mChainInfo; }

    // Bought steps stay listed; with `check` each one adds to `boughtSteps`.
    bool isAvailableAt(bool check, bool second, int* boughtSteps, int64_t now) override;

protected:
    bool _isChainOffer() const override { return true; }
    void _cancelBuyImpl(const char* reason, const String& productId, std::function<void()> done) override;
    void _startBuyImpl(std::function<void()> done) override;
    bool _startShowAds() override;

private:
    const char* _chainId() const;

    std::shared_ptr<ChainInfo> mChainInfo;
};

} // namespace shop::api
