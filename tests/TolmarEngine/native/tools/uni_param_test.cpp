#include "TolmarEngine/native/tools/uni_param.h"

#include "tests/support/base/check_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using test_support::hardCheckStop;

namespace {

// Counts live instances, so copies and destructions through the callbacks show.
struct Tracked {
    static int alive;
    std::vector<int> values;
    explicit Tracked(std::vector<int> v) : values(std::move(v)) { ++alive; }
    Tracked(const Tracked& other) : values(other.values) { ++alive; }
    ~Tracked() { --alive; }
};
int Tracked::alive = 0;

struct PlainRecord {
    int id;
    float weight;
};

TEST(UniParam, CopiesGoThroughTheValueAndEachCopyIsDestroyed) {
    {
        UniParam<128u> original{Tracked({1, 2, 3})};
        EXPECT_EQ(Tracked::alive, 1);
        UniParam<128u> copy(original);
        EXPECT_EQ(Tracked::alive, 2);
        copy.getValue<Tracked>().values.push_back(4);
        EXPECT_EQ(original.getValue<Tracked>().values, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(copy.getSize(), sizeof(Tracked));

        // Assignment destroys the target's own value first.
        UniParam<128u> target{Tracked({9})};
        EXPECT_EQ(Tracked::alive, 3);
        target = copy;
        EXPECT_EQ(Tracked::alive, 3);
        EXPECT_EQ(target.getValue<Tracked>().values, (std::vector<int>{1, 2, 3, 4}));
        target = UniParam<128u>();
        EXPECT_TRUE(target.empty());
        EXPECT_EQ(Tracked::alive, 2);
    }
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(UniParam, PlainValuesPointersAndTypeIds) {
    int number = 5;
    const UniParam<1024u> pointer(&number);
    const UniParam<1024u> count(7u);
    const UniParam<1024u> record(PlainRecord{3, 0.5f});
    const UniParam<1024u> copy(record);

    EXPECT_EQ(*pointer.getValue<int*>(), 5);
    EXPECT_EQ(count.getValue<unsigned>(), 7u);
    EXPECT_EQ(copy.getValue<PlainRecord>().id, 3);
    EXPECT_EQ(copy.getSize(), sizeof(PlainRecord));
    EXPECT_TRUE(count.holds<unsigned>());
    EXPECT_FALSE(count.holds<int>());
    EXPECT_NE(pointer.getTypeId(), count.getTypeId());
    EXPECT_EQ(copy.getTypeId(), uniParamTypeId<PlainRecord>());
    EXPECT_GE(uniParamTypeId<PlainRecord>(), 1u);
    EXPECT_TRUE(UniParam<128u>().empty());
    EXPECT_EQ(UniParam<128u>().getTypeId(), 0u);
}

TEST(UniParam, EachTypeIdKeepsTheTypesReadableName) {
    EXPECT_EQ(uniParamTypeName(UniParam<128u>(7u).getTypeId()), "unsigned int");
    EXPECT_EQ(uniParamTypeName(uniParamTypeId<PlainRecord*>()), "(anonymous namespace)::PlainRecord *");
    EXPECT_EQ(uniParamTypeName(uniParamTypeId<std::vector<int>>()), "std::vector<int>");
    EXPECT_EQ(uniParamTypeName(0), "");
    EXPECT_EQ(uniParamTypeName(1u << 30), "");
}

TEST(UniParamDeathTest, ReadingAnotherTypeStops) {
    UniParam<128u> param(7u);
    EXPECT_DEATH(param.getValue<int>(), hardCheckStop("!\"Invalid value type!\""));
    UniParam<128u> empty;
    EXPECT_DEATH(empty.getValue<unsigned>(), hardCheckStop("!\"Invalid value type!\""));
}

} // namespace
