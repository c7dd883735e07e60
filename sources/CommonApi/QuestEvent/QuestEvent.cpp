#include "sources/CommonApi/QuestEvent/QuestEvent.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <algorithm>
#include <vector>

namespace gameAPI {
namespace {

std::vector<QuestEvent::Listener*>& questListeners() {
    static std::vector<QuestEvent::Listener*> listeners;
    return listeners;
}

} // namespace

void QuestEvent::addListener(Listener* listener) {
    if (!TOLMAR_SOFT_ASSERT(listener))
        return;
    auto& listeners = questListeners();
    const bool find = std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
    if (!TOLMAR_SOFT_ASSERT(!find))
        return;
    listeners.push_back(listener);
}

void QuestEvent::removeListener(Listener* listener) {
    if (!TOLMAR_SOFT_ASSERT(listener))
        return;
    auto& listeners = questListeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void QuestEvent::notify(Type type, uint32_t value, int32_t extra) {
    // A copy: a listener may unregister while it hears the event.
    const std::vector<Listener*> listeners = questListeners();
    for (Listener* listener : listeners)
        listener->onQuestEvent(type, value, extra);
}

} // namespace gameAPI
