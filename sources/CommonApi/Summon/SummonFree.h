// The daily allowance of free summons of one summon kind: how many are left,
// their use and their reset at a server time. Main thread only; owned by its
// summon logic, which it must outlive no timer of.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Context/Protocol/Proto/counters.pb.h"

#include <cstdint>

namespace gameAPI {

class SummonFree {
public:
    SummonFree() = default;
    SummonFree(const SummonFree&) = delete;
    SummonFree& operator=(const SummonFree&) = delete;

    // Reads "daily_free_summons" and "free_summon_timer" of the kind's summon
    // config; a type of 40 or more is reported and changes nothing.
    void init(Feature::Type type);
    // The used count and the next reset; reported before init.
    void load(const proto_vantor::DailyCounter& counter);
    void init(Feature::Type type, const proto_vantor::DailyCounter& counter);

    // Units always; other kinds by "free_summons_on" of their config, read
    // once per kind for the run.
    static bool isOn(Feature::Type type);

    uint32_t getAvailableCount() const;
    // 1..available; anything else is reported and changes nothing.
    void use(uint32_t count);
    uint32_t getResetTimeLeft() const;

    Feature::Type getFeatureType() const { return mFeatureType; }
    bool isInited() const { return mInited; }
    uint32_t getUsed() const { return mUsed; }
    int64_t getResetTime() const { return mResetTime; }
    uint32_t getResetInterval() const { return mResetInterval; }

    // Arms the reset at the reset time. A firing clears the used count, moves
    // the reset one interval past the firing moment (no further reset with an
    // interval of 0), re-arms and sends event 183.
    void _updateCountResetTimer();

    struct testing {
        // Forgets the kinds' remembered "free_summons_on".
        static void resetSwitches();
    };

private:
    void onReset();

    Feature::Type mFeatureType = Feature::Type::Num;
    bool mInited = false;
    uint32_t mDailyCount = 1;
    uint32_t mUsed = 0;
    uint32_t mResetInterval = 0;
    int64_t mResetTime = 0;
    Timer::Owner mResetTimer;
};

} // namespace gameAPI
