// The least of the periodic event (feature type 7) that the game-mode chooser
// and the quests read: whether the previous day is still open, the seconds
// until the next day, and whether the event is over. Main thread only; the module owns the logic, get()
// answers null without it.
#pragma once

#include <cstdint>

namespace periodic_event::api {

class PeriodicEvent {
public:
    static PeriodicEvent* get();

    // False when the event is finished or before its second day; else
    // whether the previous day is not among the days done.
    bool isPreviousDayOpen() const { return mPreviousDayOpen; }
    // Seconds until the event's next day; 0 once it has passed.
    uint32_t getSecondsToNextDay() const { return mSecondsToNextDay; }

    // Set once the event is over, clear while it runs.
    bool isFinished() const { return mFinished; }

    void setPreviousDayOpen(bool open) { mPreviousDayOpen = open; }
    void setFinished(bool finished) { mFinished = finished; }
    void setSecondsToNextDay(uint32_t seconds) { mSecondsToNextDay = seconds; }

    struct testing {
        static PeriodicEvent* create();
        static void remove();
    };

private:
    bool mPreviousDayOpen = false;
    uint32_t mSecondsToNextDay = 0;
    bool mFinished = false;
};

} // namespace periodic_event::api
