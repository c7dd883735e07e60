// Touch dispatch into a subtree and UI events bubbling up to the listeners.
#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"

#include <new>

// One element offered a touch, in a list sorted by global z.
struct UIElement::TouchEntry {
    UIElement* element;
    int32_t globalZ;
    TouchEntry* higher;
    TouchEntry* lower;
};

PagedPool<UIElement::kTouchEntrySize> UIElement::msIQEStorage("ui_iqe_storage");

namespace {

int gDispatchDepth = 0;

} // namespace

bool UIElement::Listener::onButtonClick(UIElement*, const String&) {
    return false;
}

bool UIElement::Listener::onUIEvent(UIElement*, const String&, unsigned, unsigned, uint64_t) {
    return false;
}

void UIElement::Listener::onElementDestroyed(UIElement*) {}

// The last entry of each of the most recently seen global z values: a new
// entry of a known z goes right after it, without a search.
struct UIElement::TouchZTails {
    static constexpr unsigned kSlots = 16;
    int z[kSlots];
    TouchEntry* tail[kSlots];
    unsigned count = 0;
    unsigned next = 0;

    TouchEntry* find(int globalZ) const {
        for (unsigned i = 0; i < count; ++i)
            if (z[i] == globalZ)
                return tail[i];
        return nullptr;
    }
    void remember(TouchEntry* entry) {
        for (unsigned i = 0; i < count; ++i)
            if (z[i] == entry->globalZ) {
                tail[i] = entry;
                return;
            }
        const unsigned slot = count < kSlots ? count++ : next++ % kSlots;
        z[slot] = entry->globalZ;
        tail[slot] = entry;
    }
};

// Inserts the entry after every entry of lower or equal z, so that of equal
// z the later-collected lies nearer the top: after the known last entry of
// its z, or else at the place searched from the top down (in a page the later
// elements mostly lie higher).
void UIElement::_insertByZ(TouchEntry* entry, TouchEntry*& top, TouchZTails& tails) {
    TouchEntry* below = tails.find(entry->globalZ);
    TouchEntry* above = below ? below->higher : nullptr;
    if (!below) {
        below = top;
        while (below && below->globalZ > entry->globalZ) {
            above = below;
            below = below->lower;
        }
    }
    entry->higher = above;
    entry->lower = below;
    if (below)
        below->higher = entry;
    if (above)
        above->lower = entry;
    else
        top = entry;
    tails.remember(entry);
}

void UIElement::_collectTouchEntries(int parentGlobalZ, TouchEntry*& top, TouchZTails& tails) {
    for (UIElement* child = mFirstChild; child; child = child->mNext) {
        const int globalZ = parentGlobalZ + child->mZOrder;
        if (child->mHasTouchProps && child->mVisible && !child->mDisabled)
            _insertByZ(new (msIQEStorage.obtain()) TouchEntry{child, globalZ, nullptr, nullptr}, top, tails);
        child->_collectTouchEntries(globalZ, top, tails);
    }
}

bool UIElement::_offerTouch(InputEvent& touch) {
    if (!isShown())
        return false;
    for (UIProp* prop = mFirstProp; prop; prop = prop->getNext())
        if (prop->onTouch(touch))
            return true;
    return false;
}

bool UIElement::dispatchTouch(InputEvent& touch) {
    static_assert(sizeof(TouchEntry) <= kTouchEntrySize, "touch entries fit the pool's entries");
    const int deep = ++gDispatchDepth;
    const int globalZ = getGlobalZOrder();
    auto* root = new (msIQEStorage.obtain()) TouchEntry{this, globalZ, nullptr, nullptr};
    TouchEntry* top = root;
    TouchZTails tails;
    tails.remember(root);
    _collectTouchEntries(globalZ, top, tails);

    bool taken = false;
    for (TouchEntry* entry = top; entry; entry = entry->lower) {
        UIElement* element = entry->element;
        if (element->mDeleted)
            continue;
        if (!taken)
            taken = element->_offerTouch(touch);
        else if (element->mTouchAfterTaken)
            element->_offerTouch(touch);
    }

    // The list's bottom is found from the top; every entry goes back.
    TouchEntry* entry = top;
    while (entry) {
        TouchEntry* lower = entry->lower;
        msIQEStorage.remove(entry);
        entry = lower;
    }
    TOLMAR_SOFT_ASSERT(deep > 1 || msIQEStorage.empty());
    --gDispatchDepth;
    TOLMAR_SOFT_ASSERT(gDispatchDepth >= 0);
    return taken;
}

bool UIElement::sendEvent(UIElement* sender, unsigned propType, unsigned code, uint64_t param) {
    for (UIElement* receiver = this; receiver; receiver = receiver->mParent) {
        if (receiver == sender && receiver->mEventHandler) {
            // A copy runs: a handler (a button's click callback among them) may set
            // another while it runs, which would destroy this one.
            const EventHandler handler = receiver->mEventHandler;
            if (handler(propType, code, param))
                return true;
        }
        if (receiver->mListeners.empty())
            continue;
        String path;
        sender->getPath(path, receiver);
        // A listener may remove itself while told; work on a copy.
        const SimpleArray<Listener*, kMaxListeners> listeners = receiver->mListeners;
        for (Listener* listener : listeners) {
            bool consumed = listener->onUIEvent(sender, path, propType, code, param);
            if (propType == UIProp::Button && code == 1)
                consumed = listener->onButtonClick(sender, path);
            if (consumed)
                return true;
        }
    }
    return false;
}

bool UIElement::addListener(Listener* listener) {
    int index = -1;
    for (unsigned i = 0; i < mListeners.size(); ++i)
        if (mListeners[i] == listener)
            index = int(i);
    if (!TOLMAR_SOFT_ASSERT(index < 0))
        return false;
    if (!TOLMAR_SOFT_ASSERT(mListeners.canAdd()))
        return false;
    mListeners.add(listener);
    return true;
}

void UIElement::removeListener(Listener* listener) {
    for (unsigned i = 0; i < mListeners.size(); ++i)
        if (mListeners[i] == listener) {
            mListeners.removeAt(i, false);
            return;
        }
}
