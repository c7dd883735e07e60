#include "sources/Tools/UI/ui_events_marker.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPCallbacks.h"

#include <algorithm>
#include <vector>

namespace ui_events_marker {
namespace {

std::vector<UIElement*> gShownMarkers;

} // namespace

void init() {
    if (!vary::hasQueue(kQueue))
        vary::createQueue(kQueue, {8, 0.01f, 0.05f, "VARY_EVENTS_MARKER_ANIM_QUEUE"});
}

void shutdown() {
    for (UIElement* marker : gShownMarkers)
        marker->getProp<UIPCallbacks>()->setCallback(UIPCallbacks::OnRelease, nullptr);
    gShownMarkers.clear();
    if (vary::hasQueue(kQueue))
        vary::removeQueue(kQueue);
}

void trackMarker(UIElement* marker) {
    if (!marker || std::find(gShownMarkers.begin(), gShownMarkers.end(), marker) != gShownMarkers.end())
        return;
    gShownMarkers.push_back(marker);
    marker->getProp<UIPCallbacks>()->setCallback(UIPCallbacks::OnRelease, [](UIElement* gone) {
        gShownMarkers.erase(std::remove(gShownMarkers.begin(), gShownMarkers.end(), gone), gShownMarkers.end());
    });
}

unsigned getTrackedCount() {
    return unsigned(gShownMarkers.size());
}

} // namespace ui_events_marker
