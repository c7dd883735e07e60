// The rate-us feature (type 26): the campaign points of remote config 28
// ("rate"."triggers") at which the player is asked for a rating, how many of
// them were answered ("num"), and whether never to ask again ("disabled"),
// both kept in the feature's saved data; at most one answer per engine run.
// Main thread only; the game context owns the feature.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace player_info::api {

class RateUsLogic : public gameAPI::Feature {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::RateUs;
    static constexpr int kConfig = 28;
    // What _countReachedTriggers answers when every trigger is reached.
    static constexpr uint32_t kAllReached = 0xFFFFFFFFu;

    struct Trigger {
        uint32_t country = 0;
        int mission = 0;
    };

    // The context's feature; a test's own instance while the slot holds
    // another occupant.
    static RateUsLogic* get();
    // Has the context make this feature for type 26 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    Type getType() const override { return kFeatureType; }

    bool canShow() const;
    // The popup was answered.
    void onShown();
    void disable();
    bool isDisabled() const { return mDisabled; }
    const std::vector<Trigger>& getTriggers() const { return mTriggers; }
    // The index of the first trigger not reached; kAllReached when all are;
    // 0 without triggers.
    uint32_t _countReachedTriggers() const;

    struct testing {
        // The test's own instance, answered by get() while the context holds
        // no rate-us logic.
        static RateUsLogic* create();
        static void remove();
        // Makes canShow answer `due` whatever the triggers.
        static void setDue(RateUsLogic& logic, bool due);
    };

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;

private:
    std::vector<Trigger> mTriggers;
    bool mDisabled = false;
    uint32_t mShownCount = 0;
    // Set by tests only.
    std::optional<bool> mDue;
};

} // namespace player_info::api
