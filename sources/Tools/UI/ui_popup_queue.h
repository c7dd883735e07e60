// Popups waiting until the page allows them: the pages open the first entry
// when nothing else is open, highest priority first and in arrival order
// within a priority; the queue itself queues the level-ups, the start-up
// popups of the main menu and the forced shop offer of the mode map. Main
// thread only; entries are copies owned by the queue. Set up by the UI
// library's set-up and torn down by its release.
#pragma once

#include "TolmarEngine/native/tools/uni_param.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ui_popup_queue {

// 0 to 4; a higher value is shown earlier. 1 ordinary popups, 3 level-ups,
// 4 the reward after an offer purchase.
enum class Priority : int {};

struct Entry {
    std::string name;
    UniParam<1024u> param;
    Priority priority;
    // The arrival number within the current run of the queue.
    int32_t sequence;
};

void init();
void release();
// Empties the queue, restarts the arrival numbers and ends a wait for offer
// pictures; the paused and start-popups-done flags stay.
void clear();

void add(const char* name, const UniParam<1024u>& param, Priority priority);
void add(const char* name, Priority priority);

// Opens the first entry unless paused, a popup is open or nothing waits.
bool showNext();
// Opens the first level-up at once, paused or not.
bool showQueuedOfPriority3();
void setPaused(bool paused);
// The consent, rate-us or push popup, at most one per call.
void checkStartPopups();
// A forced offer, or a wait for offer pictures that are still loading.
void checkShopOffers();

// The features whose popups the queue offers say through these when they
// are due; their popups' registration installs them. A check not installed
// offers nothing.
// The rate-us popup is due.
void setRateUsDue(bool (*due)());
// The push permission's reminder is due.
void setPushRequestDue(bool (*due)());
// Adds the shop's forced offer, if one is due, and says whether it did.
void setForcedOfferQueue(bool (*queue)());

void _onEvent(unsigned short id, void* param);

// The entries in the order they open.
const std::vector<Entry>& getEntries();
bool isPaused();
bool isWaiting();
bool areStartPopupsDone();

namespace testing {
// Clears the flags clear() keeps.
void reset();
// The arrival number the next add() gives.
void setSequence(int32_t sequence);
} // namespace testing

} // namespace ui_popup_queue
