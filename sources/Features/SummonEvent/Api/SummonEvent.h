// The least of the summon event (feature type 12) that the summon logics feed
// and the events list reads: whether it runs, the seconds to its end and its
// banner. Main thread only; the module owns the event, get() answers null
// without one.
#pragma once

#include "sources/CommonApi/Units/Unit.h"

#include <cstdint>
#include <string>

namespace summon_event::api {

class SummonEvent {
public:
    static SummonEvent* get();

    // While the event runs, its total grows by the points of the unit tier.
    void addUnitPoints(gameAPI::Unit::Tier tier);

    // It has items, its end lies ahead and its banner is loaded.
    bool isRunning() const { return mRunning; }
    uint32_t getSecondsLeft() const { return mSecondsLeft; }
    // The name of the banner's material; empty before it is downloaded.
    const std::string& getBanner() const { return mBanner; }

    void setRunning(bool running) { mRunning = running; }
    void setSecondsLeft(uint32_t seconds) { mSecondsLeft = seconds; }
    void setBanner(std::string banner) { mBanner = std::move(banner); }

    struct testing {
        static SummonEvent* create();
        static void remove();
    };

private:
    bool mRunning = false;
    uint32_t mSecondsLeft = 0;
    std::string mBanner;
};

// The event, as get().
SummonEvent* getSummonEvent();

} // namespace summon_event::api
