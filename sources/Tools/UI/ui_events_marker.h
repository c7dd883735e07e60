// The events marker: short notices played one after another on the marker
// elements the pages track (each with a "Content" child), slid in, kept for
// the time their callback gives and slid out, in frame queue 24. Set up by
// the UI library, started by the main menu page. Main thread only; the
// markers belong to their pages, a notice's element to the marker showing it.
#pragma once

#include <functional>

class UIElement;

namespace ui_events_marker {

constexpr int kQueue = 24;

// Makes a notice's element; the marker's content takes it.
using Factory = std::function<UIElement*()>;
// Asked once the notice has slid in: the seconds to keep it shown.
using Callback = std::function<float()>;

// Makes queue 24 unless it exists.
void init();
// Clears the destroy callbacks of the markers still tracked and destroys
// them, stops the timer, drops the waiting notices and removes queue 24.
void shutdown();

// Follows a shown marker until it is destroyed or the module shuts down.
void trackMarker(UIElement* marker);
unsigned getTrackedCount();

// Queues a notice; once started, with queue 24 running and no notice
// showing or sliding, it plays at once after a second.
void addItem(Factory factory, Callback callback);
// With markers tracked: starts playing the queued notices, the first after
// a second.
void start();

// The notices waiting, and whether one is showing or sliding.
unsigned getQueuedCount();
bool isPlaying();

} // namespace ui_events_marker
