#include "TolmarEngine/native/core/event.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace event {
namespace {

// A registration, in its id's doubly linked list. Removal clears it and
// unlinks it but keeps `next`, so a delivery standing on it walks on behind
// it. `prev` is plain: the list owns its entries through `next`.
struct Entry {
    Listener* listener = nullptr;
    Handler handler = nullptr;
    Callback callback;
    std::shared_ptr<Entry> next;
    Entry* prev = nullptr;

    void clear() {
        listener = nullptr;
        handler = nullptr;
        callback = nullptr;
    }
};

struct List {
    std::shared_ptr<Entry> head;
    Entry* tail = nullptr;
};

// A registration's name: its id and its listener or its handler. There is at
// most one entry per name, so finding it takes no walk of the list.
struct Owner {
    std::uintptr_t address;
    unsigned short id;
    bool isHandler;

    bool operator==(const Owner&) const = default;
};

struct OwnerHash {
    size_t operator()(const Owner& o) const {
        const uint64_t mixed = (uint64_t(o.address) * 0x9E3779B97F4A7C15ull) ^ (uint64_t(o.id) << 1) ^
                               uint64_t(o.isHandler);
        return size_t(mixed ^ (mixed >> 29));
    }
};

Owner ownerOf(unsigned short id, Listener* l, Handler h) {
    if (l)
        return {reinterpret_cast<std::uintptr_t>(l), id, false};
    return {reinterpret_cast<std::uintptr_t>(h), id, true};
}

struct Registry {
    CriticalSection lock = createCriticalSection();
    std::array<List, kMaxEvents + 1> lists;
    std::unordered_map<Owner, Entry*, OwnerHash> entries;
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

void link(List& list, std::shared_ptr<Entry> entry, bool append) {
    if (append && list.tail) {
        entry->prev = list.tail;
        list.tail->next = entry;
        list.tail = entry.get();
        return;
    }
    entry->next = std::move(list.head);
    if (entry->next)
        entry->next->prev = entry.get();
    else
        list.tail = entry.get();
    list.head = std::move(entry);
}

// Takes `entry` out of the list; the caller keeps it alive while it does.
void unlink(List& list, Entry& entry) {
    std::shared_ptr<Entry>& owner = entry.prev ? entry.prev->next : list.head;
    owner = entry.next;
    if (entry.next)
        entry.next->prev = entry.prev;
    else
        list.tail = entry.prev;
    entry.prev = nullptr;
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
    const Owner owner = ownerOf(id, l, h);
    if ((l || h) && r.entries.count(owner)) {
        TOLMAR_SOFT_ASSERT_MSG(!"this event already registered!", "event uid: '%u'", uid(id));
        return false;
    }
    if (l && !l->onRegEvent(id))
        return false;

    auto entry = std::make_shared<Entry>();
    entry->listener = l;
    entry->handler = h;
    entry->callback = std::move(cb);
    if (l || h)
        r.entries.emplace(owner, entry.get());
    link(r.lists[id], std::move(entry), append);
    return true;
}

bool unregEvent(unsigned short id, Listener* l, Handler h) {
    if (id >= kMaxEvents) {
        TOLMAR_SOFT_ASSERT_MSG(!"Fail to unregister event, max value limit reached", "event uid: '%u'",
                               uid(id));
        return false;
    }
    if (!l && !h)
        return false;
    Registry& r = registry();
    CriticalSectionLock lock(r.lock);
    const auto found = r.entries.find(ownerOf(id, l, h));
    if (found == r.entries.end())
        return false;
    List& list = r.lists[id];
    Entry& entry = *found->second;
    r.entries.erase(found);
    const std::shared_ptr<Entry> removed = entry.prev ? entry.prev->next : list.head;
    unlink(list, entry);
    if (l)
        l->onUnregEvent(id);
    removed->clear();
    return true;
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
    r.entries.clear();
    for (List& list : r.lists) {
        for (Entry* e = list.head.get(); e; e = e->next.get())
            e->clear();
        list.head.reset();
        list.tail = nullptr;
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
    for (std::shared_ptr<Entry> e = r.lists[id].head; e; e = e->next) {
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
