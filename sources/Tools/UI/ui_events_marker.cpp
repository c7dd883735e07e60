#include "sources/Tools/UI/ui_events_marker.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPCallbacks.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace ui_events_marker {
namespace {

constexpr float kSlideTime = 0.3f;
constexpr float kNextItemDelay = 1.0f;
constexpr float kContentHeight = 25.0f;
constexpr int kLinear = 0;

struct Item {
    Factory factory;
    Callback callback;
    unsigned number = 0;
};

struct State {
    std::deque<Item> queue;
    Item current;
    std::vector<UIElement*> markers;
    bool started = false;
    // From taking a notice until it has slid out: a second one waits.
    bool playing = false;
    unsigned nextNumber = 0;
    Timer::Owner timer;
};

// Never destroyed: a shutdown may come from another static's destructor.
State& state() {
    static State* instance = new State;
    return *instance;
}

void playNextItem(float delay);

// Slides every marker's content from `from` to `to` (offsets in content
// widths); `onEnd` runs once when the first slide ends, or at once when no
// marker shows anything.
void slide(float delay, float from, float to, std::function<void()> onEnd) {
    bool waiting = false;
    for (UIElement* marker : std::vector<UIElement*>(state().markers)) {
        UIElement* content = marker->getChild("Content");
        if (!content)
            continue;
        const float width = content->getSize().x;
        UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(content, kQueue);
        if (!wrapper)
            continue;
        wrapper->addAffector(new PositionUIAffector({from * width, 0.0f}, {to * width, 0.0f}, true, kLinear,
                                                    delay, delay + kSlideTime));
        // Waiting off the screen to slide in, a notice is not drawn there.
        if (from < to) {
            content->setVisible(false);
            wrapper->addAffector(new VisibleUIAffector(true, delay));
        }
        if (!waiting && onEnd) {
            waiting = true;
            // Also when the content is destroyed meanwhile: the chain goes on.
            wrapper->endCallback = [onEnd](UIAffectorsWrapper*) { onEnd(); };
        }
    }
    if (!waiting && onEnd)
        onEnd();
}

void slideOut() {
    slide(0.0f, 0.0f, -1.0f, [] {
        // Gone off the screen, the notice is over: nothing of it stays drawn there.
        for (UIElement* marker : state().markers)
            if (UIElement* content = marker->getChild("Content"))
                content->removeAllChildren(true);
        state().playing = false;
        playNextItem(kNextItemDelay);
    });
}

void onShown() {
    const float seconds = state().current.callback ? state().current.callback() : 0.0f;
    state().timer = VantorTimer::create(slideOut, false, "", std::max(seconds, 0.0f));
    if (!state().timer.isActive())
        slideOut();
}

void playNextItem(float delay) {
    State& s = state();
    if (s.queue.empty())
        return;
    s.current = std::move(s.queue.front());
    s.queue.pop_front();
    s.playing = true;
    bool shown = false;
    for (UIElement* marker : std::vector<UIElement*>(s.markers)) {
        UIElement* content = marker->getChild("Content");
        if (!content)
            continue;
        content->removeAllChildren(true);
        UIElement* elem = s.current.factory ? s.current.factory() : nullptr;
        if (!elem)
            continue;
        content->addChild(elem);
        const glm::vec2 size = elem->getSize();
        content->setSize({size.x, kContentHeight});
        content->setPos({-size.x, 0.0f}, true);
        marker->setSize(size + glm::vec2(4.0f, 0.0f));
        marker->setVisible(true);
        shown = true;
    }
    // Nothing to show it on: the notice is dropped and the next may come.
    if (!shown) {
        s.playing = false;
        return;
    }
    slide(delay, -1.0f, 0.0f, onShown);
}

} // namespace

void init() {
    if (!vary::hasQueue(kQueue))
        vary::createQueue(kQueue, {8, 0.01f, 0.05f, "VARY_EVENTS_MARKER_ANIM_QUEUE"});
}

void shutdown() {
    State& s = state();
    // The callbacks go first: destroying a marker would edit the list.
    const std::vector<UIElement*> markers = std::move(s.markers);
    s.markers.clear();
    for (UIElement* marker : markers)
        marker->getProp<UIPCallbacks>()->setCallback(UIPCallbacks::OnRelease, nullptr);
    for (UIElement* marker : markers)
        marker->destroy();
    s.timer.reset();
    s.queue.clear();
    s.current = Item();
    s.started = false;
    s.playing = false;
    if (vary::hasQueue(kQueue))
        vary::removeQueue(kQueue);
}

void trackMarker(UIElement* marker) {
    std::vector<UIElement*>& markers = state().markers;
    if (!marker || std::find(markers.begin(), markers.end(), marker) != markers.end())
        return;
    markers.push_back(marker);
    marker->getProp<UIPCallbacks>()->setCallback(UIPCallbacks::OnRelease, [](UIElement* gone) {
        std::vector<UIElement*>& live = state().markers;
        live.erase(std::remove(live.begin(), live.end(), gone), live.end());
    });
}

unsigned getTrackedCount() {
    return unsigned(state().markers.size());
}

void addItem(Factory factory, Callback callback) {
    State& s = state();
    s.queue.push_back({std::move(factory), std::move(callback), s.nextNumber++});
    if (s.started && !vary::isQueuePaused(kQueue) && !s.timer.isActive() && !s.playing)
        playNextItem(kNextItemDelay);
}

void start() {
    State& s = state();
    if (s.markers.empty())
        return;
    s.started = true;
    if (!s.playing)
        playNextItem(kNextItemDelay);
}

unsigned getQueuedCount() {
    return unsigned(state().queue.size());
}

bool isPlaying() {
    return state().playing;
}

} // namespace ui_events_marker
