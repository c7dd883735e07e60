#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// The fixed block of wrappers with its stack of free slots. Each slot carries
// an in-use flag, so a wrapper given back twice (a caller destroying one that
// already ended) is reported and ignored instead of landing on the stack twice.
class WrapperPool {
public:
    static constexpr size_t ELEM_SIZE = sizeof(UIAffectorsWrapper);

    void create(unsigned capacity) {
        if (!TOLMAR_SOFT_ASSERT_MSG(!mPool && !mFreeStack, "%s", kName))
            return;
        mPool = static_cast<unsigned char*>(
            ::operator new(size_t(capacity) * ELEM_SIZE, std::align_val_t(alignof(UIAffectorsWrapper))));
        mFreeStack = std::make_unique<unsigned[]>(capacity);
        mInUse.assign(capacity, false);
        for (unsigned i = 0; i < capacity; ++i)
            mFreeStack[i] = capacity - 1 - i;
        mCapacity = capacity;
        mStackTop = capacity;
    }

    void destroy() {
        if (mPool)
            ::operator delete(mPool, std::align_val_t(alignof(UIAffectorsWrapper)));
        mPool = nullptr;
        mFreeStack.reset();
        mInUse.clear();
        mCapacity = 0;
        mStackTop = 0;
    }

    void* take() {
        if (mStackTop == 0)
            return nullptr;
        const unsigned index = mFreeStack[--mStackTop];
        mInUse[index] = true;
        return mPool + size_t(index) * ELEM_SIZE;
    }

    bool own(const void* ptr) const {
        const auto address = reinterpret_cast<uintptr_t>(ptr);
        const auto first = reinterpret_cast<uintptr_t>(mPool);
        return mPool && address >= first && address - first < uint64_t(mCapacity) * ELEM_SIZE;
    }

    // A slot of this pool holding a live wrapper.
    bool isInUse(const void* ptr) const {
        if (!own(ptr) || ((intptr_t)ptr - (intptr_t)mPool) % ELEM_SIZE != 0)
            return false;
        return mInUse[indexOf(ptr)];
    }

    void giveBack(void* ptr) {
        if (!TOLMAR_SOFT_ASSERT_MSG(own(ptr), "%s", kName) ||
            !TOLMAR_SOFT_ASSERT_MSG(((intptr_t)ptr - (intptr_t)mPool) % ELEM_SIZE == 0, "%s", kName))
            return;
        const unsigned index = indexOf(ptr);
        if (!TOLMAR_SOFT_ASSERT_MSG(mInUse[index], "%s: slot %u given back twice", kName, index))
            return;
        if (!TOLMAR_SOFT_ASSERT_MSG(mStackTop < mCapacity, "%s", kName))
            return;
        mInUse[index] = false;
        mFreeStack[mStackTop++] = index;
        TOLMAR_SOFT_ASSERT_MSG(mStackTop <= mCapacity, "%s", kName);
    }

    template <class F> void forEachInUse(F&& f) {
        for (unsigned i = 0; i < mCapacity; ++i)
            if (mInUse[i])
                f(reinterpret_cast<UIAffectorsWrapper*>(mPool + size_t(i) * ELEM_SIZE));
    }

    unsigned getNumFree() const { return mStackTop; }

private:
    static constexpr const char* kName = "ui_affectors_wrapper";

    unsigned indexOf(const void* ptr) const {
        return unsigned((reinterpret_cast<uintptr_t>(ptr) - reinterpret_cast<uintptr_t>(mPool)) / ELEM_SIZE);
    }

    unsigned char* mPool = nullptr;
    std::unique_ptr<unsigned[]> mFreeStack;
    std::vector<bool> mInUse;
    unsigned mCapacity = 0;
    unsigned mStackTop = 0;
};

namespace {

WrapperPool gWrapperPool;
int gDefaultWrapperQueue = 0;

} // namespace

// ---- Module

void UIAffectorsWrapper::init(int defaultQueue) {
    TOLMAR_SOFT_ASSERT(defaultQueue >= 0);
    gDefaultWrapperQueue = defaultQueue;
    gWrapperPool.create(kPoolSize);
}

void UIAffectorsWrapper::shutdown() {
    gWrapperPool.forEachInUse(_end);
    gWrapperPool.destroy();
}

unsigned UIAffectorsWrapper::getNumFree() {
    return gWrapperPool.getNumFree();
}

