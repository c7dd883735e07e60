// The time-limited special offer of one summon kind: a bundle of items at a
// discounted gold price, one variant for new players (offered once) and one
// for old players. Main thread only; owned by its summon logic.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/Context/Protocol/Proto/special_offers.pb.h"

#include <array>
#include <cstdint>

namespace gameAPI {

class SummonSpecialOffer {
public:
    enum class Type : int {
        ForNewbies = 0,
        ForOldPlayers = 1,
        None = 2,
    };

    SummonSpecialOffer() = default;
    SummonSpecialOffer(const SummonSpecialOffer&) = delete;
    SummonSpecialOffer& operator=(const SummonSpecialOffer&) = delete;

    // Both variants from the "special_offers" config; reported and left
    // uninitialised for a type of 40 or more or a missing section.
    void init(Feature::Type type);
    // The active offer from the server; reported before init.
    void load(const proto_vantor::special_offers::SummonOffer& offer);
    void init(Feature::Type type, const proto_vantor::special_offers::SummonOffer& offer);

    // Starts variant `type` when it is enabled, no offer runs and its campaign
    // condition is met; the newbies' variant is then disabled.
    bool tryStart(Type type);

    bool isActive() const { return mActive != Type::None; }
    Type getActiveType() const { return mActive; }
    // 0 (or empty) while no offer is active.
    uint32_t getEntityCount() const;
    uint32_t getDiscount() const;
    Resources getPrice() const;
    Resources getOldPrice() const;
    uint32_t getTimeLeft() const;
    int64_t getFinishTime() const { return mFinishesAt; }

    // Ends the active offer once bought; its finish timer stays armed.
    bool close();
    // Both variants' prices from the gold price of a pack of ten.
    void setPricesFromPack(uint32_t goldPackPrice);
    bool isEnabled(Type type) const;

    Feature::Type getFeatureType() const { return mFeatureType; }
    bool isInited() const { return mInited; }

    // Finishes at the start plus the active variant's duration; the firing
    // ends the offer and sends event 258 with the feature type.
    void _updateFinishTimer();

private:
    static constexpr size_t kVariants = 2;
    size_t active() const { return static_cast<size_t>(mActive); }
    void onFinished();

    Feature::Type mFeatureType = Feature::Type::Num;
    bool mInited = false;
    Type mActive = Type::None;
    int64_t mStartedAt = 0;
    int64_t mFinishesAt = 0;
    Timer::Owner mFinishTimer;
    std::array<bool, kVariants> mEnabled{};
    std::array<uint32_t, kVariants> mDuration{};
    std::array<uint32_t, kVariants> mEntityCount{};
    std::array<uint32_t, kVariants> mDiscount{};
    std::array<uint32_t, kVariants> mPrice{};
    std::array<uint32_t, kVariants> mOldPrice{};
    std::array<bool, kVariants> mHasCampaignCondition{};
    std::array<uint32_t, kVariants> mCampaignStage{};
    std::array<uint32_t, kVariants> mCampaignMission{};
};

} // namespace gameAPI
