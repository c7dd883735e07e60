#include "TolmarEngine/native/core/event.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"

#include <algorithm>
#include <array>
#include <memory>

namespace event {
namespace {

// A registration. Removal clears it but keeps `next`, so a delivery standing
// on it walks on behind it.
struct Entry {
    Listener* listener = nullptr;
    Handler handler = nullptr;
    Callback callback;
    std::shared_ptr<Entry> next;

    void clear() {
        listener = nullptr;
        handler = nullptr;
        callback = nullptr;
    }
};

struct Registry {
    CriticalSection lock = createCriticalSection();
    std::array<std::shared_ptr<Entry>, kMaxEvents + 1> lists;
    bool sending = false;
};

// Made on first use: modules may register before event::init.
Registry& registry() {
    static Registry instance;
    return instance;
}

unsigned uid(unsigned short id) {
    return id;
}

bool regEvent(unsigned short id, Listener* l, Handler h, Callback cb, bool append) {
    TOLMAR_ASSERT(l || h || cb);
    if (id >= kMaxEvents) {
        TOLMAR_SOFT_ASSERT_MSG(!"Fail to register event, max value limit reached", "event uid: '%u'",
                               uid(id));
        return false;
    }
    Registry& r = registry();
    CriticalSectionLock lock(r.lock);
    for (Entry* e = r.lists[id].get(); e; e = e->next.get()) {
        if ((l && e->listener == l) || (h && e->handler == h)) {
            TOLMAR_SOFT_ASSERT_MSG(!"this event already registered!", "event uid: '%u'", uid(id));
            return false;
        }
    }
    if (l && !l->onRegEvent(id))
        return false;

    auto entry = std::make_shared<Entry>();
    entry->listener = l;
    entry->handler = h;
    entry->callback = std::move(cb);
    std::shared_ptr<Entry>* link = &r.lists[id];
    if (append)
        while (*link)
            link = &(*link)->next;
    entry->next = std::move(*link);
    *link = std::move(entry);
    return true;
}

bool unregEvent(unsigned short id, Listener* l, Handler h) {
    if (id >= kMaxEvents) {
        TOLMAR_SOFT_ASSERT_MSG(!"Fail to unregister event, max value limit reached", "event uid: '%u'",
                               uid(id));
        return false;
    }
    Registry& r = registry();
    CriticalSectionLock lock(r.lock);
    for (std::shared_ptr<Entry>* link = &r.lists[id]; *link; link = &(*link)->next) {
        Entry& e = **link;
        if (!((l && e.listener == l) || (h && e.handler == h)))
            continue;
        std::shared_ptr<Entry> removed = *link;
        *link = removed->next;
        if (l)
            l->onUnregEvent(id);
        removed->clear();
        return true;
    }
    return false;
}

} // namespace

bool Listener::onRegEvent(unsigned short) {
    ++_numRegs;
    return true;
}

void Listener::onUnregEvent(unsigned short) {
    --_numRegs;
}

Listener::~Listener() {
    TOLMAR_ASSERT(_numRegs == 0);
}

SmartListener::~SmartListener() {
    _unregAll();
}

void SmartListener::onEvent(unsigned short, void*) {}

bool SmartListener::onRegEvent(unsigned short id) {
    mIds.push_back(id);
    ++_numRegs;
    return true;
}

void SmartListener::onUnregEvent(unsigned short id) {
    auto it = std::find(mIds.begin(), mIds.end(), id);
    if (it == mIds.end())
        return;
    *it = mIds.back();
    mIds.pop_back();
    --_numRegs;
}

bool SmartListener::regEvent(unsigned short id, Callback callback, bool append) {
    if (!callback) {
        unregEvent(id, this, nullptr);
        return true;
    }
    if (isRegistered(id))
        unregEvent(id, this, nullptr);
    event::regEvent(id, this, nullptr, std::move(callback), append);
    return true;
}

bool SmartListener::isRegistered(unsigned short id) const {
    return std::find(mIds.begin(), mIds.end(), id) != mIds.end();
}

void SmartListener::_unregAll() {
    const std::vector<unsigned short> ids = mIds;
    for (unsigned short id : ids) {
        // event::shutdown drops registrations without telling their listeners;
        // such an id is forgotten here, so the listener can still go.
        if (!unregEvent(id, this, nullptr))
            SmartListener::onUnregEvent(id);
    }
}

void init() {
    Registry& r = registry();
    CriticalSectionLock lock(r.lock);
    r.sending = true;
}

void shutdown() {
    Registry& r = registry();
    CriticalSectionLock lock(r.lock);
    r.sending = false;
    for (auto& head : r.lists) {
        for (Entry* e = head.get(); e; e = e->next.get())
            e->clear();
        head.reset();
    }
}

bool regHandler(unsigned short id, Handler handler, bool append) {
    return regEvent(id, nullptr, handler, nullptr, append);
}

bool regListener(unsigned short id, Listener* listener, bool append) {
    return regEvent(id, listener, nullptr, nullptr, append);
}

bool unregHandler(unsigned short id, Handler handler) {
    return unregEvent(id, nullptr, handler);
}

bool unregListener(unsigned short id, Listener* listener) {
    return unregEvent(id, listener, nullptr);
}

void sendEvent(unsigned short id, void* param) {
    if (id >= kMaxEvents) {
        TOLMAR_SOFT_ASSERT_MSG(!"Fail to send event, max value limit reached", "event  uid: '%u'", uid(id));
        return;
    }
    Registry& r = registry();
    CriticalSectionLock lock(r.lock);
    if (!r.sending)
        return;
    for (std::shared_ptr<Entry> e = r.lists[id]; e; e = e->next) {
        if (!e->listener) {
            if (e->handler)
                e->handler(id, param);
        } else if (e->callback) {
            // A copy: the callback may replace or remove itself while it runs.
            Callback callback = e->callback;
            callback(param);
        } else {
            e->listener->onEvent(id, param);
        }
    }
}

} // namespace event
