// A three-step offer: the first step is bought (or taken free), the second
// and third are collected on later server days. Each step has its reward and
// its content (kinds 0, 1, 2); the rewards' collected flags and times are
// the steps' state. Main thread only; offers are shared as their base.
#pragma once

#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"

#include <cstdint>

namespace shop::api {

class ShopOfferRetention : public ShopOffer {
public:
    // The tab priority that puts a started retention offer first.
    static constexpr uint32_t kStartedTabPriority = 1000;

    // Refuses, reported, another offer type or other than three rewards and
    // three contents, checked in that order.
    bool load(const proto_vantor::Offer& offer) override;
    Material* getBackgroundMaterial() override;
    bool isContentReady() const override;
    // The end time limits only the first step.
    bool isAvailableAt(bool check, bool second, int* boughtSteps, int64_t now) override;

    // A copy, not collected, of the next step's reward, which the offer marks
    // collected; the first raises its tab, the third uses up the purchase.
    gameAPI::Reward takeNextReward();
    // 0 before the first step; else the server day after the last
    // collection's, from which the next step may be collected.
    int64_t getNextRewardDay() const;
    bool isLastStepCollected() const { return mThirdReward.isCollected(); }
    // The second and third steps' rewards with their collected flags.
    const gameAPI::Reward& getSecondReward() const { return mSecondReward; }
    const gameAPI::Reward& getThirdReward() const { return mThirdReward; }

protected:
    void _onBought() override;

private:
    // The content kind of the next step.
    int _stepKind() const;

    gameAPI::Reward mSecondReward;
    gameAPI::Reward mThirdReward;
};

} // namespace shop::api