UIAffectorsWrapper* UIAffectorsWrapper::create(UIElement* element, int queue) {
    if (!element)
        return nullptr;
    void* slot = gWrapperPool.take();
    if (!slot)
        return nullptr;
    auto* wrapper = new (slot) UIAffectorsWrapper(element);
    // A wrapper that cannot hear its element's destruction would outlive it.
    if (!element->addListener(wrapper) || !vary::add(wrapper, queue < 0 ? gDefaultWrapperQueue : queue)) {
        _end(wrapper);
        return nullptr;
    }
    return wrapper;
}

void UIAffectorsWrapper::destroy(UIAffectorsWrapper*& wrapper) {
    if (!wrapper)
        return;
    UIAffectorsWrapper* ending = wrapper;
    wrapper = nullptr;
    if (!TOLMAR_SOFT_ASSERT_MSG(gWrapperPool.isInUse(ending), "wrapper %p is not bound",
                                static_cast<void*>(ending)))
        return;
    if (ending->mInUpdate) {
        // The update in progress still walks the wrapper; it ends it on return.
        ending->mDestroyRequested = true;
        ending->finishCallback = nullptr;
        ending->endCallback = nullptr;
        return;
    }
    _end(ending);
}

void UIAffectorsWrapper::finish(UIAffectorsWrapper*& wrapper) {
    if (!wrapper || !TOLMAR_SOFT_ASSERT_MSG(gWrapperPool.isInUse(wrapper), "wrapper %p is not bound",
                                            static_cast<void*>(wrapper)))
        return;
    float largestEnd = -std::numeric_limits<float>::infinity();
    for (const UIAffector* affector : wrapper->mAffectors)
        largestEnd = std::max(largestEnd, affector->getEnd());
    wrapper->mExtraStep = std::max(largestEnd + 0.1f, 0.0f);
    UIAffectorsWrapper* running = wrapper;
    if (!running->update(0.0f)) {
        vary::remove(running);
        running->onRemoved();
    }
}

void UIAffectorsWrapper::_end(UIAffectorsWrapper* wrapper) {
    wrapper->~UIAffectorsWrapper();
    gWrapperPool.giveBack(wrapper);
}

// ---- Wrapper

UIAffectorsWrapper::UIAffectorsWrapper(UIElement* element) : mElement(element) {}

UIAffectorsWrapper::~UIAffectorsWrapper() {
    _releaseAffectors();
    if (UIElement* element = getValidElement()) {
        element->removeListener(this);
        if (hasFlag(FLAG_DESTROY_ELEMENT))
            UIElement::destroyElement(element);
    }
    mElement = nullptr;
    finishCallback = nullptr;
    endCallback = nullptr;
}

void UIAffectorsWrapper::_releaseAffectors() {
    for (UIAffector* affector : mAffectors)
        affector->release();
    mAffectors.clear();
}

UIElement* UIAffectorsWrapper::getValidElement() const {
    return mElement && !mElement->isDeleted() ? mElement : nullptr;
}

bool UIAffectorsWrapper::addAffector(UIAffector* affector) {
    TOLMAR_SOFT_ASSERT(affector);
    TOLMAR_SOFT_ASSERT(mAffectors.canAdd());
    if (!affector)
        return false;
    if (!mAffectors.canAdd()) {
        affector->release();
        return false;
    }
    if (affector->update(this, 0.0f))
        mAffectors.add(affector);
    else
        affector->release();
    return true;
}

bool UIAffectorsWrapper::update(float step) {
    const bool wasInUpdate = std::exchange(mInUpdate, true);
    const bool keep = _step(step);
    mInUpdate = wasInUpdate;
    return keep && !mDestroyRequested;
}

bool UIAffectorsWrapper::_step(float step) {
    // Callbacks run from copies: one may destroy the wrapper, which drops the
    // stored ones while they run.
    if (!getValidElement()) {
        if (Callback end = endCallback)
            end(this);
        return false;
    }
    if (hasFlag(FLAG_PAUSED))
        return true;
    const float total = mExtraStep + step;
    mElapsed += total;
    for (unsigned i = 0; i < mAffectors.size();) {
        UIAffector* affector = mAffectors[i];
        if (affector->update(this, total)) {
            ++i;
            continue;
        }
        affector->release();
        mAffectors.removeAt(i, true);
    }
    mExtraStep = 0.0f;
    if (!mAffectors.empty())
        return true;
    if (Callback end = endCallback)
        end(this);
    if (mDestroyRequested)
        return false;
    if (Callback finished = finishCallback)
        finished(this);
    return false;
}

void UIAffectorsWrapper::onRemoved() {
    _end(this);
}

void UIAffectorsWrapper::onElementDestroyed(UIElement* element) {
    if (element == mElement)
        mElement = nullptr;
}
