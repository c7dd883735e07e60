#include "TolmarEngine/native/tools/handle_pool.h"

#include "tests/support/base/check_text.h"

#include <gtest/gtest.h>

#include <vector>

using test_support::hardCheckStop;

namespace {

struct Object {
    int id = 0;
};

TEST(HandlePool, HandlesResolveUntilRemoved) {
    HandlePool<Object> pool;
    Object a{1}, b{2};
    const Handle<Object> ha = pool.add(&a);
    const Handle<Object> hb = pool.add(&b);
    EXPECT_NE(ha, Handle<Object>());
    EXPECT_NE(hb, Handle<Object>());
    EXPECT_NE(ha, hb);
    EXPECT_EQ(pool.get(ha), &a);
    EXPECT_EQ(pool.get(hb), &b);
    EXPECT_EQ(pool.get(Handle<Object>::fromValue(ha.value())), &a) << "an integer round trip";

    EXPECT_TRUE(pool.remove(ha));
    EXPECT_EQ(pool.get(ha), nullptr);
    EXPECT_FALSE(pool.remove(ha)) << "already removed";
    EXPECT_EQ(pool.get(hb), &b) << "the other handle is untouched";
}

// The fault a raw pointer has: a new object in the old one's place (here the
// very same address and slot) must not answer to the old handle.
TEST(HandlePool, StaleHandleNeverReachesTheObjectInItsSlot) {
    HandlePool<Object> pool;
    Object object{1};
    std::vector<Handle<Object>> old;
    Handle<Object> current = pool.add(&object);
    for (int round = 0; round < 3; ++round) {
        old.push_back(current);
        ASSERT_TRUE(pool.remove(current));
        current = pool.add(&object);
        EXPECT_EQ(current.value() & 0xffffffffu, old.front().value() & 0xffffffffu) << "the slot is reused";
    }
    for (const Handle<Object>& stale : old) {
        EXPECT_NE(stale, current);
        EXPECT_EQ(pool.get(stale), nullptr);
        EXPECT_FALSE(pool.remove(stale));
    }
    EXPECT_EQ(pool.get(current), &object) << "removing stale handles left the live one alone";
}

TEST(HandlePool, InvalidAndForeignValuesResolveToNull) {
    HandlePool<Object> pool;
    Object object;
    const Handle<Object> live = pool.add(&object);
    for (uint64_t value : {uint64_t(0), live.value() & 0xffffffffu, live.value() + 1,
                           live.value() + (uint64_t(1) << 32), ~uint64_t(0)}) {
        const auto handle = Handle<Object>::fromValue(value);
        EXPECT_EQ(pool.get(handle), nullptr) << value;
        EXPECT_FALSE(pool.remove(handle)) << value;
    }
    EXPECT_EQ(pool.get(live), &object);
}

TEST(HandlePoolDeathTest, NullObjectIsAHardCheck) {
    HandlePool<Object> pool;
    EXPECT_DEATH(pool.add(nullptr), hardCheckStop("object != nullptr"));
}

} // namespace
