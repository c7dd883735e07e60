#include "TolmarEngine/native/tools/RefCount.h"

#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

using test_support::checkReport;
using test_support::logs;

namespace {

// Goes back to its owner instead of deleting itself, as cached objects do.
class Recycled : public RefCount {
public:
    int destroyed = 0;

protected:
    void destroy() override { ++destroyed; }
};

class Counted : public RefCount {
public:
    explicit Counted(int& deletions) : mDeletions(deletions) {}
    ~Counted() override { ++mDeletions; }

private:
    int& mDeletions;
};

TEST(RefCount, LastReleaseDestroysOnceAndAFurtherReleaseIsReported) {
    logs().expectLog(checkReport("mRefCount > 0"));
    Recycled object;
    object.addRef();
    object.release();
    EXPECT_EQ(object.destroyed, 0);
    object.release();
    EXPECT_EQ(object.destroyed, 1);
    EXPECT_FALSE(logs().contains(checkReport("mRefCount > 0")));

    object.release();
    EXPECT_EQ(object.destroyed, 1);
    EXPECT_EQ(object.getRefCount(), 0);
    EXPECT_TRUE(logs().contains(checkReport("mRefCount > 0")));
}

TEST(RefCount, DefaultDestroyDeletesAndCopiesStartTheirOwnCount) {
    int deletions = 0;
    auto* object = new Counted(deletions);
    object->addRef();
    auto* copy = new Counted(*object);
    EXPECT_EQ(copy->getRefCount(), 1);
    copy->release();
    object->release();
    EXPECT_EQ(deletions, 1);
    object->release();
    EXPECT_EQ(deletions, 2);
}

} // namespace
