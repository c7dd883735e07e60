#include "TolmarEngine/native/tools/pool.h"

#include "tests/support/base/check_text.h"

#include <gtest/gtest.h>

#include <vector>

using test_support::hardCheckStop;

namespace {

constexpr unsigned kEntry = 16;

TEST(Pool, FreshPoolGivesItsHighestEntryFirstAndTakesEntriesBack) {
    Pool<kEntry> pool("test_pool");
    pool.create(3);
    auto* third = static_cast<unsigned char*>(pool.obtain());
    auto* second = static_cast<unsigned char*>(pool.obtain());
    auto* first = static_cast<unsigned char*>(pool.obtain());
    EXPECT_EQ(second, first + kEntry);
    EXPECT_EQ(third, first + 2 * kEntry);
    EXPECT_FALSE(pool.canObtain());
    EXPECT_TRUE(pool.own(second));
    EXPECT_FALSE(pool.own(first + 3 * kEntry));

    pool.remove(second);
    EXPECT_EQ(pool.obtain(), second);
}

TEST(PagedPool, AddsPagesWhenFullAndReusesFreedEntries) {
    PagedPool<kEntry> pool("ui_iqe_storage");
    pool.create(2);
    std::vector<void*> entries;
    for (int i = 0; i < 5; ++i)
        entries.push_back(pool.obtain());
    EXPECT_EQ(pool.getNumPages(), 3u);

    // An entry of the first page comes back there and is handed out before
    // any new page is made.
    pool.remove(entries[0]);
    pool.obtain();
    EXPECT_EQ(pool.obtain(), entries[0]);
    EXPECT_EQ(pool.getNumPages(), 3u);
}

TEST(PagedPool, IsEmptyOnlyWhenEveryPageIsFreeAndCanBeMadeAgain) {
    PagedPool<kEntry> pool("ui_iqe_storage");
    pool.create(2);
    EXPECT_TRUE(pool.empty());
    std::vector<void*> entries;
    for (int i = 0; i < 3; ++i)
        entries.push_back(pool.obtain());
    pool.remove(entries[2]);
    EXPECT_FALSE(pool.empty()) << "the first page still has entries out";
    pool.remove(entries[0]);
    pool.remove(entries[1]);
    EXPECT_TRUE(pool.empty());

    pool.destroy();
    EXPECT_EQ(pool.getNumPages(), 0u);
    pool.create(4);
    EXPECT_EQ(pool.getNumPages(), 1u);
}

TEST(PoolDeathTest, MisuseIsAHardCheck) {
    Pool<kEntry> pool("test_pool");
    pool.create(2);
    EXPECT_DEATH(pool.create(2), hardCheckStop("!mPool && !mFreeStack"));
    auto* entry = static_cast<unsigned char*>(pool.obtain());
    EXPECT_DEATH(pool.remove(entry + 1), hardCheckStop("((intptr_t)ptr - (intptr_t)mPool) % ELEM_SIZE == 0"));
    unsigned char outside[kEntry];
    EXPECT_DEATH(pool.remove(outside), hardCheckStop("own(ptr)"));
    pool.remove(entry);
    EXPECT_DEATH(pool.remove(entry), hardCheckStop("mStackTop <= mCapacity"));
    pool.obtain();
    pool.obtain();
    EXPECT_DEATH(pool.obtain(), hardCheckStop("canObtain()"));

    PagedPool<kEntry> paged("paged");
    EXPECT_DEATH(paged.obtain(), hardCheckStop("mCurrentPage"));
    EXPECT_DEATH(paged.create(0), hardCheckStop("capacity > 0"));
    paged.create(1);
    EXPECT_DEATH(paged.create(1), hardCheckStop("!mRootPage && !mCurrentPage"));
    EXPECT_DEATH(paged.remove(outside), hardCheckStop("owner != nullptr"));
}

} // namespace
