#include "TolmarEngine/native/tools/simple_array.h"

#include "TolmarEngine/native/tools/TolmarString.h"
#include "tests/support/base/check_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using test_support::hardCheckStop;

namespace {

template <unsigned N> std::string contents(const SimpleArray<char, N>& array) {
    return std::string(array.begin(), array.end());
}

SimpleArray<char, 4> abc() {
    SimpleArray<char, 4> array;
    for (char c : std::string("abc"))
        array.add(c);
    return array;
}

TEST(SimpleArray, RemoveInsertAndPop) {
    auto array = abc();
    array.removeAt(0, false);
    EXPECT_EQ(contents(array), "cb");
    array = abc();
    array.removeAt(0, true);
    EXPECT_EQ(contents(array), "bc");

    array.insert(array.begin(), 'a');
    array.insert(array.end(), 'd');
    EXPECT_EQ(contents(array), "abcd");
    EXPECT_FALSE(array.canAdd());
    array.popFront();
    array.popBack();
    EXPECT_EQ(contents(array), "bc");
    EXPECT_EQ(array.back(), 'c');
    array.pushBack() = 'x';
    array[0] = 'y';
    EXPECT_EQ(contents(array), "ycx");
    array.clear();
    EXPECT_TRUE(array.empty());
}

TEST(SimpleArray, FindGivesTheFirstHeldIndexOrMinusOne) {
    auto array = abc();
    array.add('b');
    EXPECT_EQ(array.find('b'), 1);
    EXPECT_EQ(array.find('z'), -1);
    array.popBack();
    array.popBack();
    EXPECT_EQ(array.find('c'), -1) << "a removed element is not found";
}

TEST(SimpleArray, InsertingAnElementOfItselfCopiesItFirst) {
    SimpleArray<String, 4> names;
    names.add("first");
    names.add("second");
    names.insert(names.begin(), names[1]);
    EXPECT_STREQ(names[0].data(), "second");
    EXPECT_STREQ(names[1].data(), "first");
    EXPECT_STREQ(names[2].data(), "second");
}

TEST(SimpleArray, RemovedSlotsLetGoOfWhatTheyHeld) {
    SimpleArray<std::vector<int>, 4> lists;
    lists.add(std::vector<int>(1000, 1));
    lists.add(std::vector<int>(1000, 2));
    lists.popBack();
    EXPECT_TRUE(lists.begin()[1].empty());
    EXPECT_EQ(lists.begin()[1].capacity(), 0u);
}

TEST(SimpleArrayDeathTest, BoundsAreHardChecks) {
    auto full = abc();
    full.add('d');
    EXPECT_DEATH(full.add('e'), hardCheckStop("canAdd()"));

    auto array = abc();
    EXPECT_DEATH(array.insert(array.end() + 1, 'x'),
                 hardCheckStop("canAdd() && where >= begin() && where <= end()"));
    EXPECT_DEATH(array[3], hardCheckStop("index < mNumElems"));
    const auto& constArray = array;
    EXPECT_DEATH(constArray[3], hardCheckStop("index < mNumElems"));

    SimpleArray<char, 4> empty;
    EXPECT_DEATH(empty.popBack(), hardCheckStop("!empty()"));
}

} // namespace
