// Object pools: fixed blocks of equal-sized entries handed out and taken back
// without further allocation (UI touch-queue entries, affectors, entities).
// `Pool` is one block; `PagedPool` chains pools of the same capacity and adds
// a page when all are full. Entries are raw memory: the caller constructs and
// destroys objects in them. One thread at a time; the pool owns its blocks.
#pragma once

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <cstdint>

template <unsigned ELEM_SIZE> class PagedPool;

template <unsigned ELEM_SIZE> class Pool {
public:
    static_assert(ELEM_SIZE > 0, "pool entries need a size");

    // The name is the detail of every report about this pool.
    explicit Pool(const char* name) : mName(name) {}
    ~Pool() {
        tolmar_free(mPool);
        tolmar_free(mFreeStack);
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Makes `capacity` entries; when the memory cannot be had the pool stays
    // without entries, so every obtain stops at its check.
    void create(unsigned capacity) {
        TOLMAR_ASSERT_MSG(!mPool && !mFreeStack, "%s", mName.data());
        const uint64_t poolBytes = uint64_t(capacity) * ELEM_SIZE;
        const uint64_t stackBytes = uint64_t(capacity) * sizeof(void*);
        if (poolBytes > UINT32_MAX || stackBytes > UINT32_MAX) {
            LOG_ERROR("Pool '%s': %u entries of %u bytes are too many\n", mName.data(), capacity, ELEM_SIZE);
            return;
        }
        mPool = static_cast<unsigned char*>(tolmar_malloc(unsigned(poolBytes)));
        mFreeStack = static_cast<void**>(tolmar_malloc(unsigned(stackBytes)));
        if (!mPool || !mFreeStack) {
            tolmar_free(mPool);
            tolmar_free(mFreeStack);
            mPool = nullptr;
            mFreeStack = nullptr;
            return;
        }
        // Pushed in address order: a fresh pool hands out its highest entry first.
        for (unsigned i = 0; i < capacity; ++i)
            mFreeStack[i] = mPool + size_t(i) * ELEM_SIZE;
        mCapacity = capacity;
        mStackTop = capacity;
    }

    bool canObtain() const { return mStackTop > 0; }

    void* obtain() {
        TOLMAR_ASSERT_MSG(canObtain(), "%s", mName.data());
        return mFreeStack[--mStackTop];
    }

    bool own(const void* ptr) const {
        const auto address = reinterpret_cast<uintptr_t>(ptr);
        const auto first = reinterpret_cast<uintptr_t>(mPool);
        return mPool && address >= first && address - first < uint64_t(mCapacity) * ELEM_SIZE;
    }

    void remove(void* ptr) {
        TOLMAR_ASSERT_MSG(own(ptr), "%s", mName.data());
        TOLMAR_ASSERT_MSG(((intptr_t)ptr - (intptr_t)mPool) % ELEM_SIZE == 0, "%s", mName.data());
        // A full free stack means this entry was given back already.
        ++mStackTop;
        TOLMAR_ASSERT_MSG(mStackTop <= mCapacity, "%s", mName.data());
        mFreeStack[mStackTop - 1] = ptr;
    }

    unsigned getCapacity() const { return mCapacity; }
    unsigned getNumFree() const { return mStackTop; }

private:
    friend class PagedPool<ELEM_SIZE>;

    unsigned char* mPool = nullptr;
    void** mFreeStack = nullptr;
    unsigned mCapacity = 0;
    unsigned mStackTop = 0;
    Pool* mNextPage = nullptr;
    String mName;
};

template <unsigned ELEM_SIZE> class PagedPool {
public:
    explicit PagedPool(const char* name) : mName(name) {}
    ~PagedPool() { destroy(); }
    PagedPool(const PagedPool&) = delete;
    PagedPool& operator=(const PagedPool&) = delete;

    void create(unsigned capacity) {
        TOLMAR_ASSERT_MSG(!mRootPage && !mCurrentPage, "%s", mName.data());
        TOLMAR_ASSERT_MSG(capacity > 0, "%s", mName.data());
        mPageCapacity = capacity;
        mRootPage = mCurrentPage = _makePage();
    }

    void* obtain() {
        TOLMAR_ASSERT_MSG(mCurrentPage, "%s", mName.data());
        if (!mCurrentPage->canObtain()) {
            Pool<ELEM_SIZE>* page = mRootPage;
            Pool<ELEM_SIZE>* last = nullptr;
            for (; page && !page->canObtain(); page = page->mNextPage)
                last = page;
            if (!page)
                page = last->mNextPage = _makePage();
            mCurrentPage = page;
        }
        return mCurrentPage->obtain();
    }

    // Gives the entry back to the page it came from.
    void remove(void* ptr) {
        Pool<ELEM_SIZE>* owner = mRootPage;
        while (owner && !owner->own(ptr))
            owner = owner->mNextPage;
        TOLMAR_ASSERT_MSG(owner != nullptr, "%s", mName.data());
        owner->remove(ptr);
    }

    // Frees every page; create may be called again.
    void destroy() {
        for (Pool<ELEM_SIZE>* page = mRootPage; page;) {
            Pool<ELEM_SIZE>* next = page->mNextPage;
            delete page;
            page = next;
        }
        mRootPage = mCurrentPage = nullptr;
    }

    // Whether every entry of every page is free.
    bool empty() const {
        for (const Pool<ELEM_SIZE>* page = mRootPage; page; page = page->mNextPage)
            if (page->getNumFree() != page->getCapacity())
                return false;
        return true;
    }

    unsigned getNumPages() const {
        unsigned count = 0;
        for (const Pool<ELEM_SIZE>* page = mRootPage; page; page = page->mNextPage)
            ++count;
        return count;
    }

private:
    Pool<ELEM_SIZE>* _makePage() {
        auto* page = new Pool<ELEM_SIZE>(mName.data());
        page->create(mPageCapacity);
        return page;
    }

    Pool<ELEM_SIZE>* mRootPage = nullptr;
    Pool<ELEM_SIZE>* mCurrentPage = nullptr;
    unsigned mPageCapacity = 0;
    String mName;
};
