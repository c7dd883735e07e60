// The event markers' animation: frame queue 24, in which the markers shown on
// event buttons animate, made at the UI library's set-up and removed at its
// shut-down with every marker still shown let go. Main thread only; the
// markers belong to the UI tree.
#pragma once

class UIElement;

namespace ui_events_marker {

constexpr int kQueue = 24;

// Makes queue 24 unless it exists.
void init();
// Clears the destroy callbacks of the markers still shown, then removes queue 24.
void shutdown();

// Follows a shown marker until it is destroyed or the module shuts down.
void trackMarker(UIElement* marker);
unsigned getTrackedCount();

} // namespace ui_events_marker
